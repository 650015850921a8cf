// The widgets of a dialog made from a template: the dialog itself and one
// control per template control, placed at its dialog units times the
// dialog font's base units.  A control tells its dialog what the user did
// as WM_COMMAND with its id and the notification in lParam's high word.
#pragma once

#include <QDialog>

#include "adapter/dialog_template_reader.h"
#include "adapter/windows_interface.h"

namespace zt::qt {

struct WindowRecord;

// The dialog font's base units: its cell.
struct BaseUnits {
  int horizontal;
  int vertical;
};
BaseUnits dialogBaseUnits();
// Dialog units to pixels.
QRect pixelsOf(int x, int y, int cx, int cy);

class DialogWidget : public QDialog {
 public:
  DialogWidget(WindowRecord* record, QWidget* owner);

  // Esc and the title bar's close, as the user's cancel.
  void cancel();

  void accept() override {}
  void reject() override {}

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  HWND handle_;
};

// The selected line of a list box, or -1: the line that merely has the
// focus mark is not chosen.
int selectedRow(const QWidget* list);

// How a list box shows an item: in a list of tab stops a tab goes out to
// the next stop; elsewhere, as in a file name, it shows as its glyph.
QString listItemText(const WindowRecord* list, const std::string& bytes);

// Makes the control's widget inside the dialog and its record.
WindowRecord* makeControl(WindowRecord* dialog, const TemplateControl& control);
// Labels with a marked letter give the focus to the control after them.
void linkMnemonics(WindowRecord* dialog);

}  // namespace zt::qt
