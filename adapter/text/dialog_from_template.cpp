#include "adapter/text/dialog_from_template.h"

#include <algorithm>
#include <cstdint>

#include "adapter/dialog_template_reader.h"
#include "adapter/text/cell_units.h"
#include "adapter/windows_interface.h"
#include "support/error_report.h"
#include "textwin/controls/dialog.h"
#include "textwin/screen/screen.h"
#include "textwin/windows/window_class_table.h"

namespace zt {
namespace {

// Border above and below the client rows, and left and right of it.
constexpr int kDialogFrameCells = 2;

struct NativeControl {
  int itemClass;
  std::uint32_t flags;
  bool oneRow;
};

NativeControl nativeControl(const TemplateControl& control) {
  std::uint32_t style = control.style;
  switch (control.classIndex) {
    case kControlStatic: {
      std::uint32_t flags = 0;
      if (style & SS_NOPREFIX) flags |= kItemLiteral;
      if (style & SS_CENTER) flags |= kItemCentred;
      return {CLASS_STATIC, flags, true};
    }
    case kControlButton:
      // A check box is never the default button, whatever its low bit says.
      if (style & BS_CHECKBOX) return {CLASS_CHECK_BOX, 0, true};
      return {CLASS_BUTTON, (style & BS_DEFPUSHBUTTON) ? kItemDefaultButton : 0u, false};
    case kControlEdit:
      return {CLASS_EDIT, 0, true};
    case kControlListBox:
      return {CLASS_LIST, 0, false};
    default:
      fatalError("Bad class name %s.\n", control.className);
  }
}

// Cuts the control to the dialog's client rows and to the screen's width;
// false when nothing of it is left inside.
bool placeControl(const DialogDescription& dialog, int& column, int& row, int& width, int& height) {
  int rows = dialog.height - kDialogFrameCells;
  int columns = ScreenColumns() - kDialogFrameCells - 1;
  if (column < 0 || row < 0 || row >= rows || column >= columns) return false;
  height = std::min(height, rows - row);
  width = std::min(width, columns - column);
  return width > 0 && height > 0;
}

void addControl(DialogDescription& dialog, const TemplateControl& control) {
  NativeControl native = nativeControl(control);
  int column = cellsOf(control.x);
  // The builder moves some controls a few units off their row (an edit
  // field 2 up, a list box 1 down) to centre a desktop border on it; the
  // nearest row keeps the control on the row it was laid out on.
  int row = cellsOf(control.y + kCellUnits / 2);
  int width = cellsOf(control.cx);
  int height = native.oneRow ? 1 : cellsOf(control.cy);
  if (!placeControl(dialog, column, row, width, height)) return;
  AddDialogItem(&dialog, native.itemClass, column, row, width, height, control.text, control.id,
                native.flags);
}

}  // namespace

DialogDescription* DialogFromTemplate(const void* bytes, std::size_t size) {
  DialogTemplateReader reader(bytes, size);
  if (!reader.valid()) return nullptr;
  const TemplateHeader& header = reader.header();
  int width = std::clamp(cellsOf(header.cx), 0, ScreenColumns());
  int height = std::clamp(cellsOf(header.cy), 0, ScreenRows());
  // Half a cell up and left before the origin is cut to a cell: a dialog
  // centred in the frame's client area stands where this build has always
  // put it, centred together with its shadow, which makes it a cell wider
  // and taller on the screen.
  DialogDescription* dialog =
      CreateDialogDescription(header.caption, std::max(0, cellsOf(header.x - kCellUnits / 2)),
                              std::max(0, cellsOf(header.y - kCellUnits / 2)), height, width);
  TemplateControl control;
  while (reader.next(control)) addControl(*dialog, control);
  return dialog;
}

}  // namespace zt
