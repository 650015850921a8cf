// Window objects on the text-mode desktop: the scroll messages the adapter
// makes reach the operations of their slots, and menu items and Alt+letter
// shortcuts reach their handlers through the command table.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "shell/child_window.h"
#include "shell/window_object.h"
#include "testing/desktop/shell_desktop.h"

namespace zt::testing {
namespace {

struct SlotCall {
  int slot;
  WORD argument;
  bool operator==(const SlotCall&) const = default;
};

// Records every operation; a scroll operation answers `answer` with
// `repaint` as the area to paint again.
class RecordingView : public ChildWindow {
 public:
  RecordingView(WindowObject* parent, std::vector<SlotCall>& calls, bool& deleted)
      : ChildWindow("View", parent, WS_VSCROLL | WS_HSCROLL), calls_(calls), deleted_(deleted) {}

  WORD answer = 0;
  RECT repaint{};
  std::vector<RECT> paintRects;

  void destroy(bool deleteObject) override {
    calls_.push_back({kSlotDestroy, deleteObject});
    ChildWindow::destroy(deleteObject);
  }
  WORD paint() override {
    calls_.push_back({kSlotPaint, 0});
    paintRects.push_back(paintRect());
    return 1;
  }
  WORD scrollToEnd(RECT& r) override { return record(kSlotScrollToEnd, r); }
  WORD verticalScrollEnded(RECT& r) override { return record(kSlotVerticalScrollEnded, r); }
  WORD lineDown(RECT& r) override { return record(kSlotLineDown, r); }
  WORD lineUp(RECT& r) override { return record(kSlotLineUp, r); }
  WORD pageDown(RECT& r) override { return record(kSlotPageDown, r); }
  WORD pageUp(RECT& r) override { return record(kSlotPageUp, r); }
  WORD verticalThumb(RECT& r, WORD position) override {
    return record(kSlotVerticalThumb, r, position);
  }
  WORD scrollToStart(RECT& r) override { return record(kSlotScrollToStart, r); }
  WORD scrollToRightEnd(RECT& r) override { return record(kSlotScrollToRightEnd, r); }
  WORD horizontalScrollEnded(RECT& r) override { return record(kSlotHorizontalScrollEnded, r); }
  WORD columnRight(RECT& r) override { return record(kSlotColumnRight, r); }
  WORD columnLeft(RECT& r) override { return record(kSlotColumnLeft, r); }
  WORD pageRight(RECT& r) override { return record(kSlotPageRight, r); }
  WORD pageLeft(RECT& r) override { return record(kSlotPageLeft, r); }
  WORD horizontalThumb(RECT& r, WORD position) override {
    return record(kSlotHorizontalThumb, r, position);
  }
  WORD scrollToLeftEnd(RECT& r) override { return record(kSlotScrollToLeftEnd, r); }
  WORD keyDown(WORD virtualKey) override {
    calls_.push_back({kSlotKeyDown, virtualKey});
    return answer;
  }

 protected:
  ~RecordingView() override { deleted_ = true; }

 private:
  WORD record(int slot, RECT& r, WORD argument = 0) {
    calls_.push_back({slot, argument});
    r = repaint;
    return answer;
  }

  std::vector<SlotCall>& calls_;
  bool& deleted_;
};

class WindowDispatchTest : public ShellDesktopTest {
 protected:
  // The view as the frame's layout places it: 60 × 15 cells from column
  // 0 of row 2.
  WindowDispatchTest() : view_(new RecordingView(&frame(), calls_, deleted_)) {
    view_->firstShow();
    SetWindowPos(view_->window(), nullptr, 0, 0, 60 * 8, 15 * 8, 0);
    desktop_.runUntilIdle();
    calls_.clear();
    view_->paintRects.clear();
  }
  ~WindowDispatchTest() override {
    if (!deleted_) DestroyWindow(view_->window());
  }

  std::vector<SlotCall> takeCalls() {
    std::vector<SlotCall> taken = calls_;
    calls_.clear();
    return taken;
  }

  std::vector<SlotCall> calls_;
  bool deleted_ = false;
  RecordingView* view_;
};

struct ScrollCase {
  UINT message;
  WPARAM code;
  int slot;  // -1: none
};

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

// Keys reach the key-down operation with their virtual keys, and
// scroll-bar clicks become the scroll events the adapter hands on as
// WM_VSCROLL and WM_HSCROLL.
TEST_F(WindowDispatchTest, KeysAndScrollBarClicksOfTheViewReachTheSlots) {
  // The view's frame: columns 0 to 59, rows 2 to 16.
  int right = 59;   // the vertical bar's column
  int bottom = 16;  // the horizontal bar's row
  struct Input {
    std::function<void(TextModeDesktop&)> push;
    std::vector<SlotCall> calls;
  };
  const Input inputs[] = {
      {[](TextModeDesktop& d) { d.key(kKeyDown); }, {{kSlotKeyDown, VK_DOWN}}},
      {[](TextModeDesktop& d) { d.key(kKeyPgUp); }, {{kSlotKeyDown, VK_PRIOR}}},
      {[](TextModeDesktop& d) { d.key(kKeyCtrlRight, kShiftCtrl); }, {{kSlotKeyDown, VK_RIGHT}}},
      {[](TextModeDesktop& d) { d.key(kKeyHome); }, {{kSlotKeyDown, VK_HOME}}},
      // A character is no key down.
      {[](TextModeDesktop& d) { d.type(","); }, {}},
      {[=](TextModeDesktop& d) { d.click(right, 3); }, {{kSlotLineUp, 0}}},
      {[=](TextModeDesktop& d) { d.click(right, bottom - 1); }, {{kSlotLineDown, 0}}},
      {[=](TextModeDesktop& d) { d.click(1, bottom); }, {{kSlotColumnLeft, 0}}},
      {[=](TextModeDesktop& d) { d.click(right - 1, bottom); }, {{kSlotColumnRight, 0}}},
  };
  for (const Input& input : inputs) {
    SCOPED_TRACE(::testing::Message() << "input " << (&input - inputs));
    input.push(desktop_);
    desktop_.runUntilIdle();
    EXPECT_EQ(takeCalls(), input.calls);
  }
}

TEST_F(WindowDispatchTest, AScrollThatMovesTheViewRepaintsWhatItNamed) {
  view_->answer = 1;
  view_->repaint = RECT{0, 16, 160, 40};
  SendMessage(view_->window(), WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(takeCalls(), (std::vector<SlotCall>{{kSlotLineDown, 0}, {kSlotPaint, 0}}));
  ASSERT_EQ(view_->paintRects.size(), 1u);
  const RECT& painted = view_->paintRects[0];
  EXPECT_EQ((std::vector<LONG>{painted.left, painted.top, painted.right, painted.bottom}),
            (std::vector<LONG>{0, 16, 160, 40}));

  view_->answer = 0;
  SendMessage(view_->window(), WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(takeCalls(), (std::vector<SlotCall>{{kSlotLineDown, 0}}));
}

TEST_F(WindowDispatchTest, DestroyingTheWindowDeletesItsObjectAndFreesItsId) {
  WORD before = application_.reserveCommand();
  application_.freeCommand(before);
  DestroyWindow(view_->window());
  EXPECT_TRUE(deleted_);
  EXPECT_EQ(takeCalls(), (std::vector<SlotCall>{{kSlotDestroy, 1}}));
  // The view's own id, reserved before `before`, is free again.
  WORD after = application_.reserveCommand();
  application_.freeCommand(after);
  EXPECT_LT(after, before);
}

struct CommandCall {
  HWND window;
  std::string item;  // the menu text of the command's id
  UINT message;
  bool operator==(const CommandCall&) const = default;
};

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
  char text[32] = {};
  GetMenuString(lookupMenu(), id, text, sizeof text, MF_BYCOMMAND);
  commandCalls().push_back({window, text, message});
  return message == WM_COMMAND ? 1 : 0;
}

class MenuCommandTest : public ShellDesktopTest {
 protected:
  MenuCommandTest() {
    commandCalls().clear();
    frame().addMenu("&File", nullptr, nullptr, nullptr, 0);
    frame().addMenuItem("&Open", recordCommand, nullptr, nullptr, 0);
    frame().addMenuSeparator();
    frame().addMenuItem("&Goto", recordCommand, nullptr, nullptr, 'G');
    SetMenu(frameWindow(), frame().menu());
    lookupMenu() = frame().menu();
    desktop_.runUntilIdle();
  }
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

TEST_F(MenuCommandTest, TheMenuBarShowsTheTopItem) {
  EXPECT_EQ(desktop_.cellText(0, 1, 8), "   File ");
}

TEST_F(MenuCommandTest, MenuItemsAndShortcutsReachTheirHandlers) {
  struct Case {
    const char* name;
    std::function<void(TextModeDesktop&)> push;
    const char* item;
  };
  const Case cases[] = {
      {"Alt+F then O",
       [](TextModeDesktop& d) {
         d.altLetter('f');
         d.type("o");
       },
       "&Open"},
      {"Alt+F then Down, Enter",
       [](TextModeDesktop& d) {
         d.altLetter('f');
         d.key(kKeyDown);
         d.key(kKeyEnter);
       },
       "&Goto"},
      {"Alt+F then G",
       [](TextModeDesktop& d) {
         d.altLetter('f');
         d.type("g");
       },
       "&Goto"},
      {"Alt+G", [](TextModeDesktop& d) { d.altLetter('g'); }, "&Goto"},
      {"clicks on File and Open",
       [](TextModeDesktop& d) {
         d.click(4, 1);
         d.click(5, 3);
       },
       "&Open"},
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
  EXPECT_TRUE(desktop_.notRewritten().empty()) << desktop_.notRewritten().front();
}

TEST_F(MenuCommandTest, AChildWindowHasItsOwnShortcutsAndPopupMenu) {
  auto* view = new ChildWindow("Doc", &frame(), 0);
  view->addMenu("&Find", recordCommand, nullptr, nullptr, 'F');
  view->firstShow();
  SetWindowPos(view->window(), nullptr, 0, 0, 40 * 8, 10 * 8, 0);
  desktop_.runUntilIdle();
  lookupMenu() = view->menu();

  desktop_.altLetter('f');
  desktop_.runUntilIdle();
  EXPECT_EQ(takeCalls(), (std::vector<CommandCall>{{view->window(), "&Find", WM_COMMAND}}));

  // The pop-up opens with nothing chosen, at the view's corner.
  desktop_.altLetter('p');
  desktop_.key(kKeyDown);
  desktop_.key(kKeyEnter);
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
