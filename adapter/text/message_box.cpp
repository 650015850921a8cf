/*
 * Shows a caption and a text in a small modal dialog, which both MessageBox and the error report
 * presenter reach through showMessageBox. The description lives only for that call and is
 * destroyed after RunDialog returns.
 */
#include "adapter/text/message_box.h"

#include "adapter/windows_interface.h"
#include "textwin/controls/dialog.h"
#include "textwin/windows/event_codes.h"
#include "textwin/windows/window_class_table.h"

namespace zt {
namespace {

constexpr std::uint16_t kOkId = 1;

EventResult boxProcedure(TextWindow* window, int event, EventArg a, EventArg b) {
  // The button's own command becomes the dialog's end command. Requiring b to be 0 lets
  // notifications that carry the same id pass through unchanged.
  if (event == EV_COMMAND && a == kOkId && b == 0) {
    return CallClassProcedure(CLASS_DIALOG, window, EV_COMMAND, kDialogEnd, 0);
  }
  return CallClassProcedure(CLASS_DIALOG, window, event, a, b);
}

}  // namespace

void showMessageBox(const char* caption, const char* text) {
  DialogDescription* box = CreateDialogDescription(caption ? caption : " ", -1, -1, 8, 30);
  AddDialogItem(box, CLASS_STATIC, 1, 1, 26, 1, text ? text : "", 0, kItemCentred);
  AddDialogItem(box, CLASS_BUTTON, 10, 4, 8, 2, "&Ok", kOkId, kItemDefaultButton);
  RunDialog(nullptr, box, 1, boxProcedure, nullptr);
  DestroyDialogDescription(box);
}

void MessageBoxPresenter::present(const char* caption, const char* text, unsigned) {
  showMessageBox(caption, text);
}

}  // namespace zt

// The answer is 0 whatever buttons the caller asked for.
int MessageBox(HWND, LPCSTR text, LPCSTR caption, UINT) {
  zt::showMessageBox(caption, text);
  return 0;
}
