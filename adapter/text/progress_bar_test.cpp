/*
 * Drives the bar through the interface as an application would, then checks the screen cells it
 * leaves. The fixture builds a dialog from a template in memory and puts a bar over its whole
 * client area; each test sends messages to the bar and compares a dump of the screen, the answers
 * and the reported lines. The bar belongs to the dialog, so closing the dialog is the only
 * clean-up.
 */
#include "adapter/text/progress_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adapter/text/adapter_test_fixture.h"
#include "adapter/text/adapter_window.h"
#include "textwin/scheme/colour_scheme.h"
#include "textwin/windows/window_class_table.h"

namespace zt::testing {
namespace {

BOOL QuietDialogProcedure(HWND, UINT, WPARAM, LPARAM) { return 0; }

// A modeless 24 × 7 dialog, yellow on blue, with a bar over its client
// area, as the progress window makes them.
class ProgressBarTest : public AdapterTest {
 protected:
  ProgressBarTest() {
    scheme_.setColour(CLASS_DIALOG, kSlotNormalFg, 14);
    scheme_.setColour(CLASS_DIALOG, kSlotNormalBg, 1);
    TemplateBytes bytes;
    // Sizes cross the interface as 8 units per cell, so 24 * 8 by 7 * 8 makes the 24 × 7 cells.
    bytes.header(WS_VISIBLE, 0, 0, 0, 24 * 8, 7 * 8, "Scanning");
    HGLOBAL block = bytes.block();
    dialog_ = CreateDialogIndirectParam(nullptr, block, nullptr, QuietDialogProcedure, 0);
    GlobalFree(block);
    RECT client{};
    GetClientRect(dialog_, &client);
    bar_ = CreateWindow(PROGRESS_CLASS, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, client.right,
                        client.bottom, dialog_, nullptr, nullptr, nullptr);
  }
  // The closing test sets dialog_ to null after destroying the dialog itself, so the closed handle
  // is not passed here again.
  ~ProgressBarTest() override { DestroyWindow(dialog_); }

  // The first four client rows of the dialog, 22 cells each.
  std::string picture() const {
    const TextWindow* bar = windowOf(bar_);
    // The right and bottom arguments name the last cell included: left + 21 gives 22 columns and
    // top + 3 gives four rows. In the expected text, e1 is foreground 14 and background 1 in
    // hexadecimal.
    return dump(bar->left, bar->top, bar->left + 21, bar->top + 3, true);
  }

  HWND dialog_ = nullptr;
  HWND bar_ = nullptr;
};

// One cell for every 5 percent, filled from the track's start; the labels
// and the cells around the track stay the dialog's.
TEST_F(ProgressBarTest, TheTrackFillsOneCellForEveryFivePercent) {
  ASSERT_NE(bar_, nullptr);
  const TextWindow* bar = windowOf(bar_);
  EXPECT_EQ(bar->parent, windowOf(dialog_));
  struct Step {
    int position;
    int before;
    const char* track;  // the 20 cells of client row 1
  };
  // The steps depend on their order, since each answer is the position the step before it stored.
  // Position 7 draws like 5 yet comes back as 7, so the exact value is kept; 150 comes back as
  // 100, so the clamped value is what is stored.
  const Step steps[] = {
      {0, 0, "░░░░░░░░░░░░░░░░░░░░"},    {5, 0, "█░░░░░░░░░░░░░░░░░░░"},
      {7, 5, "█░░░░░░░░░░░░░░░░░░░"},    {50, 7, "██████████░░░░░░░░░░"},
      {100, 50, "████████████████████"}, {150, 100, "████████████████████"},
      {-5, 100, "░░░░░░░░░░░░░░░░░░░░"},
  };
  EXPECT_EQ(picture(), std::string("{e1}                      \n") +
                           "{e1} ░░░░░░░░░░░░░░░░░░░░ \n" + "{e1}                      \n" +
                           "{e1} 0%              100% \n");
  for (const Step& step : steps) {
    SCOPED_TRACE(step.position);
    EXPECT_EQ(SendMessage(bar_, PBM_SETPOS, static_cast<WPARAM>(step.position), 0), step.before);
    EXPECT_EQ(picture(), std::string("{e1}                      \n") + "{e1} " + step.track +
                             " \n" + "{e1}                      \n" +
                             "{e1} 0%              100% \n");
  }
  EXPECT_EQ(SendMessage(bar_, PBM_GETPOS, 0, 0), 0);
  EXPECT_TRUE(sink_.lines.empty());
}

TEST_F(ProgressBarTest, OtherMessagesAreNotRewritten) {
  std::string before = picture();
  // A message other than the two position messages is reported, answers 0 and must leave the
  // drawing alone.
  EXPECT_EQ(SendMessage(bar_, WM_USER + 1, 0, 100), 0);
  EXPECT_EQ(sink_.lines, std::vector<std::string>{"SendMessage not rewritten.\n"});
  EXPECT_EQ(picture(), before);
}

TEST_F(ProgressBarTest, TheBarClosesWithItsDialogAndNeedsOne) {
  DestroyWindow(dialog_);
  EXPECT_EQ(liveWindow(bar_), nullptr);
  EXPECT_EQ(adapterWindowOf(windowOf(bar_)), nullptr);
  dialog_ = nullptr;
  // The size is a valid 10 × 4 cells, so the null answer comes from the missing parent alone.
  EXPECT_EQ(CreateWindow(PROGRESS_CLASS, nullptr, WS_VISIBLE, 0, 0, 80, 32, nullptr, nullptr,
                         nullptr, nullptr),
            nullptr);
}

}  // namespace
}  // namespace zt::testing
