// Window objects on the test desktop: the scroll messages reach the
// operations of their slots, keys reach the key-down operation, and menu
// items and Alt+letter shortcuts reach their handlers through the command
// table.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "shell/child_window.h"
#include "shell/recording_view_test.h"
#include "shell/window_object.h"
#include "testing/desktop/shell_desktop.h"

namespace zt::testing {
namespace {

using WindowDispatchTest = RecordingViewTest;

struct ScrollCase {
  UINT message;
  WPARAM code;
  int slot;  // -1: none
};

// The two directions share code numbers (SB_LINEUP and SB_LINELEFT are both 0), so message and
// code together must choose the slot. A row with slot -1 expects no call at all.
TEST_F(WindowDispatchTest, EveryScrollCodeCallsItsSlot) {
  const ScrollCase cases[] = {
      {WM_VSCROLL, SB_BOTTOM, kSlotScrollToEnd},
      {WM_VSCROLL, SB_ENDSCROLL, kSlotVerticalScrollEnded},
      {WM_VSCROLL, SB_LINEDOWN, kSlotLineDown},
      {WM_VSCROLL, SB_LINEUP, kSlotLineUp},
      {WM_VSCROLL, SB_PAGEDOWN, kSlotPageDown},
      {WM_VSCROLL, SB_PAGEUP, kSlotPageUp},
      {WM_VSCROLL, SB_THUMBPOSITION, kSlotVerticalThumb},
      {WM_VSCROLL, SB_TOP, kSlotScrollToStart},
      {WM_VSCROLL, SB_THUMBTRACK, -1},
      {WM_HSCROLL, SB_RIGHT, kSlotScrollToRightEnd},
      {WM_HSCROLL, SB_ENDSCROLL, kSlotHorizontalScrollEnded},
      {WM_HSCROLL, SB_LINERIGHT, kSlotColumnRight},
      {WM_HSCROLL, SB_LINELEFT, kSlotColumnLeft},
      {WM_HSCROLL, SB_PAGERIGHT, kSlotPageRight},
      {WM_HSCROLL, SB_PAGELEFT, kSlotPageLeft},
      {WM_HSCROLL, SB_THUMBPOSITION, kSlotHorizontalThumb},
      {WM_HSCROLL, SB_LEFT, kSlotScrollToLeftEnd},
      {WM_HSCROLL, SB_THUMBTRACK, -1},
  };
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "message " << c.message << " code " << c.code);
    // The position 37 goes with every code, in the low word of lParam, to show that it reaches the
    // two thumb slots while the others get 0.
    SendMessage(view_->window(), c.message, c.code, MAKELPARAM(37, 0));
    std::vector<SlotCall> expected;
    if (c.slot >= 0) {
      bool thumb = c.slot == kSlotVerticalThumb || c.slot == kSlotHorizontalThumb;
      expected.push_back({c.slot, static_cast<WORD>(thumb ? 37 : 0)});
    }
    EXPECT_EQ(takeCalls(), expected);
  }
  SendMessage(view_->window(), WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(takeCalls(), (std::vector<SlotCall>{{kSlotKeyDown, VK_DOWN}}));
}

// Keys pressed in the view reach the key-down operation with their
// virtual keys.
TEST_F(WindowDispatchTest, KeysOfTheViewReachTheKeyDownSlot) {
  struct Input {
    WPARAM key;
    unsigned held;
  };
  // Ctrl is not part of the argument: Ctrl+Right is recorded as plain VK_RIGHT.
  const Input inputs[] = {{VK_DOWN, 0}, {VK_PRIOR, 0}, {VK_RIGHT, kControlHeld}, {VK_HOME, 0}};
  for (const Input& input : inputs) {
    SCOPED_TRACE(::testing::Message() << "key " << input.key);
    desktop_.key(input.key, input.held);
    desktop_.runUntilIdle();
    EXPECT_EQ(takeCalls(), (std::vector<SlotCall>{{kSlotKeyDown, static_cast<WORD>(input.key)}}));
  }
}

TEST_F(WindowDispatchTest, AScrollThatMovesTheViewRepaintsWhatItNamed) {
  // The non-zero answer says the view moved; the window then paints just the rectangle the
  // operation filled in.
  view_->answer = 1;
  view_->repaint = RECT{0, 16, 160, 40};
  SendMessage(view_->window(), WM_VSCROLL, SB_LINEDOWN, 0);
  // A desktop paints from its loop, after the message.
  desktop_.runUntilIdle();
  EXPECT_EQ(takeCalls(), (std::vector<SlotCall>{{kSlotLineDown, 0}, {kSlotPaint, 0}}));
  ASSERT_EQ(view_->paintRects.size(), 1u);
  const RECT& painted = view_->paintRects[0];
  EXPECT_EQ((std::vector<LONG>{painted.left, painted.top, painted.right, painted.bottom}),
            (std::vector<LONG>{0, 16, 160, 40}));

  // The test leaves `repaint` as it was, so the missing paint shows that the answer decides, not
  // the area.
  view_->answer = 0;
  SendMessage(view_->window(), WM_VSCROLL, SB_LINEDOWN, 0);
  desktop_.runUntilIdle();
  EXPECT_EQ(takeCalls(), (std::vector<SlotCall>{{kSlotLineDown, 0}}));
}

TEST_F(WindowDispatchTest, DestroyingTheWindowDeletesItsObjectAndFreesItsId) {
  // Read while the view holds its id, so this is a higher one. Ids are handed out lowest first, so
  // once the view's is free again the next reservation falls below it.
  WORD before = application_.reserveCommand();
  application_.freeCommand(before);
  // The test deletes nothing itself: WM_DESTROY calls slot 0 with `deleteObject` true, recorded as
  // the argument 1.
  DestroyWindow(view_->window());
  EXPECT_TRUE(deleted_);
  EXPECT_EQ(takeCalls(), (std::vector<SlotCall>{{kSlotDestroy, 1}}));
  // The view's own id, reserved before `before`, is free again.
  WORD after = application_.reserveCommand();
  application_.freeCommand(after);
  EXPECT_LT(after, before);
}

// One recorded handler call. The item is kept by its menu text, so expectations need not know
// which id the command table gave it.
struct CommandCall {
  HWND window;
  std::string item;  // the menu text of the command's id
  UINT message;
  bool operator==(const CommandCall&) const = default;
};

// The handler is a plain function with no fixture to reach, so its calls gather in this static
// list, which outlives a test; MenuCommandTest clears it on construction.
std::vector<CommandCall>& commandCalls() {
  static std::vector<CommandCall> calls;
  return calls;
}

// The menu the handlers look their ids up in.
HMENU& lookupMenu() {
  static HMENU menu = nullptr;
  return menu;
}

WORD recordCommand(HWND window, WORD id, UINT message, LPARAM) {
  // Starts zeroed: an id that is not in lookupMenu() leaves the text empty and the comparison
  // fails, so that menu must be set before the input is run.
  char text[32] = {};
  GetMenuString(lookupMenu(), id, text, sizeof text, MF_BYCOMMAND);
  commandCalls().push_back({window, text, message});
  // Other messages are recorded as well and answered 0, so a handler called for the wrong reason
  // shows up in the list.
  return message == WM_COMMAND ? 1 : 0;
}

// Gives the frame a File pop-up with Open, a separator, Goto and Print, the last two with the
// shortcuts G and P. The handlers record into the shared list, which takeCalls empties so that
// each step sees its own calls.
class MenuCommandTest : public ShellDesktopTest {
 protected:
  MenuCommandTest() {
    commandCalls().clear();
    frame().addMenu("&File", nullptr, nullptr, nullptr, 0);
    frame().addMenuItem("&Open", recordCommand, nullptr, nullptr, 0);
    frame().addMenuSeparator();
    frame().addMenuItem("&Goto", recordCommand, nullptr, nullptr, 'G');
    frame().addMenuItem("&Print", recordCommand, nullptr, nullptr, 'P');
    SetMenu(frameWindow(), frame().menu());
    lookupMenu() = frame().menu();
    desktop_.runUntilIdle();
  }
  // The static would otherwise keep the handle of this test's menu into the next test.
  ~MenuCommandTest() override { lookupMenu() = nullptr; }

  std::vector<CommandCall> takeCalls() {
    std::vector<CommandCall> taken = commandCalls();
    commandCalls().clear();
    return taken;
  }
};

// The kind's own styles, with the caller's added and then taken away.
TEST_F(ShellDesktopTest, AWindowObjectsStyleIsItsKindsWithTheChanges) {
  struct Case {
    const char* name;
    bool child;
    DWORD add;
    DWORD remove;
    DWORD style;
  };
  // For the last row, WS_HSCROLL adds 0x00100000 to 0x02CF0000 and is then removed together with
  // WS_SYSMENU's 0x00080000, which leaves 0x02C70000.
  const Case cases[] = {
      {"top level", false, 0, 0, 0x02CF0000},
      {"child", true, 0, 0, 0x44CF0000},
      {"child with scroll bars", true, WS_VSCROLL | WS_HSCROLL, 0, 0x44FF0000},
      {"child without a thick frame", true, WS_VSCROLL, WS_THICKFRAME, 0x44EB0000},
      {"removal wins over addition", false, WS_HSCROLL, WS_HSCROLL | WS_SYSMENU, 0x02C70000},
  };
  EXPECT_EQ(frame().style(), DWORD{0x02CF0000});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* object = new WindowObject("Styled", nullptr, c.child ? frameWindow() : nullptr, c.add,
                                    c.remove, 10 * 8, 5 * 8);
    EXPECT_EQ(object->style(), c.style);
    EXPECT_EQ(object->isChild(), c.child);
    DestroyWindow(object->window());
  }
}

TEST_F(MenuCommandTest, MenuItemsAndShortcutsReachTheirHandlers) {
  struct Case {
    const char* name;
    std::function<void(TestDesktop&)> push;
    const char* item;
  };
  // Alt+F opens the pop-up with Open already chosen, so a single Down steps over the separator to
  // Goto.
  const Case cases[] = {
      {"Alt+F then O",
       [](TestDesktop& d) {
         d.altLetter('f');
         d.type("o");
       },
       "&Open"},
      {"Alt+F then Down, Enter",
       [](TestDesktop& d) {
         d.altLetter('f');
         d.key(VK_DOWN);
         d.key(VK_RETURN);
       },
       "&Goto"},
      {"Alt+F then G",
       [](TestDesktop& d) {
         d.altLetter('f');
         d.type("g");
       },
       "&Goto"},
      {"Alt+G", [](TestDesktop& d) { d.altLetter('g'); }, "&Goto"},
      // Only a child window's Alt+P opens its pop-up; the frame's is a shortcut.
      {"Alt+P", [](TestDesktop& d) { d.altLetter('p'); }, "&Print"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.push(desktop_);
    desktop_.runUntilIdle();
    EXPECT_EQ(takeCalls(), (std::vector<CommandCall>{{frameWindow(), c.item, WM_COMMAND}}));
  }
}

TEST_F(MenuCommandTest, ABusyApplicationRunsNoCommand) {
  application_.setBusy(true);
  desktop_.altLetter('g');
  desktop_.runUntilIdle();
  // Cleared before the second key: the single call that follows then proves the first key was
  // dropped, not held back until the application was free.
  application_.setBusy(false);
  EXPECT_TRUE(takeCalls().empty());
  desktop_.altLetter('g');
  desktop_.runUntilIdle();
  EXPECT_EQ(takeCalls(), (std::vector<CommandCall>{{frameWindow(), "&Goto", WM_COMMAND}}));
}

TEST_F(MenuCommandTest, ClosingTheFrameDestroysItsObjectAndFreesItsMenusIds) {
  DestroyWindow(frameWindow());
  EXPECT_EQ(application_.frame(), nullptr);
  EXPECT_EQ(application_.reserveCommand(), CommandTable::kFirstId);
  EXPECT_EQ(desktop_.unsupportedCalls(), std::vector<std::string>{});
}

TEST_F(MenuCommandTest, AChildWindowHasItsOwnShortcutsAndPopupMenu) {
  auto* view = new ChildWindow("Doc", &frame(), 0);
  // No addMenuItem follows, so Find stays a command in the top level with its own id and shortcut.
  view->addMenu("&Find", recordCommand, nullptr, nullptr, 'F');
  view->firstShow();
  SetWindowPos(view->window(), nullptr, 0, 0, 40 * 8, 10 * 8, 0);
  desktop_.runUntilIdle();
  // Find's id belongs to the view's menu, so the handler must look it up there.
  lookupMenu() = view->menu();

  // The frame's File also answers to Alt+F, yet the active view's shortcut comes first.
  desktop_.altLetter('f');
  desktop_.runUntilIdle();
  EXPECT_EQ(takeCalls(), (std::vector<CommandCall>{{view->window(), "&Find", WM_COMMAND}}));

  // The pop-up opens with nothing chosen, at the view's corner.
  desktop_.altLetter('p');
  desktop_.key(VK_DOWN);
  desktop_.key(VK_RETURN);
  desktop_.runUntilIdle();
  EXPECT_EQ(takeCalls(), (std::vector<CommandCall>{{view->window(), "&Find", WM_COMMAND}}));

  // What the view leaves to its class goes on to the frame: the frame's
  // shortcut still runs while the view is active.
  lookupMenu() = frame().menu();
  desktop_.altLetter('g');
  desktop_.runUntilIdle();
  EXPECT_EQ(takeCalls(), (std::vector<CommandCall>{{frameWindow(), "&Goto", WM_COMMAND}}));
  DestroyWindow(view->window());
}

}  // namespace
}  // namespace zt::testing
