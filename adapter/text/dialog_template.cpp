#include "adapter/text/dialog_template.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

#include "adapter/windows_interface.h"
#include "support/error_report.h"
#include "textwin/controls/dialog.h"
#include "textwin/screen/screen.h"
#include "textwin/windows/window_class_table.h"

namespace zt {
namespace {

constexpr std::size_t kHeaderFixedBytes = 13;
constexpr std::size_t kControlFixedBytes = 14;
constexpr int kClassNameLimit = 16;
// Border above and below the client rows, and left and right of it.
constexpr int kDialogFrameCells = 2;

class TemplateReader {
 public:
  TemplateReader(const void* bytes, std::size_t size)
      : bytes_(static_cast<const std::uint8_t*>(bytes)), size_(size) {}

  bool has(std::size_t n) const { return size_ - at_ >= n; }
  std::uint8_t byte() { return bytes_[at_++]; }
  std::uint16_t word() {
    auto low = bytes_[at_];
    auto high = bytes_[at_ + 1];
    at_ += 2;
    return static_cast<std::uint16_t>(low | high << 8);
  }
  std::uint32_t dword() {
    std::uint32_t low = word();
    return low | static_cast<std::uint32_t>(word()) << 16;
  }
  // A zero-terminated text, cut after `limit` characters; false when the
  // block ends before its zero.
  bool text(char* out, int limit) {
    int kept = 0;
    while (at_ < size_) {
      char c = static_cast<char>(bytes_[at_++]);
      if (c == '\0') {
        out[kept] = '\0';
        return true;
      }
      if (kept < limit) out[kept++] = c;
    }
    out[kept] = '\0';
    return false;
  }
  bool skipText() {
    char ignored[1];
    return text(ignored, 0);
  }

 private:
  const std::uint8_t* bytes_;
  std::size_t size_;
  std::size_t at_ = 0;
};

struct TemplateControl {
  int x, y, cx, cy;
  std::uint16_t id;
  std::uint32_t style;
  char className[kClassNameLimit + 1];
  char text[kTemplateTextLimit + 1];
};

bool readControl(TemplateReader& reader, TemplateControl& control) {
  if (!reader.has(kControlFixedBytes)) return false;
  control.x = static_cast<std::int16_t>(reader.word());
  control.y = static_cast<std::int16_t>(reader.word());
  control.cx = static_cast<std::int16_t>(reader.word());
  control.cy = static_cast<std::int16_t>(reader.word());
  control.id = reader.word();
  control.style = reader.dword();
  if (!reader.text(control.className, kClassNameLimit)) return false;
  if (!reader.text(control.text, kTemplateTextLimit)) return false;
  if (!reader.has(1)) return false;
  reader.byte();  // creation-data length, always 0
  return true;
}

struct NativeControl {
  int itemClass;
  std::uint32_t flags;
  bool oneRow;
};

bool sameName(const char* name, const char* upper) {
  for (; *name && *upper; ++name, ++upper) {
    if (std::toupper(static_cast<unsigned char>(*name)) != *upper) return false;
  }
  return *name == *upper;
}

NativeControl nativeControl(const TemplateControl& control) {
  std::uint32_t style = control.style;
  if (sameName(control.className, "STATIC")) {
    std::uint32_t flags = 0;
    if (style & SS_NOPREFIX) flags |= kItemLiteral;
    if (style & SS_CENTER) flags |= kItemCentred;
    return {CLASS_STATIC, flags, true};
  }
  if (sameName(control.className, "BUTTON")) {
    // A check box is never the default button, whatever its low bit says.
    if (style & BS_CHECKBOX) return {CLASS_CHECK_BOX, 0, true};
    return {CLASS_BUTTON, (style & BS_DEFPUSHBUTTON) ? kItemDefaultButton : 0u, false};
  }
  if (sameName(control.className, "EDIT")) return {CLASS_EDIT, 0, true};
  if (sameName(control.className, "LISTBOX")) return {CLASS_LIST, 0, false};
  fatalError("Bad class name %s.\n", control.className);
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
  int column = control.x / 8;
  // The builder moves some controls a few units off their row (an edit
  // field 2 up, a list box 1 down) to centre a desktop border on it; the
  // nearest row keeps the control on the row it was laid out on.
  int row = (control.y + 4) / 8;
  int width = control.cx / 8;
  int height = native.oneRow ? 1 : control.cy / 8;
  if (!placeControl(dialog, column, row, width, height)) return;
  AddDialogItem(&dialog, native.itemClass, column, row, width, height, control.text, control.id,
                native.flags);
}

}  // namespace

DialogDescription* ReadDialogTemplate(const void* bytes, std::size_t size) {
  TemplateReader reader(bytes, size);
  if (!reader.has(kHeaderFixedBytes)) return nullptr;
  std::uint32_t style = reader.dword();
  int count = reader.byte();
  int x = static_cast<std::int16_t>(reader.word());
  int y = static_cast<std::int16_t>(reader.word());
  int cx = static_cast<std::int16_t>(reader.word());
  int cy = static_cast<std::int16_t>(reader.word());
  char caption[kTemplateTextLimit + 1];
  if (!reader.skipText() || !reader.skipText()) return nullptr;
  bool complete = reader.text(caption, kTemplateTextLimit);
  int width = std::clamp(cx / 8, 0, ScreenColumns());
  int height = std::clamp(cy / 8, 0, ScreenRows());
  // Half a cell up and left before the origin is cut to a cell: a dialog
  // centred in the frame's client area stands where this build has always
  // put it, centred together with its shadow, which makes it a cell wider
  // and taller on the screen.
  DialogDescription* dialog = CreateDialogDescription(caption, std::max(0, (x - 4) / 8),
                                                      std::max(0, (y - 4) / 8), height, width);
  if (complete && (style & DS_SETFONT)) {
    complete = reader.has(2);
    if (complete) {
      reader.word();
      complete = reader.skipText();
    }
  }
  TemplateControl control;
  for (int i = 0; complete && i < count && readControl(reader, control); ++i) {
    addControl(*dialog, control);
  }
  return dialog;
}

}  // namespace zt
