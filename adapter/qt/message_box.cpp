// Message boxes with the desktop's own buttons and icons, owned by the
// window given.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "adapter/qt/display_text.h"
#include "adapter/qt/window_record.h"
#include "adapter/windows_interface.h"

using namespace zt::qt;

namespace {

// The lowest hex digit of the flags selects the buttons and the next one the icon: MB_YESNO with
// MB_ICONQUESTION is 0x24.
constexpr UINT kTypeMask = 0x000F;
constexpr UINT kIconMask = 0x00F0;

struct ButtonSet {
  UINT type;
  int answers[3];  // 0 ends the list
};

// The order counts: MessageBox makes the first answer the default button and the last one the
// answer to Esc.
constexpr ButtonSet kButtonSets[] = {
    {MB_OK, {IDOK, 0, 0}},
    {MB_OKCANCEL, {IDOK, IDCANCEL, 0}},
    {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}},
    {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}},
    {MB_YESNO, {IDYES, IDNO, 0}},
    {MB_RETRYCANCEL, {IDRETRY, IDCANCEL, 0}},
};

QMessageBox::StandardButton buttonOf(int answer) {
  switch (answer) {
    case IDOK:
      return QMessageBox::Ok;
    case IDCANCEL:
      return QMessageBox::Cancel;
    case IDABORT:
      return QMessageBox::Abort;
    case IDRETRY:
      return QMessageBox::Retry;
    case IDIGNORE:
      return QMessageBox::Ignore;
    case IDYES:
      return QMessageBox::Yes;
    default:
      return QMessageBox::No;
  }
}

QMessageBox::Icon iconOf(UINT flags) {
  switch (flags & kIconMask) {
    case MB_ICONHAND:
      return QMessageBox::Critical;
    case MB_ICONQUESTION:
      return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
      return QMessageBox::Warning;
    case MB_ICONASTERISK:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

}  // namespace

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT flags) {
  // No dialog can be shown without a QApplication; 0 is none of the button answers.
  if (!QApplication::instance()) return 0;
  WindowRecord* record = liveRecord(owner);
  QWidget* parent = record && record->widget ? record->widget->window() : nullptr;
  QMessageBox box(iconOf(flags), shownText(caption ? caption : "", Kept::kNone),
                  shownText(text ? text : "", Kept::kLineFeed), QMessageBox::NoButton, parent);
  // Otherwise Qt guesses the format, and text that looks like markup would be shown as rich text.
  box.setTextFormat(Qt::PlainText);
  // A button type that is not in the table gets the single OK button.
  const ButtonSet* set = &kButtonSets[0];
  for (const ButtonSet& candidate : kButtonSets) {
    if (candidate.type == (flags & kTypeMask)) set = &candidate;
  }
  int last = 0;
  for (int answer : set->answers) {
    if (!answer) break;
    box.addButton(buttonOf(answer));
    last = answer;
  }
  box.setDefaultButton(buttonOf(set->answers[0]));
  // For MB_YESNOCANCEL this is Cancel; for MB_OK the one button is both default and escape.
  box.setEscapeButton(buttonOf(last));
  box.exec();
  // Turns the clicked button back into its answer. If none matches, the last answer is returned,
  // the same as for Esc.
  for (int answer : set->answers) {
    if (answer && box.clickedButton() == box.button(buttonOf(answer))) return answer;
  }
  return last;
}
