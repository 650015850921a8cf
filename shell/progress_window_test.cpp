#include "shell/progress_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/desktop/shell_desktop.h"

namespace zt::testing {
namespace {

// The 24 × 7 window is centred in the frame's 80 × 24 client cells below
// its title: its frame at column 27, row 8.  The bar is client row 1,
// columns 1 to 20; the labels are on client row 3.
constexpr int kClientLeft = 27 + 1;
constexpr int kClientTop = 8 + 1;
constexpr int kBarLeft = kClientLeft + 1;
constexpr int kBarRow = kClientTop + 1;
constexpr int kLabelRow = kClientTop + 3;
constexpr std::uint8_t kEmpty = 176;
constexpr std::uint8_t kFilled = 219;

std::vector<WORD>& commands() {
  static std::vector<WORD> calls;
  return calls;
}

WORD recordCommand(HWND, WORD id, UINT message, LPARAM) {
  if (message == WM_COMMAND) commands().push_back(id);
  return 1;
}

class ProgressWindowTest : public ShellDesktopTest {
 protected:
  ProgressWindowTest() { commands().clear(); }

  // The bar's 20 cells and the one after it.
  std::string bar() {
    std::string cells;
    for (int column = kBarLeft; column <= kBarLeft + 20; ++column) {
      std::uint8_t c = desktop_.character(column, kBarRow);
      cells += c == kFilled ? '#' : c == kEmpty ? '.' : c == ' ' ? ' ' : '?';
    }
    return cells;
  }
};

TEST_F(ProgressWindowTest, TheBarFillsInStepsOfFivePercent) {
  auto* progress = new ProgressWindow("Scanning");
  EXPECT_TRUE(application_.busy());
  EXPECT_EQ(bar(), ".................... ");
  EXPECT_EQ(desktop_.cellText(kBarLeft, kLabelRow, 20), "0%              100%");
  EXPECT_NE(desktop_.rowText(kClientTop - 1).find("Scanning"), std::string::npos);

  // What the application asks the bar for, and the cells it then shows.
  struct Step {
    std::uint64_t value;
    std::uint64_t total;
    int position;
    const char* bar;
  };
  const Step steps[] = {
      {0, 40, 0, ".................... "},    {1, 40, 0, ".................... "},
      {2, 40, 5, "#................... "},    {3, 40, 5, "#................... "},
      {20, 40, 50, "##########.......... "},  {10, 40, 50, "##########.......... "},
      {40, 40, 100, "#################### "},
  };
  for (const Step& step : steps) {
    progress->update(step.value, step.total);
    EXPECT_EQ(SendMessage(progress->bar(), PBM_GETPOS, 0, 0), step.position)
        << step.value << " of " << step.total;
    EXPECT_EQ(bar(), step.bar) << step.value << " of " << step.total;
  }
  EXPECT_EQ(progress->percent(), 100);
  // The bar's cells are in the window's own colours throughout.
  EXPECT_EQ(desktop_.background(kBarLeft, kBarRow), desktop_.background(kBarLeft + 19, kBarRow));

  progress->destroy(true);
  EXPECT_FALSE(application_.busy());
  EXPECT_EQ(desktop_.rowText(kClientTop - 1).find("Scanning"), std::string::npos);
}

// The bar is the interface's control: with it gone, the window's own
// painting draws no bar.
TEST_F(ProgressWindowTest, TheApplicationDrawsNoBarOfItsOwn) {
  auto* progress = new ProgressWindow("Scanning");
  progress->update(20, 40);
  ASSERT_EQ(bar(), "##########.......... ");
  DestroyWindow(progress->bar());
  progress->invalidate(true);
  progress->update(40, 40);
  EXPECT_EQ(bar(), "                     ");
  EXPECT_EQ(desktop_.cellText(kBarLeft, kLabelRow, 20), std::string(20, ' '));
  progress->destroy(true);
}

TEST_F(ProgressWindowTest, NoInputGetsThroughWhileItShows) {
  frame().addMenu("&Goto", recordCommand, nullptr, nullptr, 'G');
  auto* progress = new ProgressWindow("Scanning");
  desktop_.altLetter('g');
  desktop_.type("abc");
  int waiting = desktop_.waitingInput();
  int flushes = desktop_.screen().flushes();
  for (int value = 1; value <= 20; ++value) progress->update(value, 20);
  EXPECT_EQ(bar(), "#################### ");
  // Each of the 20 steps reached the screen without a wait for input.
  EXPECT_GE(desktop_.screen().flushes(), flushes + 20);
  EXPECT_EQ(desktop_.waitingInput(), waiting);
  EXPECT_TRUE(commands().empty());
  // Even a dispatcher pass meanwhile runs no command of a busy program.
  desktop_.runUntilIdle();
  EXPECT_TRUE(commands().empty());
  progress->destroy(true);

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
  desktop_.key(kKeyEsc);
  desktop_.altLetter('g');
  EXPECT_TRUE(progress->stopRequested());
  EXPECT_TRUE(progress->stopRequested());
  progress->destroy(true);
  desktop_.runUntilIdle();
  EXPECT_EQ(commands().size(), 1u);
}

}  // namespace
}  // namespace zt::testing
