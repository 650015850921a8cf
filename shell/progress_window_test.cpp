/*
 * Runs the window through a fixture whose frame can dispatch menu commands, so the tests see both
 * the bar and what becomes of typed keys. The bar's position is read back from the control itself,
 * apart from the window's own count. Commands land in one list shared by the tests, emptied as
 * each fixture is built.
 */
#include "shell/progress_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/desktop/shell_desktop.h"

namespace zt::testing {
namespace {

std::vector<WORD>& commands() {
  static std::vector<WORD> calls;
  return calls;
}

// Messages other than WM_COMMAND are answered but not counted, so the list's size is the number of
// commands run.
WORD recordCommand(HWND, WORD id, UINT message, LPARAM) {
  if (message == WM_COMMAND) commands().push_back(id);
  return 1;
}

class ProgressWindowTest : public ShellDesktopTest {
 protected:
  ProgressWindowTest() { commands().clear(); }

  int position(const ProgressWindow& progress) {
    return static_cast<int>(SendMessage(progress.bar(), PBM_GETPOS, 0, 0));
  }
};

TEST_F(ProgressWindowTest, TheBarFillsInStepsOfFivePercent) {
  auto* progress = new ProgressWindow("Scanning");
  EXPECT_TRUE(application_.busy());
  EXPECT_EQ(position(*progress), 0);
  char caption[32] = {};
  GetWindowText(desktop_.topDialog(), caption, sizeof caption);
  EXPECT_STREQ(caption, "Scanning");

  // What the application asks the bar for.
  struct Step {
    std::uint64_t value;
    std::uint64_t total;
    int position;
  };
  // 3 of 40 is 7 percent, no multiple of 5, so the bar stays at 5; 10 of 40 is 25, behind the 50
  // already drawn.
  const Step steps[] = {
      {0, 40, 0}, {1, 40, 0}, {2, 40, 5}, {3, 40, 5}, {20, 40, 50}, {10, 40, 50}, {40, 40, 100},
  };
  for (const Step& step : steps) {
    progress->update(step.value, step.total);
    EXPECT_EQ(position(*progress), step.position) << step.value << " of " << step.total;
  }
  EXPECT_EQ(progress->percent(), 100);

  progress->destroy(true);
  EXPECT_FALSE(application_.busy());
  EXPECT_FALSE(desktop_.shows("Scanning"));
}

TEST_F(ProgressWindowTest, NoInputGetsThroughWhileItShows) {
  frame().addMenu("&Goto", recordCommand, nullptr, nullptr, 'G');
  auto* progress = new ProgressWindow("Scanning");
  desktop_.altLetter('g');
  desktop_.type("abc");
  int waiting = desktop_.waitingInput();
  for (int value = 1; value <= 20; ++value) progress->update(value, 20);
  EXPECT_EQ(position(*progress), 100);
  EXPECT_EQ(desktop_.waitingInput(), waiting);
  EXPECT_TRUE(commands().empty());
  // Even a dispatcher pass meanwhile runs no command of a busy program.
  desktop_.runUntilIdle();
  EXPECT_TRUE(commands().empty());
  progress->destroy(true);

  // The same key now runs its command, and the count of one shows that the earlier Alt+G does not
  // run late.
  desktop_.altLetter('g');
  desktop_.runUntilIdle();
  EXPECT_EQ(commands().size(), 1u);
}

// Escape asks the operation to stop, for good; the keys typed before it
// are dropped, the ones after it stay for the program.
TEST_F(ProgressWindowTest, EscapeAsksToStopAndTheKeysBeforeItAreDropped) {
  frame().addMenu("&Goto", recordCommand, nullptr, nullptr, 'G');
  auto* progress = new ProgressWindow("Scanning");
  EXPECT_FALSE(progress->stopRequested());
  desktop_.type("ab");
  desktop_.altLetter('g');
  EXPECT_FALSE(progress->stopRequested());
  desktop_.altLetter('g');
  desktop_.key(VK_ESCAPE);
  desktop_.altLetter('g');
  EXPECT_TRUE(progress->stopRequested());
  // Answered from the remembered stop without reading the queue again, which would drop the last
  // Alt+G, the one command counted below.
  EXPECT_TRUE(progress->stopRequested());
  progress->destroy(true);
  desktop_.runUntilIdle();
  EXPECT_EQ(commands().size(), 1u);
}

}  // namespace
}  // namespace zt::testing
