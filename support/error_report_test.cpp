/*
 * Checks that a report reaches the installed presenter with its text formatted, and standard error
 * when none is installed. The warning tests read back what a recording presenter kept. A fatal
 * report ends its process, so those tests run it in a death test's child and match what the child
 * printed on standard error. The presenter is program-wide state, so the fatal tests set it
 * themselves before the first report.
 */
#include "support/error_report.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "testing/recording_presenter.h"

namespace zt {
namespace {

TEST(ErrorReport, WarningShowsFormattedTextAndReturns) {
  testing::RecordingPresenter presenter;
  warning("Can't open %s.", "NAME.TXT");
  warning("Hex constant is too long.");
  ASSERT_EQ(presenter.reports().size(), 2u);
  EXPECT_EQ(presenter.reports()[0].caption, "Warning");
  EXPECT_EQ(presenter.reports()[0].text, "Can't open NAME.TXT.");
  EXPECT_EQ(presenter.reports()[0].icon, kIconExclamation);
  EXPECT_EQ(presenter.reports()[1].text, "Hex constant is too long.");
}

// The text comes to 312 characters: 11 before the name, the 300 of the name and the full stop.
TEST(ErrorReport, TextLongerThanTheBufferIsShownWhole) {
  testing::RecordingPresenter presenter;
  std::string name(300, 'n');
  warning("Can't open %s.", name.c_str());
  EXPECT_EQ(presenter.texts().at(0), "Can't open " + name + ".");
}

// Shows what it is given on standard error, for a death test to match.
class EchoingPresenter : public ReportPresenter {
 public:
  void present(const char* caption, const char* text, unsigned icon) override {
    // The bars and brackets mark where a field ends, so a pattern can tell a line end inside the
    // text from one added after it.
    std::fprintf(stderr, "[%s|%s|%#x]", caption, text, icon);
  }
};

TEST(ErrorReportDeath, FatalErrorShowsItsBoxThenExitsWithOne) {
  EchoingPresenter presenter;
  setReportPresenter(&presenter);
  EXPECT_EXIT(fatalError("Out of %s.", "memory"), ::testing::ExitedWithCode(1),
              "\\[Fatal Error\\|Out of memory\\.\\|0x10\\]");
  EXPECT_EXIT(fatalError("TEMP environment var. bad.\n"), ::testing::ExitedWithCode(1),
              "\\|TEMP environment var\\. bad\\.\n\\|");
  // The presenter is a local of this test, so the program-wide pointer must be cleared before it
  // goes out of scope.
  setReportPresenter(nullptr);
}

TEST(ErrorReportDeath, WithoutPresenterTheMessageGoesToStandardError) {
  setReportPresenter(nullptr);
  // One line end, whether or not the message brings its own.
  EXPECT_EXIT(fatalError("this is not owner.\n"), ::testing::ExitedWithCode(1),
              "^Fatal Error: this is not owner\\.\n$");
  EXPECT_EXIT(fatalError("Out of memory."), ::testing::ExitedWithCode(1),
              "^Fatal Error: Out of memory\\.\n$");
}

}  // namespace
}  // namespace zt
