#include "viewer/tab_stops.h"

#include <cstdlib>

#include "shell/standard_dialogs.h"
#include "viewer/view_window.h"

namespace zt {
namespace {

constexpr std::uint16_t kAnswerSize = 80;
constexpr long kWidestSpacing = 0x7FFF;

}  // namespace

std::int16_t tabSpacingFrom(const char* answer) {
  // Leading blanks, a sign, digits; what follows them is ignored, and a
  // number past the range of long stops at its end.
  long value = std::strtol(answer, nullptr, 10);
  if (value < 1) return 1;
  return static_cast<std::int16_t>(value > kWidestSpacing ? kWidestSpacing : value);
}

WORD ViewWindow::tabStopsCommand(HWND, WORD, UINT message, LPARAM) {
  if (message != WM_COMMAND) return 0;
  CharBuf answer(kAnswerSize);
  answer.data()[0] = '\0';
  auto* box = new InputBox("Enter Tab Stops", answer);
  bool accepted = !box->cancelled();
  box->destroy(true);
  if (!accepted) return 1;
  tabSpacing_ = tabSpacingFrom(answer.data());
  invalidateAll();
  return 1;
}

}  // namespace zt
