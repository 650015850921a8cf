/*
 * Drives windows from creation through showing, hiding and closing, and checks what is left in
 * their rectangles, styles, links and screen cells. Windows made by plain() answer through their
 * class procedures, while those made by recorded() also log the events they get, which takeSeen()
 * hands over and empties. A test that checks events therefore calls takeSeen() after its setup, so
 * that only the step under test is in the log. Screen checks compare text from dump(), whose
 * corners are inclusive and whose last argument adds the colours.
 */
#include "textwin/windows/window_life.h"

#include <gtest/gtest.h>

#include "textwin/windows/window_focus.h"
#include "textwin/windows/window_lists.h"
#include "textwin/windows/window_test_fixture.h"

namespace zt {
namespace {

using testing::SeenEvent;
using testing::WindowTest;

// Passes no descriptor, window procedure or create parameter, so each event goes straight to the
// procedure of the window's class. With style 0 the window starts hidden unless the defaults of
// its class add TS_VISIBLE, as those of CLASS_FRAME do.
TextWindow* plain(int windowClass, const char* title, int left, int top, int height, int width,
                  TextWindow* parent = nullptr, std::uint16_t style = 0) {
  return CreateTextWindow(windowClass, title, left, top, height, width, nullptr, parent, nullptr,
                          style, nullptr);
}

struct PlacementCase {
  int left, top, height, width;
  // Right and bottom are the last column and row inside the window: left 30 with width 20 ends at
  // 49.
  int wantLeft, wantTop, wantRight, wantBottom;
};

class PlacementTest : public WindowTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, CentresAndSizesOnTheScreen) {
  const PlacementCase& c = GetParam();
  TextWindow* w = plain(CLASS_BASE, nullptr, c.left, c.top, c.height, c.width);
  EXPECT_EQ(WindowRect(w).left, c.wantLeft);
  EXPECT_EQ(WindowRect(w).top, c.wantTop);
  EXPECT_EQ(WindowRect(w).right, c.wantRight);
  EXPECT_EQ(WindowRect(w).bottom, c.wantBottom);
  // The window stores the size worked out, not the -1 asked for; the edges are inclusive, hence
  // the + 1: 79 - 0 + 1 = 80 columns.
  EXPECT_EQ(w->width, c.wantRight - c.wantLeft + 1);
  EXPECT_EQ(w->height, c.wantBottom - c.wantTop + 1);
}

// Centring halves the space left over: (80 - 20) / 2 = 30, and for a width of 7, 73 / 2 gives 36.
// A window larger than the screen is neither cut nor moved back: 81 columns from 0 end at 80, one
// past the last column, and 26 rows end at row 25.
INSTANTIATE_TEST_SUITE_P(Screen80x25, PlacementTest,
                         ::testing::Values(PlacementCase{-1, 3, 5, 20, 30, 3, 49, 7},
                                           // -1 / 2 rounds toward zero.
                                           PlacementCase{-1, 0, 5, 81, 0, 0, 80, 4},
                                           PlacementCase{4, -1, 5, 10, 4, 10, 13, 14},
                                           PlacementCase{0, -1, 26, 10, 0, 0, 9, 25},
                                           PlacementCase{0, 0, -1, -1, 0, 0, 79, 24},
                                           PlacementCase{-1, -1, 4, 7, 36, 10, 42, 13}));

struct ChildCase {
  std::uint16_t parentStyle;
  std::uint16_t childStyle;
  int wantLeft, wantTop;
};

class ChildPlacementTest : public WindowTest, public ::testing::WithParamInterface<ChildCase> {};

// The child asks for 0, 0, left of and above the parent's corner at 10, 5, so the position it ends
// up with is the first cell its parent's style allows it.
TEST_P(ChildPlacementTest, KeepsChildrenOutOfTheParentsFrame) {
  const ChildCase& c = GetParam();
  TextWindow* parent = plain(CLASS_BASE, "Parent", 10, 5, 12, 40, nullptr, c.parentStyle);
  TextWindow* child = plain(CLASS_BASE, nullptr, 0, 0, 3, 5, parent, c.childStyle);
  EXPECT_EQ(child->left, c.wantLeft);
  EXPECT_EQ(child->top, c.wantTop);
}

// A border moves the client area one column and one row in, to 11, 6, and the title shares the
// border's top row. A menu bar takes one more row, giving top 7. With a title but no border only
// the top moves, from 5 to 6. TS_POPUP lifts the limit, so that child stays at 0, 0.
INSTANTIATE_TEST_SUITE_P(Styles, ChildPlacementTest,
                         ::testing::Values(ChildCase{TS_BORDER, 0, 11, 6},
                                           ChildCase{TS_BORDER | TS_MENU_BAR, 0, 11, 7},
                                           ChildCase{0, 0, 10, 6},  // the title alone
                                           ChildCase{TS_BORDER, TS_POPUP, 0, 0}));

// The limit is a minimum and not an offset: the client area starts at 11, 6, so 15, 8 is taken as
// a screen position and left alone.
TEST_F(WindowTest, ChildPlacedInsideTheClientKeepsItsPosition) {
  TextWindow* parent = plain(CLASS_BASE, nullptr, 10, 5, 12, 40, nullptr, TS_BORDER);
  TextWindow* child = plain(CLASS_BASE, nullptr, 15, 8, 3, 5, parent);
  EXPECT_EQ(child->left, 15);
  EXPECT_EQ(child->top, 8);
}

TEST_F(WindowTest, StyleGathersTheDefaultsOfTheClassChain) {
  TextWindow* frame = plain(CLASS_FRAME, "Frame", 0, 0, -1, -1);
  EXPECT_EQ(frame->style, TS_VISIBLE | TS_SYSTEM_BOX | TS_TITLE);
  TextWindow* popup = plain(CLASS_POPUP_MENU, nullptr, 2, 2, 4, 10);
  // Pull-down menus inherit nothing from the list and text classes but
  // their own border and popup bits; the shadow follows the scheme.
  EXPECT_EQ(popup->style, TS_BORDER | TS_POPUP);
  TextWindow* button = plain(CLASS_BUTTON, nullptr, 2, 2, 1, 6);
  // The scheme's shadow setting governs documents, pull-down menus and dialogs only, so a button
  // keeps the shadow of its class although the menu above got none.
  EXPECT_EQ(button->style, TS_SHADOW);
}

TEST_F(WindowTest, ShadowOfDocumentsMenusAndDialogsFollowsTheScheme) {
  for (bool shadows : {false, true}) {
    scheme_.setShadows(shadows);
    for (int k : {CLASS_DOCUMENT, CLASS_POPUP_MENU, CLASS_DIALOG}) {
      // TS_SHADOW is asked for outright, so the round with shadows off shows that the scheme also
      // takes the bit away, not just that it fails to add it.
      TextWindow* w = plain(k, nullptr, 1, 1, 4, 10, nullptr, TS_SHADOW);
      EXPECT_EQ((w->style & TS_SHADOW) != 0, shadows) << "class " << k;
      SendEvent(w, EV_CLOSE);
    }
  }
}

TEST_F(WindowTest, ClassChainAnswersIsOfClass) {
  TextWindow* popup = plain(CLASS_POPUP_MENU, nullptr, 2, 2, 4, 10);
  for (int k : {CLASS_POPUP_MENU, CLASS_LIST, CLASS_TEXT, CLASS_BASE})
    EXPECT_EQ(IsOfClass(popup, k), 1);
  // CLASS_EDIT also builds on CLASS_TEXT, but it is a sibling branch and not an ancestor of the
  // menu, so the answer is 0.
  for (int k : {CLASS_DOCUMENT, CLASS_FRAME, CLASS_EDIT}) EXPECT_EQ(IsOfClass(popup, k), 0);
}

// Marks a command's answer with 0x10000 and keeps the argument in the low bits, so 7 comes back as
// 0x10007 and shows which procedure replied. Other events go on to the base procedure, so the
// window still works while this one is installed.
EventResult textClassStandIn(TextWindow* window, int event, EventArg a, EventArg b) {
  if (event == EV_COMMAND) return 0x10000 | static_cast<EventResult>(a);
  return CallClassProcedure(CLASS_BASE, window, event, a, b);
}

TEST_F(WindowTest, ClassWithoutProcedureUsesItsParentsUntilOneIsInstalled) {
  TextWindow* list = plain(CLASS_LIST, nullptr, 2, 2, 4, 10, nullptr, TS_VISIBLE);
  EXPECT_EQ(SendEvent(list, EV_COMMAND, 7), 1);  // the base procedure
  // Installed after the list window was created: the procedure is looked up at each event, so
  // existing windows follow the change at once.
  SetClassProcedure(CLASS_TEXT, textClassStandIn);
  EXPECT_EQ(SendEvent(list, EV_COMMAND, 7), 0x10007);
  EXPECT_EQ(CallClassProcedure(CLASS_EDIT, list, EV_COMMAND, 9, 0), 0x10009);
  SetClassProcedure(CLASS_TEXT, nullptr);
  EXPECT_EQ(CallClassProcedure(CLASS_TITLE_BAR, list, EV_COMMAND, 9, 0), 1);
}

// The creation list runs parent, a, other, b, grandchild, c. The walks must step over windows that
// have another parent, and a grandchild does not count as a child.
TEST_F(WindowTest, ChildWalksFollowTheCreationOrder) {
  TextWindow* parent = plain(CLASS_BASE, nullptr, 0, 0, 20, 60);
  TextWindow* a = plain(CLASS_BASE, nullptr, 1, 1, 2, 2, parent);
  TextWindow* other = plain(CLASS_BASE, nullptr, 1, 1, 2, 2);
  TextWindow* b = plain(CLASS_BASE, nullptr, 1, 1, 2, 2, parent);
  TextWindow* grandchild = plain(CLASS_BASE, nullptr, 1, 1, 2, 2, a);
  TextWindow* c = plain(CLASS_BASE, nullptr, 1, 1, 2, 2, parent);
  (void)other;
  (void)grandchild;
  EXPECT_EQ(FirstChild(parent), a);
  EXPECT_EQ(NextChild(parent, a), b);
  EXPECT_EQ(NextChild(parent, b), c);
  EXPECT_EQ(NextChild(parent, c), nullptr);
  EXPECT_EQ(LastChild(parent), c);
  EXPECT_EQ(PreviousChild(parent, c), b);
  EXPECT_EQ(PreviousChild(parent, a), nullptr);
  EXPECT_EQ(FirstChild(c), nullptr);
}

TEST_F(WindowTest, StampsDifferWithinOneMillisecond) {
  clock_.freeze(20);
  TextWindow* older = plain(CLASS_DOCUMENT, nullptr, 1, 1, 4, 10);
  TextWindow* newer = plain(CLASS_DOCUMENT, nullptr, 1, 1, 4, 10);
  EXPECT_EQ(IsNewer(newer, older), 1);
  EXPECT_EQ(IsNewer(older, newer), 0);
  // The clock still reads 20, yet a fresh stamp must put the older window ahead, since restacking
  // relies on this order.
  StampActivation(older);
  EXPECT_EQ(IsNewer(older, newer), 1);
}

// A clock that stands still is read once for each stamp, not waited on
// until it moves, and the stamps still order the windows by activation.
TEST_F(WindowTest, StampsWithinOneMillisecondDoNotWaitForTheClock) {
  TextWindow* first = plain(CLASS_DOCUMENT, nullptr, 1, 1, 4, 10);
  TextWindow* second = plain(CLASS_DOCUMENT, nullptr, 1, 1, 4, 10);
  clock_.freeze(1000);
  const int before = clock_.reads();
  StampActivation(second);
  StampActivation(first);
  EXPECT_EQ(clock_.reads() - before, 2);
  EXPECT_EQ(IsNewer(first, second), 1);
  // The clock now reads less than at the earlier stamps, and the later stamp must still win: the
  // order follows the calls, not the reading.
  clock_.freeze(0);
  StampActivation(second);
  EXPECT_EQ(IsNewer(second, first), 1);
}

TEST_F(WindowTest, HiddenWindowGetsOnlyTheCreateEvent) {
  recorded(CLASS_BASE, "hidden", 1, 1, 3, 8, nullptr, TS_BORDER);
  recorded(CLASS_BASE, "shown", 1, 1, 3, 8, nullptr, TS_BORDER | TS_VISIBLE);
  std::vector<SeenEvent> seen = takeSeen();
  // One event for the hidden window and four for the shown one. The body is drawn before the
  // frame, and creation sends no EV_PAINT.
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0], (SeenEvent{"hidden", EV_CREATE, 0, 0}));
  EXPECT_EQ(seen[1], (SeenEvent{"shown", EV_CREATE, 0, 0}));
  EXPECT_EQ(seen[2], (SeenEvent{"shown", EV_SHOW, 0, 0}));
  EXPECT_EQ(seen[3], (SeenEvent{"shown", EV_DRAW, 0, 0}));
  EXPECT_EQ(seen[4], (SeenEvent{"shown", EV_DRAW_FRAME, 0, 0}));
  EXPECT_EQ(dump(0, 1, 12, 3),
            " ┌shown ┐    \n"
            " │      │    \n"
            " └──────┘    \n");
}

TEST_F(WindowTest, HidingPutsBackWhatWasUnderTheWindowAndItsShadow) {
  scheme_.setShadows(true);
  PutString(2, 0, "0123456789abcdef", 7, 0);
  PutString(5, 0, "ghijklmnopqrstuv", 3, 1);
  std::string before = dump(0, 0, 20, 8, true);
  TextWindow* w = plain(CLASS_DIALOG, "Box", 2, 1, 5, 10, nullptr, TS_VISIBLE);
  ASSERT_TRUE(w->style & TS_SHADOW);
  // Makes sure the window did change these cells; otherwise the comparison after hiding would hold
  // even if nothing were put back.
  EXPECT_NE(dump(0, 0, 20, 8, true), before);
  SendEvent(w, EV_HIDE);
  EXPECT_EQ(dump(0, 0, 20, 8, true), before);
  // The copy is given up once it is back on the screen, so the next showing takes a new one.
  EXPECT_EQ(w->saveUnder, nullptr);
  EXPECT_EQ(IsShown(w), 0);
}

TEST_F(WindowTest, ShowAndHideWaitWhileAMoveOrSizeIsApplied) {
  TextWindow* w = plain(CLASS_BASE, nullptr, 2, 2, 3, 5, nullptr, TS_VISIBLE | TS_BORDER);
  SetShowHideSuppressed(true);
  SendEvent(w, EV_HIDE);
  EXPECT_EQ(IsShown(w), 1);
  EXPECT_EQ(dump(2, 2, 6, 2), "┌───┐\n");
  SetShowHideSuppressed(false);
  SendEvent(w, EV_HIDE);
  SetShowHideSuppressed(true);
  SendEvent(w, EV_SHOW);
  SetShowHideSuppressed(false);
  // The EV_SHOW sent during suppression was dropped and not kept for later, so whoever suppresses
  // these events must send them again if they are still wanted.
  EXPECT_EQ(IsShown(w), 0);
  EXPECT_EQ(dump(2, 2, 6, 2), "     \n");
}

TEST_F(WindowTest, ChildrenOfAHiddenParentCountAsNotShown) {
  TextWindow* parent = plain(CLASS_BASE, nullptr, 0, 0, 10, 30, nullptr, TS_VISIBLE | TS_BORDER);
  TextWindow* child = plain(CLASS_BASE, nullptr, 2, 2, 3, 5, parent, TS_VISIBLE | TS_BORDER);
  EXPECT_EQ(IsShown(child), 1);
  SendEvent(parent, EV_HIDE);
  EXPECT_EQ(IsShown(child), 0);
  // Hiding the parent leaves the child's own bit set; IsShown() answers 0 because of the ancestor.
  // That bit is what brings the child back when the parent is shown again.
  EXPECT_TRUE(child->style & TS_VISIBLE);
  // Columns 30 to 59 were never drawn on, so they serve as the blank pattern for the parent's 30
  // columns.
  EXPECT_EQ(dump(0, 0, 29, 9), dump(30, 0, 59, 9));  // all blank again
  // Showing the parent brings the child back with it.
  SendEvent(parent, EV_SHOW);
  EXPECT_EQ(IsShown(child), 1);
  EXPECT_EQ(dump(2, 2, 6, 4), "┌───┐\n│   │\n└───┘\n");
}

TEST_F(WindowTest, ClosingTheParentOfTheActiveWindowActivatesTheOneBelow) {
  TextWindow* below = recorded(CLASS_BASE, "below", 0, 0, 10, 30, nullptr, TS_VISIBLE | TS_BORDER);
  TextWindow* grand = plain(CLASS_BASE, "grand", 40, 0, 20, 40, nullptr, TS_VISIBLE | TS_BORDER);
  TextWindow* closing = plain(CLASS_BASE, "closing", 41, 1, 10, 30, grand, TS_VISIBLE | TS_BORDER);
  TextWindow* child = plain(CLASS_BASE, "child", 42, 2, 3, 10, closing, TS_VISIBLE | TS_BORDER);
  SendEvent(below, EV_ACTIVATE, 1);
  // Activating the child raises its ancestors too, so the stack becomes below, grand, closing,
  // child. That puts grand, and not the window named below, directly under the one to be closed.
  SendEvent(child, EV_ACTIVATE, 1);
  ASSERT_EQ(ActiveWindow(), child);
  takeSeen();

  SendEvent(closing, EV_CLOSE);

  // The window below the closing one (its parent, raised with it) takes the focus.
  EXPECT_EQ(ActiveWindow(), grand);
  EXPECT_EQ(FirstChild(grand), nullptr);
  // The two ends of the creation list are now the two survivors, so the closed window and its
  // active child are both unlinked.
  EXPECT_EQ(LastCreated(), grand);
  EXPECT_EQ(FirstCreated(), below);
  EXPECT_EQ(IsShown(grand), 1);
}

TEST_F(WindowTest, ClosingTheFrameClosesDocumentsFirstAndItsMenuBarLast) {
  TextWindow* frame = recorded(CLASS_FRAME, "frame", 0, 0, -1, -1, nullptr, 0);
  recorded(CLASS_MENU_BAR, "bar", 0, 1, 1, 80, frame, TS_VISIBLE);
  recorded(CLASS_DOCUMENT, "one", 2, 3, 8, 30, frame, TS_VISIBLE | TS_BORDER);
  recorded(CLASS_DOCUMENT, "two", 10, 6, 8, 30, frame, TS_VISIBLE | TS_BORDER);
  takeSeen();

  SendEvent(frame, EV_CLOSE);

  std::vector<std::string> closes;
  for (const SeenEvent& e : takeSeen()) {
    if (e.event == EV_CLOSE) closes.push_back(e.window);
  }
  // The frame logs its own EV_CLOSE before it passes the event on. Its children follow in the
  // reverse of their creation order, which leaves the bar, made first, until last.
  EXPECT_EQ(closes, (std::vector<std::string>{"frame", "two", "one", "bar"}));
  EXPECT_EQ(FirstCreated(), nullptr);
  EXPECT_EQ(StackTop(), nullptr);
  EXPECT_EQ(ActiveWindow(), nullptr);
}

TEST_F(WindowTest, ClosingOrphansPullDownMenusAndClosesGrandchildren) {
  TextWindow* owner = plain(CLASS_BASE, nullptr, 0, 0, 10, 30, nullptr, TS_VISIBLE | TS_BORDER);
  TextWindow* menu = plain(CLASS_POPUP_MENU, nullptr, 3, 3, 4, 10, owner, TS_VISIBLE);
  TextWindow* child = plain(CLASS_BASE, nullptr, 1, 1, 4, 10, owner, TS_VISIBLE);
  plain(CLASS_BASE, nullptr, 1, 1, 2, 2, child, TS_VISIBLE);
  SendEvent(owner, EV_CLOSE);
  // Both ends of the creation list are the menu, so the owner, its child and the grandchild are
  // all gone. The menu's parent must be cleared, as it would otherwise point to a freed window.
  EXPECT_EQ(FirstCreated(), menu);
  EXPECT_EQ(LastCreated(), menu);
  EXPECT_EQ(menu->parent, nullptr);
}

// Answers EV_CLOSE without passing it on, so the base procedure never frees the window. Everything
// else goes to the procedure of the window's own class.
EventResult refuseToClose(TextWindow* window, int event, EventArg a, EventArg b) {
  if (event == EV_CLOSE) return 0;
  return CallClassProcedure(window->windowClass, window, event, a, b);
}

// A refusal does not hold up the frame, which closes with its document. The dialog stays in the
// lists with no parent, because the frame it belonged to has been freed.
TEST_F(WindowTest, ChildThatRefusesToCloseOutlivesItsParentAsAnOrphan) {
  TextWindow* frame = plain(CLASS_FRAME, "F", 0, 0, -1, -1);
  TextWindow* stubborn = CreateTextWindow(CLASS_DIALOG, "ask", 5, 5, 5, 20, nullptr, frame,
                                          refuseToClose, TS_VISIBLE, nullptr);
  plain(CLASS_DOCUMENT, "doc", 2, 2, 5, 20, frame, TS_VISIBLE | TS_BORDER);
  SendEvent(frame, EV_CLOSE);
  EXPECT_EQ(FirstCreated(), stubborn);
  EXPECT_EQ(LastCreated(), stubborn);
  EXPECT_EQ(stubborn->parent, nullptr);
}

}  // namespace
}  // namespace zt
