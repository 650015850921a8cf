/*
 * Turns a noted device error into a question for the user. CheckDriveError takes the error, builds
 * a box sized to the message and runs it modally; boxProcedure writes the choice into the caller's
 * local variable and ends the dialog, so the answer is ready when RunDialog returns.
 */
#include "textwin/dirlist/drive_error.h"

#include <algorithm>
#include <cstring>

#include "support/char_buf.h"
#include "support/string_utils.h"
#include "system/directory_search.h"
#include "system/environment.h"
#include "textwin/controls/dialog.h"
#include "textwin/screen/screen.h"
#include "textwin/windows/event_codes.h"
#include "textwin/windows/window_class_table.h"

namespace zt {
namespace {

// The place stands where a drive letter stood on a machine with drives.
constexpr char kMessage[] = "Error accessing drive ";
constexpr std::uint16_t kOkId = 1;
constexpr std::uint16_t kCancelId = 2;
constexpr int kButtonWidth = 10;

EventResult boxProcedure(TextWindow* window, int event, EventArg a, EventArg b) {
  if (event == EV_COMMAND && b == 0) {
    // This is the address of the local answer in CheckDriveError, valid because that function
    // waits for the box to end.
    auto* answer = static_cast<int*>(window->createParameter);
    if (a == kOkId || a == kCancelId || a == kDialogCancel) {
      *answer = a == kOkId ? kDriveErrorRetry : kDriveErrorCancel;
      return CallClassProcedure(CLASS_DIALOG, window, EV_COMMAND, kDialogEnd, 0);
    }
  }
  return CallClassProcedure(CLASS_DIALOG, window, event, a, b);
}

}  // namespace

int CheckDriveError() {
  if (!sys::takeDirectoryError()) return kDriveErrorNone;
  CharBuf text(64);
  text.data()[0] = '\0';
  appendText(text, kMessage);
  CharBuf place(256);
  // Without a readable current directory the message stands alone.
  if (sys::currentDirectory(place)) appendText(text, place.data());
  int length = static_cast<int>(std::strlen(text.data()));
  // A long name is cut rather than widen the box past the screen.
  int width = std::min(std::max(length, 2 * kButtonWidth + 2) + 4,
                       std::max(ScreenColumns() - 2, 2 * kButtonWidth + 6));
  DialogDescription* box = CreateDialogDescription(nullptr, -1, -1, 7, width);
  AddDialogItem(box, CLASS_STATIC, 1, 1, width - 4, 1, text.data(), 0, kItemLiteral | kItemCentred);
  // The space left by borders and buttons is split in three. A 42-character text gives width 46
  // and gap 8, so the buttons start at 8 and 26; the narrowest box, 26 wide, still has gap 1.
  int gap = (width - 2 - 2 * kButtonWidth) / 3;
  AddDialogItem(box, CLASS_BUTTON, gap, 3, kButtonWidth, 1, "&Ok", kOkId, kItemDefaultButton);
  AddDialogItem(box, CLASS_BUTTON, 2 * gap + kButtonWidth, 3, kButtonWidth, 1, "&Cancel", kCancelId,
                0);
  // A box that ends without boxProcedure storing a choice counts as cancelled.
  int answer = kDriveErrorCancel;
  RunDialog(nullptr, box, 1, boxProcedure, &answer);
  DestroyDialogDescription(box);
  return answer;
}

}  // namespace zt
