// The standard dialogs on the terminal's screen: where the boxes stand,
// their texts centred in their cells, and clicks on the cells of their
// buttons.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "shell/standard_dialogs.h"
#include "testing/desktop/text_mode_shell_desktop.h"

namespace zt::testing {
namespace {

// The frame's client area, 80 × 24 cells below its title, centres the
// boxes: the 40 × 7 input box with its frame at column 19, row 8, the
// 30 × 8 boxes at column 24, row 7.  Client cells start one in from there.
constexpr int kWideLeft = 19 + 1;
constexpr int kWideTop = 8 + 1;
constexpr int kNarrowLeft = 24 + 1;
constexpr int kNarrowTop = 7 + 1;

using StandardDialogsScreenTest = TextModeShellTest;

TEST_F(StandardDialogsScreenTest, TheInputBoxShowsItsFieldAndTakesClicksOnItsButtons) {
  const struct {
    int column;  // of the click
    const char* text;
    bool cancelled;
  } clicks[] = {{kWideLeft + 1 + 3, "7", false}, {kWideLeft + 10 + 3, "", true}};
  for (const auto& click : clicks) {
    CharBuf buffer(12);
    std::strcpy(buffer.data(), "123");
    std::string field;
    std::string title;
    screen_.whenReached([&] {
      field = screen_.cellText(kWideLeft, kWideTop + 1, 5);
      title = screen_.rowText(kWideTop - 1);
    });
    screen_.type("7");
    screen_.click(click.column, kWideTop + 3);
    auto* box = new InputBox("Goto", buffer);
    EXPECT_STREQ(buffer.data(), click.text);
    EXPECT_EQ(box->cancelled(), click.cancelled);
    box->destroy(true);
    EXPECT_EQ(screen_.waitingInput(), 0);
    EXPECT_EQ(field, " 123 ");
    EXPECT_NE(title.find("Goto"), std::string::npos) << title;
    EXPECT_EQ(screen_.rowText(kWideTop - 1).find("Goto"), std::string::npos);
  }
}

TEST_F(StandardDialogsScreenTest, TheConfirmationBoxCentresItsTextAndTakesClicks) {
  const struct {
    int column;
    WORD result;
  } clicks[] = {{kNarrowLeft + 5 + 3, 0x7FFE}, {kNarrowLeft + 15 + 3, 0x7FFF}};
  for (const auto& click : clicks) {
    std::string text;
    screen_.whenReached([&] { text = screen_.cellText(kNarrowLeft + 1, kNarrowTop + 1, 26); });
    screen_.click(click.column, kNarrowTop + 4);
    auto* box = new ConfirmationBox("Exit", "Leave the program?");
    box->runModal();
    EXPECT_EQ(box->result(), click.result);
    box->destroy(true);
    EXPECT_EQ(screen_.waitingInput(), 0);
    // "Leave the program?" centred in the 26 columns from client column 1.
    EXPECT_EQ(text, "    Leave the program?    ");
  }
}

TEST_F(StandardDialogsScreenTest, TheMessageBoxCentresItsTextUnderItsTitle) {
  std::string title;
  std::string text;
  screen_.whenReached([&] {
    title = screen_.rowText(kNarrowTop - 1);
    text = screen_.cellText(kNarrowLeft + 1, kNarrowTop + 1, 26);
  });
  screen_.click(kNarrowLeft + 10 + 3, kNarrowTop + 4);
  auto* box = new MessageDialog("Search", "Not found.");
  box->runModal();
  EXPECT_FALSE(box->cancelled());
  box->destroy(true);
  EXPECT_EQ(screen_.waitingInput(), 0);
  EXPECT_NE(title.find("Search"), std::string::npos) << title;
  EXPECT_EQ(text, "        Not found.        ");
}

}  // namespace
}  // namespace zt::testing
