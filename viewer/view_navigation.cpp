// The jumps of a view's "&Search" menu: to a line or, in dump mode, to a
// byte offset, and to a column, each typed into an input box.
#include <cstring>

#include "shell/progress_window.h"
#include "shell/standard_dialogs.h"
#include "viewer/jump_number.h"
#include "viewer/view_window.h"

namespace zt {
namespace {

constexpr std::uint16_t kJumpBuffer = 128;

// The number typed into the input box `title`; false when the box was
// cancelled or left empty.  Text that holds no number beeps.
bool askJumpNumber(const char* title, bool hexPrefix, std::int64_t& value) {
  CharBuf text(kJumpBuffer);
  std::memset(text.data(), 0, text.capacity());
  auto* box = new InputBox(title, text);
  box->destroy(true);
  if (text.data()[0] == '\0') return false;
  if (readJumpNumber(text.data(), hexPrefix, value)) return true;
  MessageBeep(0);
  return false;
}

// Line numbers are shown from 1.
std::int64_t fromShownNumber(std::int64_t number) { return number < 1 ? 0 : number - 1; }

}  // namespace

void ViewWindow::goToLine(std::int64_t line) {
  if (position_.fileError || dumpMode()) return;
  followFile();
  LineIndex& index = *position_.textSource;
  auto* progress = new ProgressWindow("Scanning");
  std::int64_t start = index.lineOffset(line, progress);
  while (start < 0 && awaitStream(*progress)) start = index.lineOffset(line, progress);
  bool stopped = progress->stopRequested();
  progress->destroy(true);
  if (stopped) {
    if (StreamCopy* copy = stream()) copy->forgetWanted();
    return;
  }
  if (start < 0 || start >= fileSize()) line = lastPageTopFrom(line);
  position_.topLine = line;
}

WORD ViewWindow::gotoLineCommand(HWND, WORD, UINT message, LPARAM) {
  if (message != WM_COMMAND || position_.fileError) return 0;
  std::int64_t number = 0;
  if (dumpMode()) {
    if (!askJumpNumber("Enter New Offset (0x = hex)", true, number)) return 1;
    goToOffset(number < 0 ? 0 : number, true);
  } else {
    if (!askJumpNumber("Enter New Line Number", false, number)) return 1;
    goToLine(fromShownNumber(number));
  }
  stopFollowing();
  invalidateAll();
  return 1;
}

WORD ViewWindow::gotoColumnCommand(HWND, WORD, UINT message, LPARAM) {
  if (message != WM_COMMAND || position_.fileError) return 0;
  std::int64_t number = 0;
  if (!askJumpNumber("Enter New Column", false, number)) return 1;
  std::int64_t column = fromShownNumber(number);
  leftColumn_ = static_cast<std::int16_t>(column > INT16_MAX ? INT16_MAX : column);
  stopFollowing();
  invalidateAll();
  return 1;
}

}  // namespace zt
