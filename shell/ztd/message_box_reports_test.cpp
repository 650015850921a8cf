// The terminal program's reports: the application's presenter shows them
// in the text-mode message box, through the interface's MessageBox.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "shell/message_box_presenter.h"
#include "support/error_report.h"
#include "testing/desktop/text_mode_desktop.h"

namespace zt::testing {
namespace {

// Each test queues its input before raising the report, since the call does not return while the
// box is open. A callback queued ahead of the closing Enter captures the screen with the box still
// on it.
constexpr int kRows = 12;
constexpr int kColumns = 50;

// The screen's rows that show anything, trailing blanks cut.
std::string shownRows(const TextModeDesktop& desktop) {
  std::string shown;
  for (int row = 0; row < kRows; ++row) {
    std::string text = desktop.rowText(row);
    // Without this test a blank row would add an empty line, as npos + 1 wraps to 0.
    if (text.find_first_not_of(' ') != std::string::npos)
      shown += text.substr(0, text.find_last_not_of(' ') + 1) + "\n";
  }
  return shown;
}

TEST(MessageBoxReports, AWarningShowsItsBoxAndReturnsOnceItIsClosed) {
  TextModeDesktop desktop(kRows, kColumns);
  MessageBoxPresenter presenter;
  // The presenter lives on this stack, so the previous one is put back before the test returns.
  ReportPresenter* before = setReportPresenter(&presenter);
  std::string shown;
  desktop.whenReached([&] { shown = shownRows(desktop); });
  desktop.key(kKeyEnter);
  warning("Can't open %s.", "a.txt");
  setReportPresenter(before);
  // Leading blanks are kept, so the column is checked: 30 cells wide, starting at column 10 of 50.
  // The row is not, as blank rows were dropped.
  EXPECT_EQ(shown,
            "          ╔ ≡        Warning           ╗\n"
            "          ║                            ║\n"
            "          ║     Can't open a.txt.      ║\n"
            "          ║                            ║\n"
            "          ║                            ║\n"
            "          ║             Ok   ▄         ║\n"
            "          ║           ▀▀▀▀▀▀▀▀         ║\n"
            "          ╚════════════════════════════╝\n");
  // The box itself consumed the Enter.
  EXPECT_EQ(desktop.waitingInput(), 0);
  desktop.runUntilIdle();
  EXPECT_EQ(shownRows(desktop), "");
}

TEST(MessageBoxReportsDeathTest, AFatalReportShowsItsBoxThenEndsTheProgram) {
  // The body runs in a child process, whose stderr carries the captured rows to the pattern.
  EXPECT_EXIT(
      {
        TextModeDesktop desktop(kRows, kColumns);
        MessageBoxPresenter presenter;
        setReportPresenter(&presenter);
        desktop.whenReached([&] { std::fputs(shownRows(desktop).c_str(), stderr); });
        desktop.key(kKeyEnter);
        fatalError("Out of memory.");
      },
      ::testing::ExitedWithCode(1), "Fatal Error.*\n.*\n.*Out of memory\\.");
}

}  // namespace
}  // namespace zt::testing
