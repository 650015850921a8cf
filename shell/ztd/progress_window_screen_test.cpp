// The progress window on the terminal's screen: the character bar the
// text adapter draws for the application's progress-bar control, its
// labels, and each step reaching the screen at once.
#include <gtest/gtest.h>

#include <string>

#include "shell/progress_window.h"
#include "testing/desktop/text_mode_shell_desktop.h"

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

class ProgressWindowScreenTest : public TextModeShellTest {
 protected:
  // The bar's 20 cells and the one after it.
  std::string bar() {
    std::string cells;
    for (int column = kBarLeft; column <= kBarLeft + 20; ++column) {
      std::uint8_t c = screen_.character(column, kBarRow);
      cells += c == kFilled ? '#' : c == kEmpty ? '.' : c == ' ' ? ' ' : '?';
    }
    return cells;
  }
};

TEST_F(ProgressWindowScreenTest, TheBarFillsCellByCell) {
  auto* progress = new ProgressWindow("Scanning");
  EXPECT_EQ(bar(), ".................... ");
  EXPECT_EQ(screen_.cellText(kBarLeft, kLabelRow, 20), "0%              100%");
  EXPECT_NE(screen_.rowText(kClientTop - 1).find("Scanning"), std::string::npos);

  struct Step {
    std::uint64_t value;
    std::uint64_t total;
    const char* bar;
  };
  const Step steps[] = {
      {0, 40, ".................... "},  {1, 40, ".................... "},
      {2, 40, "#................... "},  {3, 40, "#................... "},
      {20, 40, "##########.......... "}, {10, 40, "##########.......... "},
      {40, 40, "#################### "},
  };
  for (const Step& step : steps) {
    progress->update(step.value, step.total);
    EXPECT_EQ(bar(), step.bar) << step.value << " of " << step.total;
  }
  // The bar's cells are in the window's own colours throughout.
  EXPECT_EQ(screen_.background(kBarLeft, kBarRow), screen_.background(kBarLeft + 19, kBarRow));

  progress->destroy(true);
  EXPECT_EQ(screen_.rowText(kClientTop - 1).find("Scanning"), std::string::npos);
}

// The bar is the interface's control: with it gone, the window's own
// painting draws no bar.
TEST_F(ProgressWindowScreenTest, TheApplicationDrawsNoBarOfItsOwn) {
  auto* progress = new ProgressWindow("Scanning");
  progress->update(20, 40);
  ASSERT_EQ(bar(), "##########.......... ");
  DestroyWindow(progress->bar());
  progress->invalidate(true);
  progress->update(40, 40);
  EXPECT_EQ(bar(), "                     ");
  EXPECT_EQ(screen_.cellText(kBarLeft, kLabelRow, 20), std::string(20, ' '));
  progress->destroy(true);
}

// Each step reaches the screen without a wait for input.
TEST_F(ProgressWindowScreenTest, EveryStepIsFlushedAtOnce) {
  auto* progress = new ProgressWindow("Scanning");
  int flushes = screen_.screen().flushes();
  for (int value = 1; value <= 20; ++value) progress->update(value, 20);
  EXPECT_EQ(bar(), "#################### ");
  EXPECT_GE(screen_.screen().flushes(), flushes + 20);
  progress->destroy(true);
}

}  // namespace
}  // namespace zt::testing
