/*
 * Builds three small modal boxes from static texts, edit fields and buttons, whose commands are
 * bound to member handlers. A handler acts only on WM_COMMAND, stores the answer first and then
 * ends the dialog.
 */
#include "shell/standard_dialogs.h"

#include <cstring>

#include "shell/application.h"
#include "shell/control_styles.h"

namespace zt {

ConfirmationBox::ConfirmationBox(const char* title, const char* text)
    : DialogBuilder(title, 30, 8, false, kDefaultDialogStyle) {
  addControl(text, kControlStatic, kCentredText, 0, 0, 1, 1, 26, 1);
  MemberHandler handler = memberHandler(&ConfirmationBox::answer);
  // Both buttons share one handler, so the id of OK is kept for answer() to tell them apart.
  okId_ = commandFor(handler);
  addControl("&Ok", kControlButton, kPushButton, 0, okId_, 5, 4, 8, 2);
  addControl("&Cancel", kControlButton, kPushButton, 0, commandFor(handler), 15, 4, 8, 2);
}

WORD ConfirmationBox::answer(HWND, WORD id, UINT message, LPARAM) {
  if (message != WM_COMMAND) return 0;
  result_ = id == okId_ ? kConfirmedYes : kConfirmedNo;
  EndDialog(dialog(), 1);
  return 1;
}

MessageDialog::MessageDialog(const char* title, const char* text)
    : DialogBuilder(title, 30, 8, false, kDefaultDialogStyle) {
  addControl(text, kControlStatic, kCentredText, 0, 0, 1, 1, 26, 1);
  addControl("&Ok", kControlButton, kPushButton, 0,
             commandFor(memberHandler(&DialogBuilder::closeDialog)), 10, 4, 8, 2);
}

InputBox::InputBox(const char* title, CharBuf& buffer)
    : DialogBuilder(title, 40, 7, false, kDefaultDialogStyle),
      buffer_(buffer),
      fieldId_(Application::current()->reserveCommand()) {
  addControl(buffer.data(), kControlEdit, kScrollingField, 0, fieldId_, 1, 1, 38, 1);
  // Cleared only after the field has its starting text, so that cancelling leaves the buffer
  // empty.
  std::memset(buffer.data(), 0, buffer.capacity() - 1u);
  addControl("&Ok", kControlButton, kDefaultPushButton, 0,
             commandFor(memberHandler(&InputBox::accept)), 1, 3, 8, 2);
  addControl("&Cancel", kControlButton, kPushButton, 0,
             commandFor(memberHandler(&DialogBuilder::cancelDialog)), 10, 3, 8, 2);
  // Comes last because it returns only when the box has closed; all controls must exist by then.
  runModal();
}

WORD InputBox::accept(HWND, WORD, UINT message, LPARAM) {
  if (message != WM_COMMAND) return 0;
  // The capacity bounds the copy, terminator included.
  GetDlgItemText(dialog(), fieldId_, buffer_.data(), buffer_.capacity());
  EndDialog(dialog(), 1);
  return 1;
}

}  // namespace zt
