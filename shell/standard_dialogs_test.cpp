/*
 * Opens modal boxes on a test desktop and checks what they answer, what they show while open and
 * what they leave behind. A test registers a callback with whenReached and supplies its keys or
 * clicks before it opens the box, because control returns to the test once that input has closed
 * it. The callback copies the caption or control texts while the box is up, and the expectations
 * run on those copies afterwards. Comparing the first free command id before and after shows
 * whether a box gave its ids back.
 */
#include "shell/standard_dialogs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "testing/desktop/shell_desktop.h"

namespace zt::testing {
namespace {

using Script = std::function<void(TestDesktop&)>;

class StandardDialogsTest : public ShellDesktopTest {
 protected:
  // The first command id still free: a box that leaks the ids of its
  // controls moves it on.
  WORD firstFreeId() {
    // Reserving and freeing at once keeps nothing, so two calls agree as long as no id was lost
    // between them.
    WORD id = application_.reserveCommand();
    application_.freeCommand(id);
    return id;
  }
  // What the box on top shows: its caption and the texts of its controls
  // of `kind`.
  std::string caption() {
    char text[64] = {};
    GetWindowText(desktop_.topDialog(), text, sizeof text);
    return text;
  }
  std::vector<std::string> texts(ControlKind kind) {
    std::vector<std::string> shown;
    for (const ShownControl& control : desktop_.controls(desktop_.topDialog()))
      if (control.kind == kind) shown.push_back(control.text);
    return shown;
  }
};

// `text` is what the caller's buffer holds once the box has closed. The cancelled cases expect it
// empty, not the 123 it started with.
struct InputCase {
  const char* name;
  Script script;
  const char* text;
  bool cancelled;
};

class InputBoxTest : public StandardDialogsTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(InputBoxTest, AnswersThroughTheBuffer) {
  const InputCase& c = GetParam();
  // Twelve bytes hold 11 characters and the terminator, so the 16 letters typed in the long case
  // come back as the 11 of abcdefghijk.
  CharBuf buffer(12);
  std::strcpy(buffer.data(), "123");
  std::vector<std::string> field;
  std::string title;
  desktop_.whenReached([&] {
    field = texts(ControlKind::kEdit);
    title = caption();
  });
  c.script(desktop_);
  WORD freeBefore = firstFreeId();
  // The constructor itself runs the box to its end: the next line already reads the answer from
  // `buffer`, without the runModal call the other boxes get.
  auto* box = new InputBox("Goto", buffer);
  EXPECT_STREQ(buffer.data(), c.text);
  EXPECT_EQ(box->cancelled(), c.cancelled);
  // The answer is read before this call and the free id after it, so ids given back only here
  // still count as returned.
  box->destroy(true);
  EXPECT_EQ(desktop_.waitingInput(), 0);
  // The callback saw the field before the typed keys changed it, so this is the buffer's starting
  // text.
  EXPECT_EQ(field, std::vector<std::string>{"123"});
  EXPECT_EQ(title, "Goto");
  EXPECT_EQ(firstFreeId(), freeBefore);
  EXPECT_FALSE(desktop_.shows("Goto"));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, InputBoxTest,
    ::testing::Values(InputCase{"EnterTakesTheTypedText",
                                [](TestDesktop& d) {
                                  // The expected result is 45 and not 12345: typing replaces the
                                  // text the box opened with.
                                  d.type("45");
                                  d.key(VK_RETURN);
                                },
                                "45", false},
                      InputCase{"ALongTextIsCutToTheBuffer",
                                [](TestDesktop& d) {
                                  d.type("abcdefghijklmnop");
                                  d.key(VK_RETURN);
                                },
                                "abcdefghijk", false},
                      InputCase{"EnterKeepsTheShownText", [](TestDesktop& d) { d.key(VK_RETURN); },
                                "123", false},
                      InputCase{"ClickOnOk",
                                [](TestDesktop& d) {
                                  d.type("7");
                                  d.clickControl("Ok");
                                },
                                "7", false},
                      InputCase{"EscapeCancels",
                                [](TestDesktop& d) {
                                  d.type("45");
                                  d.key(VK_ESCAPE);
                                },
                                "", true},
                      InputCase{"ClickOnCancel",
                                [](TestDesktop& d) {
                                  d.type("45");
                                  d.clickControl("Cancel");
                                },
                                "", true},
                      InputCase{"AltCChoosesCancel",
                                [](TestDesktop& d) {
                                  d.type("45");
                                  // Alt is needed here because a plain letter goes into the edit
                                  // field; the confirmation cases below choose with a bare o or c.
                                  d.altLetter('c');
                                },
                                "", true}),
    [](const ::testing::TestParamInfo<InputCase>& param) { return std::string(param.param.name); });

// Ok answers 0x7FFE; Cancel and Escape both answer 0x7FFF.
struct ConfirmationCase {
  const char* name;
  Script script;
  WORD result;
};

class ConfirmationBoxTest : public StandardDialogsTest,
                            public ::testing::WithParamInterface<ConfirmationCase> {};

TEST_P(ConfirmationBoxTest, AnswersYesOnlyForOk) {
  const ConfirmationCase& c = GetParam();
  std::vector<std::string> text;
  desktop_.whenReached([&] { text = texts(ControlKind::kStatic); });
  c.script(desktop_);
  WORD freeBefore = firstFreeId();
  auto* box = new ConfirmationBox("Exit", "Leave the program?");
  box->runModal();
  EXPECT_EQ(box->result(), c.result);
  box->destroy(true);
  EXPECT_EQ(desktop_.waitingInput(), 0);
  EXPECT_EQ(text, std::vector<std::string>{"Leave the program?"});
  EXPECT_EQ(firstFreeId(), freeBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ConfirmationBoxTest,
    ::testing::Values(
        ConfirmationCase{"EnterOnOk", [](TestDesktop& d) { d.key(VK_RETURN); }, 0x7FFE},
        ConfirmationCase{"TabThenEnterOnCancel",
                         [](TestDesktop& d) {
                           // Ok has the focus at first, as the case above shows, and one Tab moves
                           // it to Cancel.
                           d.key(VK_TAB);
                           d.key(VK_RETURN);
                         },
                         0x7FFF},
        ConfirmationCase{"LetterO", [](TestDesktop& d) { d.type("o"); }, 0x7FFE},
        ConfirmationCase{"LetterC", [](TestDesktop& d) { d.type("c"); }, 0x7FFF},
        ConfirmationCase{"ClickOnOk", [](TestDesktop& d) { d.clickControl("Ok"); }, 0x7FFE},
        ConfirmationCase{"ClickOnCancel", [](TestDesktop& d) { d.clickControl("Cancel"); }, 0x7FFF},
        ConfirmationCase{"EscapeClosesWithNo", [](TestDesktop& d) { d.key(VK_ESCAPE); }, 0x7FFF}),
    [](const ::testing::TestParamInfo<ConfirmationCase>& param) {
      return std::string(param.param.name);
    });

TEST_F(StandardDialogsTest, MessageBoxShowsItsTextUntilOk) {
  // Each lambda has a type of its own, so the Script wrappers give the braced list the single
  // element type it needs.
  for (const Script& close : {Script([](TestDesktop& d) { d.key(VK_RETURN); }),
                              Script([](TestDesktop& d) { d.altLetter('o'); }),
                              Script([](TestDesktop& d) { d.clickControl("Ok"); })}) {
    std::string title;
    std::vector<std::string> text;
    // Registered anew in each pass, since it writes to this pass's `title` and `text`.
    desktop_.whenReached([&] {
      title = caption();
      text = texts(ControlKind::kStatic);
    });
    close(desktop_);
    auto* box = new MessageDialog("Search", "Not found.");
    box->runModal();
    EXPECT_FALSE(box->cancelled());
    box->destroy(true);
    EXPECT_EQ(desktop_.waitingInput(), 0);
    EXPECT_EQ(title, "Search");
    EXPECT_EQ(text, std::vector<std::string>{"Not found."});
  }
}

}  // namespace
}  // namespace zt::testing
