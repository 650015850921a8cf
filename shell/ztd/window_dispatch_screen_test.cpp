// Window objects on the terminal's screen: clicks on the scroll bars the
// text adapter draws become the scroll messages of the slots, a character
// without a key of its own comes as WM_CHAR alone, and the menu bar shows
// and takes clicks in its cells.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "shell/recording_view_test.h"
#include "testing/desktop/text_mode_shell_desktop.h"

namespace zt::testing {
namespace {

class WindowDispatchScreenTest : public RecordingViewTest {
 protected:
  TextModeDesktop& screen_ = textModeDesktop(desktop_);
};

TEST_F(WindowDispatchScreenTest, ScrollBarClicksAndCharactersReachTheSlots) {
  // The view's frame: columns 0 to 59, rows 2 to 16.
  int right = 59;   // the vertical bar's column
  int bottom = 16;  // the horizontal bar's row
  struct Input {
    std::function<void(TextModeDesktop&)> push;
    std::vector<SlotCall> calls;
  };
  const Input inputs[] = {
      // A character is no key down.
      {[](TextModeDesktop& d) { d.type(","); }, {}},
      {[=](TextModeDesktop& d) { d.click(right, 3); }, {{kSlotLineUp, 0}}},
      {[=](TextModeDesktop& d) { d.click(right, bottom - 1); }, {{kSlotLineDown, 0}}},
      {[=](TextModeDesktop& d) { d.click(1, bottom); }, {{kSlotColumnLeft, 0}}},
      {[=](TextModeDesktop& d) { d.click(right - 1, bottom); }, {{kSlotColumnRight, 0}}},
  };
  for (const Input& input : inputs) {
    SCOPED_TRACE(::testing::Message() << "input " << (&input - inputs));
    input.push(screen_);
    screen_.runUntilIdle();
    EXPECT_EQ(takeCalls(), input.calls);
  }
}

std::vector<std::string>& chosenItems() {
  static std::vector<std::string> items;
  return items;
}

HMENU& frameMenu() {
  static HMENU menu = nullptr;
  return menu;
}

WORD recordItem(HWND, WORD id, UINT message, LPARAM) {
  char text[32] = {};
  GetMenuString(frameMenu(), id, text, sizeof text, MF_BYCOMMAND);
  if (message == WM_COMMAND) chosenItems().emplace_back(text);
  return message == WM_COMMAND ? 1 : 0;
}

class MenuBarScreenTest : public TextModeShellTest {
 protected:
  MenuBarScreenTest() {
    chosenItems().clear();
    frame().addMenu("&File", nullptr, nullptr, nullptr, 0);
    frame().addMenuItem("&Open", recordItem, nullptr, nullptr, 0);
    frame().addMenuSeparator();
    frame().addMenuItem("&Goto", recordItem, nullptr, nullptr, 'G');
    SetMenu(frameWindow(), frame().menu());
    frameMenu() = frame().menu();
    desktop_.runUntilIdle();
  }
  ~MenuBarScreenTest() override { frameMenu() = nullptr; }
};

TEST_F(MenuBarScreenTest, TheMenuBarShowsTheTopItemAndClicksChooseFromIt) {
  EXPECT_EQ(screen_.cellText(0, 1, 8), "   File ");
  screen_.click(4, 1);
  screen_.click(5, 3);
  screen_.runUntilIdle();
  EXPECT_EQ(chosenItems(), std::vector<std::string>{"&Open"});
}

}  // namespace
}  // namespace zt::testing
