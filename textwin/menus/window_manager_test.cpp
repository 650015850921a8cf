/*
 * Drives the window manager with scripted mouse and key input on a 48 x 16 screen and checks
 * rectangles, drawn cells, grabs and the active window. The input helpers push events and pump
 * them, so posted commands have run before the expectations are checked. Rectangles are left, top,
 * right, bottom with both ends included: a 16 x 6 window at (4, 3) is {4, 3, 19, 8}. Tests that
 * loop over cases put the document back between them, since the cases share one fixture.
 */
#include "textwin/menus/window_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "textwin/controls/dialog.h"
#include "textwin/menus/menu_test_fixture.h"
#include "textwin/menus/system_menu.h"
#include "textwin/menus/window_placement.h"
#include "textwin/menus/window_tracker.h"
#include "textwin/windows/window_lists.h"

namespace zt {

// Defined in the namespace of TextRect and not in the unnamed one, so that googletest's templates
// find it by argument-dependent lookup when EXPECT_EQ compares rectangles.
bool operator==(const TextRect& a, const TextRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
// Lets a failed comparison print the corners instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const TextRect& r) {
  return out << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}

namespace {

// TS_TITLE is not listed; a window created with a title gets it, as the title-button test
// confirms.
constexpr std::uint16_t kDocStyle =
    TS_BORDER | TS_MOVABLE | TS_SIZABLE | TS_MINMAX | TS_SYSTEM_BOX | TS_VISIBLE;

TextRect rectOf(const TextWindow* w) { return WindowRect(w); }
// A 48 x 16 screen: the frame, and in it a 16 x 6 document at (4, 3)
// showing two lines.
class WindowManagerTest : public testing::MenuTest {
 protected:
  WindowManagerTest() {
    frame_ = frame();
    doc_ = document("Doc", 4, 3);
    // Drops the events recorded while the windows were set up.
    takeSeen();
  }
  // The window made last is also the active one, which the tests rely on when they send keys.
  TextWindow* document(const char* title, int left, int top, std::uint16_t extra = 0) {
    TextWindow* w = recorded(CLASS_DOCUMENT, title, left, top, 6, 16, frame_, kDocStyle | extra);
    SendEvent(w, EV_ADD_TEXT, reinterpret_cast<EventArg>("first line"));
    SendEvent(w, EV_ADD_TEXT, reinterpret_cast<EventArg>("second"));
    SendEvent(w, EV_ACTIVATE, 1);
    SendEvent(w, EV_DRAW);
    return w;
  }
  void letter(char c) {
    // A key code holds the scan code in its high byte and the character in its low byte.
    keys({static_cast<std::uint16_t>(usScanCode(c) << 8 | static_cast<std::uint8_t>(c))});
  }

  TextWindow* frame_;
  TextWindow* doc_;
};

// The press at column 8 takes hold 4 cells from the left edge, so moving to (20, 6) puts the
// outline's corner at (16, 6). Until the release the document keeps its old cells and just the
// outline is drawn over them.
TEST_F(WindowManagerTest, DraggingTheTitleShowsAnOutlineThenMovesTheWindowWithItsCells) {
  press(8, 3);
  moveTo(20, 6);
  EXPECT_TRUE(IsTracking());
  EXPECT_EQ(rows(3, 11),
            "░░░░╔ ≡   Doc    ↓↑╗░░░░░░░░░░░░░░░░░░░░░░░░░░░░\n"
            "░░░░║first line    ║░░░░░░░░░░░░░░░░░░░░░░░░░░░░\n"
            "░░░░║second        ║░░░░░░░░░░░░░░░░░░░░░░░░░░░░\n"
            "░░░░║           ┌──────────────┐░░░░░░░░░░░░░░░░\n"
            "░░░░║           │  ║░░░░░░░░░░░│░░░░░░░░░░░░░░░░\n"
            "░░░░╚═══════════│══╝░░░░░░░░░░░│░░░░░░░░░░░░░░░░\n"
            "░░░░░░░░░░░░░░░░│░░░░░░░░░░░░░░│░░░░░░░░░░░░░░░░\n"
            "░░░░░░░░░░░░░░░░│░░░░░░░░░░░░░░│░░░░░░░░░░░░░░░░\n"
            "░░░░░░░░░░░░░░░░└──────────────┘░░░░░░░░░░░░░░░░\n");
  // The outline is drawn in the tracker's own frame colours.
  EXPECT_EQ(dump(16, 6, 17, 6, true), "{27}┌─\n");
  release(20, 6);
  EXPECT_FALSE(IsTracking());
  EXPECT_EQ(rectOf(doc_), (TextRect{16, 6, 31, 11}));
  EXPECT_EQ(rows(3, 11),
            "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░\n"
            "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░\n"
            "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░\n"
            "░░░░░░░░░░░░░░░░╔ ≡   Doc    ↓↑╗░░░░░░░░░░░░░░░░\n"
            "░░░░░░░░░░░░░░░░║first line    ║░░░░░░░░░░░░░░░░\n"
            "░░░░░░░░░░░░░░░░║second        ║░░░░░░░░░░░░░░░░\n"
            "░░░░░░░░░░░░░░░░║              ║░░░░░░░░░░░░░░░░\n"
            "░░░░░░░░░░░░░░░░║              ║░░░░░░░░░░░░░░░░\n"
            "░░░░░░░░░░░░░░░░╚══════════════╝░░░░░░░░░░░░░░░░\n");
  // The restore rectangle follows a normal window.
  EXPECT_EQ(doc_->restore, rectOf(doc_));
  // The drag took the mouse grab, which must be free again or later presses would go to the
  // tracker.
  EXPECT_EQ(MouseGrab().holder, nullptr);
}

// Holding the title 4 cells in, an unchecked move to column 47 would put the left edge at 43 and
// the right edge at 58. The window must end exactly where the outline was last shown.
TEST_F(WindowManagerTest, DraggingFarPastTheEdgeKeepsTheOutlineInTheFrame) {
  press(8, 3);
  moveTo(47, 15);
  TextRect outline = TrackerRect();
  EXPECT_LE(outline.right, 47);
  EXPECT_LE(outline.bottom, 15);
  release(47, 15);
  EXPECT_EQ(rectOf(doc_), outline);
}

// The size command comes from the menu by its hot letter, so this also covers the path from the
// pull-down through EV_COMMAND to the tracker.
TEST_F(WindowManagerTest, KeyboardSizeFromTheSystemMenuStopsAtTheMinimum) {
  keys({kKeySpace}, kShiftAlt);
  ASSERT_NE(openPulldown(), nullptr);
  letter('s');
  EXPECT_EQ(openPulldown(), nullptr);
  EXPECT_TRUE(IsTracking());
  // Unchecked, ten steps left and five up would bring the corner from (19, 8) to (9, 3); it stops
  // at (14, 6), which leaves a window 11 wide and 4 high.
  for (int i = 0; i < 10; ++i) keys({kKeyLeft});
  for (int i = 0; i < 5; ++i) keys({kKeyUp});
  EXPECT_EQ(TrackerRect(), (TextRect{4, 3, 14, 6}));
  keys({kKeyEnter});
  EXPECT_FALSE(IsTracking());
  EXPECT_EQ(rectOf(doc_), (TextRect{4, 3, 14, 6}));
  EXPECT_EQ(rows(3, 7),
            "░░░░╔ ≡ Doc ↓↑╗░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░\n"
            "░░░░║first lin║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░\n"
            "░░░░║second   ║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░\n"
            "░░░░╚═════════╝░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░\n"
            "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░\n");
  // Both grabs went back to nobody.
  EXPECT_EQ(MouseGrab().holder, nullptr);
  EXPECT_EQ(KeyboardGrab().holder, nullptr);
}

TEST_F(WindowManagerTest, DraggingTheCornerSizesNoSmallerThanTheMinimum) {
  press(19, 8);  // the bottom-right cell
  moveTo(30, 12);
  EXPECT_EQ(TrackerRect(), (TextRect{4, 3, 30, 12}));
  // During the drag the document itself does not change; its rectangle is set at the release.
  EXPECT_EQ(rectOf(doc_), (TextRect{4, 3, 19, 8}));
  // Column 5 and row 4 lie inside the minimum size, so the outline stops at the same corner as in
  // the keyboard test.
  moveTo(5, 4);
  EXPECT_EQ(TrackerRect(), (TextRect{4, 3, 14, 6}));
  release(5, 4);
  EXPECT_FALSE(IsTracking());
  EXPECT_EQ(rectOf(doc_), (TextRect{4, 3, 14, 6}));
  EXPECT_EQ(MouseGrab().holder, nullptr);
}

// Terminals lose releases: a drag whose release never comes ends at the
// next key or right press.  Escape puts everything back; any other key or
// the right button ends the drag where the outline stands, and the key is
// then handled (Alt+Space opens the system menu).  The held button's
// repeats and the late release must not start a new drag.
TEST_F(WindowManagerTest, DragWithoutItsReleaseEndsAtTheNextKeyOrRightPress) {
  struct Case {
    const char* name;
    int pressColumn, pressRow;  // the title or the sizing corner
    InputEvent finish;
    TextRect expected;
    bool systemMenu;
  };
  const InputEvent escape = InputEvent::keyEvent(kKeyEsc);
  const InputEvent altSpace = InputEvent::keyEvent(kKeySpace, kShiftAlt);
  const InputEvent right =
      InputEvent::mouseEvent(20, 6, kMouseLeft | kMouseRight, MouseChange::kRightDown);
  // A move to (20, 6) puts the dragged window at {16, 6, 31, 11}, while a corner drag to the same
  // cell sets right to 20 and bottom to 6. Escape expects the starting rectangle for both kinds.
  const Case cases[] = {
      {"move, Escape", 8, 3, escape, {4, 3, 19, 8}, false},
      {"move, Alt+Space", 8, 3, altSpace, {16, 6, 31, 11}, true},
      {"move, right press", 8, 3, right, {16, 6, 31, 11}, false},
      {"size, Escape", 19, 8, escape, {4, 3, 19, 8}, false},
      {"size, Alt+Space", 19, 8, altSpace, {4, 3, 20, 6}, true},
  };
  // Taken with colours, so that an outline cell restored in the wrong colour would also show up.
  std::string before = rows(0, 15, true);
  for (const Case& c : cases) {
    press(c.pressColumn, c.pressRow);
    moveTo(20, 6);
    ASSERT_TRUE(IsTracking()) << c.name;
    input_.push(c.finish);
    pump();
    EXPECT_FALSE(IsTracking()) << c.name;
    EXPECT_EQ(rectOf(doc_), c.expected) << c.name;
    EXPECT_EQ(openPulldown() != nullptr, c.systemMenu) << c.name;
    // The screen can match the first picture just where the window is back in its place and no
    // system menu covers it.
    if (c.expected == (TextRect{4, 3, 19, 8}) && !c.systemMenu) {
      EXPECT_EQ(rows(0, 15, true), before) << c.name;
    }
    // The button is still down as far as the poll knows: it repeats.
    clock_.advanceTicks(5);
    // After a finished move, cell (20, 6) lies on the document's new title row, where a press
    // taken as fresh would begin another drag.
    pump();
    EXPECT_FALSE(IsTracking()) << c.name;
    release(20, 6);
    EXPECT_FALSE(IsTracking()) << c.name;
    EXPECT_EQ(rectOf(doc_), c.expected) << c.name;
    // Closes the menu left by the Alt+Space cases, so that it does not take the next case's press.
    if (openPulldown()) keys({kKeyEsc});
    // The right button was pressed by the script and must be let go, or the next case would start
    // with it down.
    if (c.finish.change == MouseChange::kRightDown) {
      input_.push(InputEvent::mouseEvent(20, 6, 0, MouseChange::kRightUp));
      pump();
    }
    EXPECT_EQ(MouseGrab().holder, nullptr) << c.name;
    EXPECT_EQ(KeyboardGrab().holder, nullptr) << c.name;
    EXPECT_EQ(ActiveWindow(), doc_) << c.name;
    // EV_MOVE takes the new top-left corner and EV_SIZE the new bottom-right one, not a width and
    // height, so the pair restores {4, 3, 19, 8}.
    SendEvent(doc_, EV_MOVE, 4, 3);
    SendEvent(doc_, EV_SIZE, 19, 8);
  }
}

TEST_F(WindowManagerTest, EscapeDuringKeyboardMoveLeavesTheWindowAndTheScreen) {
  std::string before = rows(0, 15);
  keys({kKeySpace}, kShiftAlt);
  letter('m');
  keys({kKeyRight});
  keys({kKeyDown});
  // Each arrow shifts the outline one cell, so Right and Down take it from (4, 3) to (5, 4) at
  // unchanged size.
  EXPECT_EQ(TrackerRect(), (TextRect{5, 4, 20, 9}));
  keys({kKeyEsc});
  EXPECT_FALSE(IsTracking());
  EXPECT_EQ(rectOf(doc_), (TextRect{4, 3, 19, 8}));
  EXPECT_EQ(rows(0, 15), before);
}

// The expected ids are in menu order, because the loop collects them item by item. Control Panel
// is in none of the lists, as the window is a document and not the frame.
TEST_F(WindowManagerTest, SystemMenuEnablesWhatTheWindowStateAllows) {
  struct Case {
    const char* name;
    int event;  // brings the document into the state
    std::vector<int> enabled;
  };
  const Case cases[] = {
      {"normal",
       EV_RESTORE,
       {kCommandMove, kCommandSize, kCommandMinimize, kCommandMaximize, kCommandClose}},
      {"maximized", EV_MAXIMIZE, {kCommandRestore, kCommandMinimize, kCommandClose}},
      {"minimized", EV_MINIMIZE, {kCommandRestore, kCommandMove, kCommandClose}},
  };
  for (const Case& c : cases) {
    SendEvent(doc_, c.event);
    TextWindow* menu = OpenSystemMenu(doc_);
    std::vector<int> enabled;
    for (std::uint16_t i = 0; i < SystemMenu()->count; ++i) {
      const MenuItem& item = SystemMenu()->items[i];
      // Separators are left out by their text: they are not disabled and would otherwise add their
      // id of 0.
      if (item.text[0] != kMenuSeparator && !(item.flags & kMenuItemDisabled)) {
        enabled.push_back(item.commandId);
      }
    }
    EXPECT_EQ(enabled, c.enabled) << c.name;
    // The menu closes before the document is restored, so the next case opens a new one and
    // enables its items afresh.
    SendEvent(menu, EV_CLOSE);
    SendEvent(doc_, EV_RESTORE);
  }
}

// The document reaches column 46 and row 14, so a menu placed just inside its corner would run off
// the screen. The dump also shows that separators join the frame on both sides.
TEST_F(WindowManagerTest, SystemMenuOfAWindowAtTheBottomRightOpensOnTheScreen) {
  TextWindow* corner = document("Corner", 31, 9);
  TextWindow* menu = OpenSystemMenu(corner);
  EXPECT_EQ(rectOf(menu), (TextRect{29, 3, 46, 13}));
  EXPECT_EQ(dump(29, 3, 46, 13),
            "┌────────────────┐\n"
            "│ Restore        │\n"
            "│ Move           │\n"
            "│ Size           │\n"
            "│ Minimize       │\n"
            "│ Maximize       │\n"
            "├────────────────┤\n"
            "│ Control Panel  │\n"
            "├────────────────┤\n"
            "│ Close          │\n"
            "└────────────────┘\n");
  keys({kKeyEsc});
  EXPECT_EQ(openPulldown(), nullptr);
}

TEST_F(WindowManagerTest, TitleButtonsMinimizeMaximizeAndRestore) {
  TextRect normal = rectOf(doc_);
  // With right at 19 the minimize button is in column 17 and the maximize button in column 18. The
  // argument is worked out before the click, so press and release hit the same cell even though
  // the window moves between them.
  click(doc_->right - 2, doc_->top);  // ↓
  EXPECT_EQ(doc_->state, kStateMinimized);
  // The icon is 10 wide and 3 high and leaves one column and one row free at the screen's edge.
  EXPECT_EQ(rectOf(doc_), (TextRect{37, 12, 46, 14}));
  EXPECT_EQ(rows(11, 15),
            "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░\n"
            "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░╔ ≡     ↑╗░\n"
            "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░║first li║░\n"
            "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░╚════════╝░\n"
            "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░\n");
  EXPECT_EQ(rows(3, 8).find("Doc"), std::string::npos);
  click(doc_->right - 1, doc_->top);  // ↑ of the icon restores
  EXPECT_EQ(doc_->state, kStateNormal);
  EXPECT_EQ(rectOf(doc_), normal);
  // Minimizing must not leave lasting changes in the style, so the restored document has its full
  // set of bits again.
  EXPECT_EQ(doc_->style, kDocStyle | TS_TITLE);

  click(doc_->right - 1, doc_->top);  // ↑ maximizes
  EXPECT_EQ(doc_->state, kStateMaximized);
  EXPECT_EQ(rectOf(doc_), (TextRect{0, 1, 47, 15}));
  EXPECT_EQ(rows(1, 2),
            "╔ ≡                   Doc                    ↓↕╗\n"
            "║first line                                    ║\n");
  click(doc_->right - 1, doc_->top);  // ↕ restores
  EXPECT_EQ(rectOf(doc_), normal);

  // Minimized from maximized, it is the same icon; restoring it maximizes.
  SendEvent(doc_, EV_MAXIMIZE);
  SendEvent(doc_, EV_MINIMIZE);
  EXPECT_EQ(rectOf(doc_), (TextRect{37, 12, 46, 14}));
  // The first restore returns to the maximized state the icon came from; a second one is needed to
  // reach the normal rectangle.
  SendEvent(doc_, EV_RESTORE);
  EXPECT_EQ(doc_->state, kStateMaximized);
  EXPECT_EQ(rectOf(doc_), (TextRect{0, 1, 47, 15}));
  SendEvent(doc_, EV_RESTORE);
  EXPECT_EQ(rectOf(doc_), normal);
}

// Placed where its maximize button and the maximized window's restore
// button share a cell, a held button would toggle at every repeat.
TEST_F(WindowManagerTest, AHeldTitleButtonActsOnce) {
  // With left at 32 and top at 1, right is 47, the same right edge and top row as when maximized,
  // so both buttons fall on cell (46, 1).
  SendEvent(doc_, EV_MOVE, 48 - doc_->width, 1);
  ASSERT_EQ(rectOf(doc_).right, 47);
  press(doc_->right - 1, doc_->top);  // ↑ maximizes
  for (int i = 0; i < 3; ++i) {
    // Five ticks are enough for the held button to come again as a press.
    clock_.advanceTicks(5);
    pump();
    EXPECT_EQ(doc_->state, kStateMaximized) << "after repeat " << i;
  }
  release(doc_->right - 1, doc_->top);
  EXPECT_EQ(doc_->state, kStateMaximized);
}

// A window sent past the right or bottom edge of the 48 x 16 screen is
// pulled back with one column or row to spare; one with a shadow is never
// sized onto the last column or row.
TEST_F(WindowManagerTest, MoveAndSizeKeepToTheScreen) {
  struct Case {
    const char* name;
    int event;
    int a, b;
    bool shadow;
    TextRect expected;
  };
  const Case cases[] = {
      {"move in range", EV_MOVE, 32, 10, false, {32, 10, 47, 15}},
      {"move past the right", EV_MOVE, 40, 3, false, {31, 3, 46, 8}},
      {"move past the bottom", EV_MOVE, 4, 12, false, {4, 9, 19, 14}},
      {"size to the last cell", EV_SIZE, 47, 15, false, {4, 3, 47, 15}},
      {"size with a shadow", EV_SIZE, 47, 15, true, {4, 3, 46, 14}},
      {"size with a shadow short of the edge", EV_SIZE, 30, 12, true, {4, 3, 30, 12}},
  };
  for (const Case& c : cases) {
    // Starts from {4, 3, 19, 8} again, since the case before has moved or sized the document.
    SendEvent(doc_, EV_MOVE, 4, 3);
    SendEvent(doc_, EV_SIZE, 19, 8);
    doc_->style =
        static_cast<std::uint16_t>(c.shadow ? doc_->style | TS_SHADOW : doc_->style & ~TS_SHADOW);
    // The window is 16 wide, so a move to column 40 would end at 55; it is pulled back to left 31
    // and right 46. A move to row 12 would end at 17 and comes back to top 9 and bottom 14.
    SendEvent(doc_, c.event, c.a, c.b);
    EXPECT_EQ(rectOf(doc_), c.expected) << c.name;
    // A normal window's restore rectangle must follow the corrected position, not the one asked
    // for.
    EXPECT_EQ(doc_->restore, c.expected) << c.name;
  }
}

// Sizing the frame to end at (39, 11) makes the maximized document fill it again, while the other,
// a normal window that still fits, stays where it is.
TEST_F(WindowManagerTest, MaximizedChildFollowsItsParentsSize) {
  SendEvent(doc_, EV_MAXIMIZE);
  TextWindow* other = document("Other", 20, 6);
  SendEvent(frame_, EV_SIZE, 39, 11);
  EXPECT_EQ(rectOf(doc_), (TextRect{0, 1, 39, 11}));
  EXPECT_EQ(rectOf(other), (TextRect{20, 6, 35, 11}));
  // Restored, it returns to where it was before the maximize.
  SendEvent(doc_, EV_RESTORE);
  EXPECT_EQ(rectOf(doc_), (TextRect{4, 3, 19, 8}));
}

// Icons are 10 wide, so starting from left 37 the slots in a row begin at 37, 27, 17 and 7. The
// next row is one icon height up, at row 9.
TEST_F(WindowManagerTest, MinimizedWindowsTakeTheSlotsFromTheRight) {
  TextWindow* second = document("Two", 10, 4);
  TextWindow* third = document("Three", 12, 5);
  for (TextWindow* w : {doc_, second, third}) SendEvent(w, EV_MINIMIZE);
  EXPECT_EQ(rectOf(doc_).left, 37);
  EXPECT_EQ(rectOf(second).left, 27);
  EXPECT_EQ(rectOf(third).left, 17);
  for (TextWindow* w : {doc_, second, third}) EXPECT_EQ(w->top, 12);
  // A freed slot is taken again first.
  SendEvent(second, EV_RESTORE);
  // Restoring the second window frees the slot at 27, and it is offered before the unused one at
  // 7.
  EXPECT_EQ(IconSlot(second).column, 27);
  SendEvent(second, EV_MINIMIZE);
  // A full row goes on in the row above, from the right again.
  TextWindow* fourth = document("Four", 6, 4);
  TextWindow* fifth = document("Five", 8, 4);
  // The fourth icon takes the last slot of the bottom row, so the fifth has to start a new one.
  for (TextWindow* w : {fourth, fifth}) SendEvent(w, EV_MINIMIZE);
  EXPECT_EQ(rectOf(fourth), (TextRect{7, 12, 16, 14}));
  EXPECT_EQ(rectOf(fifth), (TextRect{37, 9, 46, 11}));
}

TEST_F(WindowManagerTest, MaximizedWindowWithAShadowKeepsOffTheLastColumnAndRow) {
  // Turned on before the window is created, so that it gets the shadow style from the start.
  scheme_.setShadows(true);
  TextWindow* shadowed = document("Shade", 6, 4);
  ASSERT_TRUE(shadowed->style & TS_SHADOW);
  SendEvent(shadowed, EV_MAXIMIZE);
  EXPECT_EQ(rectOf(shadowed), (TextRect{0, 1, 46, 14}));
  SendEvent(shadowed, EV_MINIMIZE);
  EXPECT_EQ(shadowed->width, 10);
  EXPECT_EQ(shadowed->height, 3);
  // An icon has no shadow; the bit must come back when the window returns to normal.
  EXPECT_FALSE(shadowed->style & TS_SHADOW);
  SendEvent(shadowed, EV_RESTORE);
  // Two restores: from icon to maximized, then from maximized to normal.
  SendEvent(shadowed, EV_RESTORE);
  EXPECT_EQ(rectOf(shadowed), (TextRect{6, 4, 21, 9}));
  EXPECT_TRUE(shadowed->style & TS_SHADOW);
}

TEST_F(WindowManagerTest, DoubleClickOnTheSystemBoxCloses) {
  TextWindow* other = document("Other", 20, 6);
  (void)other;
  press(22, 6);  // opens the system menu
  ASSERT_NE(openPulldown(), nullptr);
  // Pushed directly instead of through release, which advances the clock by 10 ticks and would
  // keep the second press from counting as a double click.
  input_.push(InputEvent::mouseEvent(22, 6, 0, MouseChange::kLeftUp));
  input_.push(InputEvent::mouseEvent(22, 6, kMouseLeft, MouseChange::kLeftDown));
  input_.push(InputEvent::mouseEvent(22, 6, 0, MouseChange::kLeftUp));
  pump();
  EXPECT_EQ(openPulldown(), nullptr);
  // The double click reached the open menu first, which passed it to its owner, so the owner is
  // closed and the first document is the last child again.
  EXPECT_EQ(LastChild(frame_), doc_);
  EXPECT_EQ(ActiveWindow(), doc_);
}

// Closing leaves the document and its frame; the focus must settle on the document.
TEST_F(WindowManagerTest, CtrlF4ClosesAndActivatesTheNextWindow) {
  TextWindow* other = document("Other", 20, 6);
  ASSERT_EQ(ActiveWindow(), other);
  keys({kKeyCtrlF4});
  EXPECT_EQ(LastChild(frame_), doc_);
  EXPECT_EQ(ActiveWindow(), doc_);
}

// A window's children travel with it and draw themselves anew, so hiding
// one later puts back its parent's cells, not what lay under its old place.
TEST_F(WindowManagerTest, MovedChildRestoresItsParentWhenHidden) {
  // Screen coordinates: on the document's second line, after "seco".
  TextWindow* note = CreateTextWindow(CLASS_TEXT, nullptr, 9, 5, 1, 4, nullptr, doc_, nullptr,
                                      TS_VISIBLE, nullptr);
  SendEvent(note, EV_ADD_TEXT, reinterpret_cast<EventArg>("NOTE"));
  SendEvent(note, EV_DRAW);
  ASSERT_EQ(rows(5, 5), "░░░░║secoNOTE      ║░░░░░░░░░░░░░░░░░░░░░░░░░░░░\n");
  // The document moves by 16 columns and 4 rows, which takes the note from (9, 5) to (25, 9),
  // still right after "seco".
  SendEvent(doc_, EV_MOVE, 20, 7);
  EXPECT_EQ(rows(8, 9),
            "░░░░░░░░░░░░░░░░░░░░║first line    ║░░░░░░░░░░░░\n"
            "░░░░░░░░░░░░░░░░░░░░║secoNOTE      ║░░░░░░░░░░░░\n");
  SendEvent(note, EV_HIDE);
  // The letters "nd" come from the document's own text, because a saved copy of the cells would
  // date from the old place.
  EXPECT_EQ(rows(9, 9), "░░░░░░░░░░░░░░░░░░░░║second        ║░░░░░░░░░░░░\n");
  EXPECT_EQ(rows(5, 5), "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░\n");
}

// The document is active when the key is pressed, yet the menu must belong to the frame, which is
// why Control Panel is enabled.
TEST_F(WindowManagerTest, FrameKeyAltMinusOpensTheFramesSystemMenu) {
  MenuObject* top = menu();
  CreateMenuBar(frame_, top);
  keys({kKeyAltMinus}, kShiftAlt);
  ASSERT_NE(openPulldown(), nullptr);
  EXPECT_EQ(openPulldown()->parent, frame_);
  const MenuItem* panel = FindMenuItem(SystemMenu(), kCommandControlPanel);
  EXPECT_FALSE(panel->flags & kMenuItemDisabled);
  keys({kKeyEsc});
}

// At namespace scope because the opener is a plain function pointer and cannot carry a counter
// with it.
int panelsOpened = 0;
void countPanel() { ++panelsOpened; }

// The opener is the program's; each case sets it and clears it again.
class ControlPanelCommandTest : public WindowManagerTest {
 protected:
  ControlPanelCommandTest() {
    // The counter outlives a single test, so it starts from 0 for each.
    panelsOpened = 0;
    SetControlPanelOpener(countPanel);
  }
  ~ControlPanelCommandTest() override { SetControlPanelOpener(nullptr); }
};

TEST_F(ControlPanelCommandTest, ChoosingTheItemOnTheFrameRunsTheOpenerOnceAfterTheMenuCloses) {
  CreateMenuBar(frame_, menu());
  keys({kKeyAltMinus}, kShiftAlt);
  ASSERT_NE(openPulldown(), nullptr);
  // The hot letter of "Control &Panel"; its command is posted as the menu closes and has run by
  // the time the helper returns.
  letter('p');
  EXPECT_EQ(panelsOpened, 1);
  EXPECT_EQ(openPulldown(), nullptr);
}

// The commands carry 0 as a program's own would, which passes the index check, so the window's
// class alone decides.
TEST_F(ControlPanelCommandTest, OnlyTheFrameOpensThePanel) {
  SendEvent(doc_, EV_COMMAND, kCommandControlPanel, 0);
  EXPECT_EQ(panelsOpened, 0);
  SendEvent(frame_, EV_COMMAND, kCommandControlPanel, 0);
  EXPECT_EQ(panelsOpened, 1);
}

TEST_F(ControlPanelCommandTest, WithoutAnOpenerTheCommandIsHandledAndDoesNothing) {
  SetControlPanelOpener(nullptr);
  // Status 0 shows that the command was consumed even though there was nothing to run.
  EXPECT_EQ(StatusOf(SendEvent(frame_, EV_COMMAND, kCommandControlPanel, 0)), 0);
  EXPECT_EQ(panelsOpened, 0);
}

// Control identifiers 0-5 collide with the system commands; a control's
// focus notification to its dialog must not start a move or a size.
TEST_F(WindowManagerTest, ControlNotificationsAreNoSystemCommands) {
  // The two edit fields carry the ids of the Size and Move commands, so a notification judged by
  // its id alone would start tracking.
  DialogDescription* d = CreateDialogDescription("Box", 10, 3, 6, 24);
  AddDialogItem(d, CLASS_EDIT, 1, 0, 10, 1, "text", kCommandSize, 0);
  AddDialogItem(d, CLASS_EDIT, 1, 2, 10, 1, "more", kCommandMove, 0);
  TextWindow* dialog = RunDialog(frame_, d, 0, nullptr, nullptr);
  // Tab moves the focus between the fields, which makes them notify the dialog.
  keys({kKeyTab});
  EXPECT_FALSE(IsTracking());
  EXPECT_EQ(rows(3, 3), "░░░░┌ ≡   ┌ ≡       Box          ┐░░░░░░░░░░░░░░\n");
  // The system menu's own Size item still sizes the dialog.
  SendEvent(dialog, EV_COMMAND, kCommandSize, 2);
  EXPECT_TRUE(IsTracking());
  keys({kKeyEsc});
  SendEvent(dialog, EV_CLOSE, 1);
  // Freed after the dialog that was made from it has closed.
  DestroyDialogDescription(d);
}

}  // namespace
}  // namespace zt
