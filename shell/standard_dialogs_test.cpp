#include "shell/standard_dialogs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "testing/desktop/shell_desktop.h"

namespace zt::testing {
namespace {

// The frame's client area, 80 × 24 cells below its title, centres the
// boxes: the 40 × 7 input box with its frame at column 19, row 8, the
// 30 × 8 boxes at column 24, row 7.  Client cells start one in from there.
constexpr int kWideLeft = 19 + 1;
constexpr int kWideTop = 8 + 1;
constexpr int kNarrowLeft = 24 + 1;
constexpr int kNarrowTop = 7 + 1;

using Script = std::function<void(TextModeDesktop&)>;

class StandardDialogsTest : public ShellDesktopTest {
 protected:
  // The first command id still free: a box that leaks the ids of its
  // controls moves it on.
  WORD firstFreeId() {
    WORD id = application_.reserveCommand();
    application_.freeCommand(id);
    return id;
  }
  std::string row(int r) { return desktop_.rowText(r); }
};

struct InputCase {
  const char* name;
  Script script;
  const char* text;
  bool cancelled;
};

class InputBoxTest : public StandardDialogsTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(InputBoxTest, AnswersThroughTheBuffer) {
  const InputCase& c = GetParam();
  CharBuf buffer(12);
  std::strcpy(buffer.data(), "123");
  std::string field;
  desktop_.whenReached([&] { field = desktop_.cellText(kWideLeft, kWideTop + 1, 5); });
  c.script(desktop_);
  WORD freeBefore = firstFreeId();
  auto* box = new InputBox("Goto", buffer);
  EXPECT_STREQ(buffer.data(), c.text);
  EXPECT_EQ(box->cancelled(), c.cancelled);
  box->destroy(true);
  EXPECT_EQ(desktop_.waitingInput(), 0);
  EXPECT_EQ(field, " 123 ");
  EXPECT_EQ(firstFreeId(), freeBefore);
  // The box is gone from the screen.
  EXPECT_EQ(row(kWideTop - 1).find("Goto"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, InputBoxTest,
    ::testing::Values(InputCase{"EnterTakesTheTypedText",
                                [](TextModeDesktop& d) {
                                  d.type("45");
                                  d.key(kKeyEnter);
                                },
                                "45", false},
                      InputCase{"ALongTextIsCutToTheBuffer",
                                [](TextModeDesktop& d) {
                                  d.type("abcdefghijklmnop");
                                  d.key(kKeyEnter);
                                },
                                "abcdefghijk", false},
                      InputCase{"EnterKeepsTheShownText",
                                [](TextModeDesktop& d) { d.key(kKeyEnter); }, "123", false},
                      InputCase{"ClickOnOk",
                                [](TextModeDesktop& d) {
                                  d.type("7");
                                  d.click(kWideLeft + 1 + 3, kWideTop + 3);
                                },
                                "7", false},
                      InputCase{"EscapeCancels",
                                [](TextModeDesktop& d) {
                                  d.type("45");
                                  d.key(kKeyEsc);
                                },
                                "", true},
                      InputCase{"ClickOnCancel",
                                [](TextModeDesktop& d) {
                                  d.type("45");
                                  d.click(kWideLeft + 10 + 3, kWideTop + 3);
                                },
                                "", true},
                      InputCase{"AltCChoosesCancel",
                                [](TextModeDesktop& d) {
                                  d.type("45");
                                  d.altLetter('c');
                                },
                                "", true}),
    [](const ::testing::TestParamInfo<InputCase>& param) { return std::string(param.param.name); });

struct ConfirmationCase {
  const char* name;
  Script script;
  WORD result;
};

class ConfirmationBoxTest : public StandardDialogsTest,
                            public ::testing::WithParamInterface<ConfirmationCase> {};

TEST_P(ConfirmationBoxTest, AnswersYesOnlyForOk) {
  const ConfirmationCase& c = GetParam();
  std::string text;
  desktop_.whenReached([&] { text = desktop_.cellText(kNarrowLeft + 1, kNarrowTop + 1, 26); });
  c.script(desktop_);
  WORD freeBefore = firstFreeId();
  auto* box = new ConfirmationBox("Exit", "Leave the program?");
  box->runModal();
  EXPECT_EQ(box->result(), c.result);
  box->destroy(true);
  EXPECT_EQ(desktop_.waitingInput(), 0);
  // "Leave the program?" centred in the 26 columns from client column 1.
  EXPECT_EQ(text, "    Leave the program?    ");
  EXPECT_EQ(firstFreeId(), freeBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ConfirmationBoxTest,
    ::testing::Values(
        ConfirmationCase{"EnterOnOk", [](TextModeDesktop& d) { d.key(kKeyEnter); }, 0x7FFE},
        ConfirmationCase{"TabThenEnterOnCancel",
                         [](TextModeDesktop& d) {
                           d.key(kKeyTab);
                           d.key(kKeyEnter);
                         },
                         0x7FFF},
        ConfirmationCase{"LetterO", [](TextModeDesktop& d) { d.type("o"); }, 0x7FFE},
        ConfirmationCase{"LetterC", [](TextModeDesktop& d) { d.type("c"); }, 0x7FFF},
        ConfirmationCase{"ClickOnOk",
                         [](TextModeDesktop& d) { d.click(kNarrowLeft + 5 + 3, kNarrowTop + 4); },
                         0x7FFE},
        ConfirmationCase{"ClickOnCancel",
                         [](TextModeDesktop& d) { d.click(kNarrowLeft + 15 + 3, kNarrowTop + 4); },
                         0x7FFF},
        ConfirmationCase{"EscapeClosesWithNo", [](TextModeDesktop& d) { d.key(kKeyEsc); }, 0x7FFF}),
    [](const ::testing::TestParamInfo<ConfirmationCase>& param) {
      return std::string(param.param.name);
    });

TEST_F(StandardDialogsTest, MessageBoxShowsItsTextUntilOk) {
  for (const Script& close :
       {Script([](TextModeDesktop& d) { d.key(kKeyEnter); }),
        Script([](TextModeDesktop& d) { d.altLetter('o'); }),
        Script([](TextModeDesktop& d) { d.click(kNarrowLeft + 10 + 3, kNarrowTop + 4); })}) {
    std::string title;
    std::string text;
    desktop_.whenReached([&] {
      title = row(kNarrowTop - 1);
      text = desktop_.cellText(kNarrowLeft + 1, kNarrowTop + 1, 26);
    });
    close(desktop_);
    auto* box = new MessageDialog("Search", "Not found.");
    box->runModal();
    EXPECT_FALSE(box->cancelled());
    box->destroy(true);
    EXPECT_EQ(desktop_.waitingInput(), 0);
    EXPECT_NE(title.find("Search"), std::string::npos) << title;
    EXPECT_EQ(text, "        Not found.        ");
  }
}

}  // namespace
}  // namespace zt::testing
