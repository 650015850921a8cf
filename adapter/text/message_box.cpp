#include "adapter/text/message_box.h"

#include <algorithm>
#include <cstring>

#include "adapter/windows_interface.h"
#include "support/char_buf.h"
#include "textwin/controls/dialog.h"
#include "textwin/screen/screen.h"
#include "textwin/windows/event_codes.h"
#include "textwin/windows/window_class_table.h"

namespace zt {
namespace {

constexpr std::uint16_t kOkId = 1;
// The box of a short one-line text: 30 x 8, the text in 26 columns.
constexpr int kTextWidth = 26;
constexpr int kBoxRows = 8;
constexpr int kFrameColumns = 4;
// Beside a caption in the title row: the system box with a blank on each
// side of it, and a blank before the right corner.
constexpr int kCaptionMargin = 4;
constexpr int kButtonWidth = 8;

EventResult boxProcedure(TextWindow* window, int event, EventArg a, EventArg b) {
  // The button's own command becomes the dialog's end command. Requiring b to be 0 lets
  // notifications that carry the same id pass through unchanged.
  if (event == EV_COMMAND && a == kOkId && b == 0) {
    return CallClassProcedure(CLASS_DIALOG, window, EV_COMMAND, kDialogEnd, 0);
  }
  return CallClassProcedure(CLASS_DIALOG, window, event, a, b);
}

// The lines of `text`: a line feed ends each, and one at the very end
// starts no line of its own.
int lineCount(const char* text) {
  int lines = 1;
  for (const char* c = text; *c; ++c) {
    if (*c == '\n' && c[1] != '\0') ++lines;
  }
  return lines;
}

int longestLine(const char* text) {
  int longest = 0;
  while (*text) {
    auto length = static_cast<int>(std::strcspn(text, "\n"));
    longest = std::max(longest, length);
    text += length;
    if (*text == '\n') ++text;
  }
  return longest;
}

}  // namespace

void showMessageBox(const char* caption, const char* text) {
  if (!text) text = "";
  if (!caption) caption = " ";
  // As wide and as high as the text and the caption need, within the
  // screen; a single line is centred, several are a left-aligned list.
  int lines = std::min(lineCount(text), std::max(1, ScreenRows() - kBoxRows + 1));
  int needed = std::max(longestLine(text), static_cast<int>(std::strlen(caption)) + kCaptionMargin);
  int width = std::clamp(needed, kTextWidth, std::max(kTextWidth, ScreenColumns() - kFrameColumns));
  int boxColumns = width + kFrameColumns;
  DialogDescription* box =
      CreateDialogDescription(caption, -1, -1, kBoxRows + lines - 1, boxColumns);
  std::uint32_t flags = kItemLiteral | (lines == 1 ? kItemCentred : 0);
  CharBuf line(static_cast<std::uint16_t>(width + 1));
  const char* at = text;
  for (int row = 0; row < lines; ++row) {
    auto length = static_cast<int>(std::strcspn(at, "\n"));
    int shown = std::min(length, width);
    std::memcpy(line.data(), at, static_cast<std::size_t>(shown));
    line.data()[shown] = '\0';
    AddDialogItem(box, CLASS_STATIC, 1, 1 + row, width, 1, line.data(), 0, flags);
    at += length;
    if (*at == '\n') ++at;
  }
  AddDialogItem(box, CLASS_BUTTON, (boxColumns - 2 - kButtonWidth) / 2, lines + 3, kButtonWidth, 2,
                "&Ok", kOkId, kItemDefaultButton);
  RunDialog(nullptr, box, 1, boxProcedure, nullptr);
  DestroyDialogDescription(box);
}

}  // namespace zt

// The answer is 0 whatever buttons the caller asked for.
int MessageBox(HWND, LPCSTR text, LPCSTR caption, UINT) {
  zt::showMessageBox(caption, text);
  return 0;
}
