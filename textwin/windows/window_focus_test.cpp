#include "textwin/windows/window_focus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "textwin/input/keys.h"
#include "textwin/windows/window_drawing.h"
#include "textwin/windows/window_lists.h"
#include "textwin/windows/window_test_fixture.h"

namespace zt {
namespace {

using testing::SeenEvent;
using testing::WindowTest;

std::vector<std::string> stackTitles() {
  std::vector<std::string> titles;
  for (TextWindow* w = StackBottom(); w; w = w->zNext) titles.push_back(w->title ? w->title : "?");
  return titles;
}

// A frame with three overlapping documents A, B and C, activated in that
// order, so C is the newest and on top.
class DesktopTest : public WindowTest {
 protected:
  // Each document is 12 columns wide and 6 rows high: A covers columns 2 to 13 and rows 2 to 7, B
  // 6 to 17 and 4 to 9, C 10 to 21 and 6 to 11. Each pair overlaps, A and C only in columns 10 to
  // 13 of rows 6 and 7.
  DesktopTest() {
    frame_ = recorded(CLASS_FRAME, "F", 0, 0, -1, -1, nullptr, 0);
    a_ = recorded(CLASS_DOCUMENT, "A", 2, 2, 6, 12, frame_, kDocStyle);
    b_ = recorded(CLASS_DOCUMENT, "B", 6, 4, 6, 12, frame_, kDocStyle);
    c_ = recorded(CLASS_DOCUMENT, "C", 10, 6, 6, 12, frame_, kDocStyle);
    for (TextWindow* w : {a_, b_, c_}) SendEvent(w, EV_ACTIVATE, 1);
    // Throws away the events of the set-up, so a test sees only what it causes itself.
    takeSeen();
  }

  static constexpr std::uint16_t kDocStyle = TS_VISIBLE | TS_BORDER;

  // The hide, show and paint events the documents saw, as "hide C" etc.
  std::vector<std::string> restacking() {
    std::vector<std::string> steps;
    for (const SeenEvent& e : takeSeen()) {
      const char* name = e.event == EV_HIDE    ? "hide "
                         : e.event == EV_SHOW  ? "show "
                         : e.event == EV_PAINT ? "paint "
                                               : nullptr;
      if (name && e.window != "F") steps.push_back(name + e.window);
    }
    return steps;
  }

  // Dispatches until no input waits and then once more, so an effect that trails the last input by
  // one dispatch is seen too.
  void click(int column, int row) {
    input_.pushClick(column, row);
    while (input_.waiting() > 0) DispatchEvents();
    DispatchEvents();
  }

  TextWindow* frame_;
  TextWindow* a_;
  TextWindow* b_;
  TextWindow* c_;
};

TEST_F(DesktopTest, ActivatingAnOverlappedDocumentRestacksTheNewerOnes) {
  // Both B and C carry later stamps than A and overlap it, so the collection holds C, then B.
  SendEvent(a_, EV_ACTIVATE, 1);
  EXPECT_EQ(restacking(),
            (std::vector<std::string>{"hide C", "hide B", "hide A", "show B", "paint B", "show C",
                                      "paint C", "show A", "paint A"}));
  EXPECT_EQ(ActiveWindow(), a_);
  // Raising stops below the frame, so F stays at the bottom and only A moves.
  EXPECT_EQ(stackTitles(), (std::vector<std::string>{"F", "B", "C", "A"}));
  EXPECT_EQ(dump(2, 2, 21, 11),
            "╔    A     ╗░░░░░░░░\n"
            "║          ║░░░░░░░░\n"
            "║          ║   ┐░░░░\n"
            "║          ║   │░░░░\n"
            "║          ║ C     ┐\n"
            "╚══════════╝       │\n"
            "░░░░│   │          │\n"
            "░░░░└───│          │\n"
            "░░░░░░░░│          │\n"
            "░░░░░░░░└──────────┘\n");
  // Hiding everything in reverse order gives back the bare desktop.
  for (TextWindow* w : {a_, c_, b_}) SendEvent(w, EV_HIDE);
  std::string desktop;
  for (int row = 0; row < 10; ++row) {
    for (int column = 0; column < 20; ++column) desktop += "░";
    desktop += "\n";
  }
  EXPECT_EQ(dump(2, 2, 21, 11), desktop);
}

TEST_F(DesktopTest, OnlyNewerOverlappingDocumentsAreRestacked) {
  // Covers columns 40 to 51, clear of the other three, which end at column 21.
  TextWindow* apart = recorded(CLASS_DOCUMENT, "D", 40, 2, 6, 12, frame_, kDocStyle);
  takeSeen();
  SendEvent(apart, EV_ACTIVATE, 1);
  EXPECT_EQ(restacking(), std::vector<std::string>{});  // newest of all: its frame is redrawn
  SendEvent(b_, EV_ACTIVATE, 1);
  // A is older and D does not overlap.
  EXPECT_EQ(restacking(), (std::vector<std::string>{"hide C", "hide B", "show C", "paint C",
                                                    "show B", "paint B"}));
  // Only B has moved: taking C off the screen and putting it back leaves the stacking list alone.
  EXPECT_EQ(stackTitles(), (std::vector<std::string>{"F", "A", "C", "D", "B"}));
}

TEST_F(DesktopTest, AltF6CyclesThroughTheDocumentsPassingOverTheFrame) {
  // C is active and on top at the start. The step above it wraps to F, whose parent is null and
  // not the frame, so F is passed over and A is chosen. A then rises, the list becomes F, B, C, A,
  // and the next key finds B in the same way.
  std::vector<std::string> active;
  for (int i = 0; i < 4; ++i) {
    input_.pushKey(kKeyAltF6, kShiftAlt);
    DispatchEvents();
    active.push_back(ActiveWindow()->title);
  }
  EXPECT_EQ(active, (std::vector<std::string>{"A", "B", "C", "A"}));
}

TEST_F(DesktopTest, FrameIgnoresKeysWhileAMoveOrSizeIsTracked) {
  SetTrackingInProgress(true);
  input_.pushKey(kKeyAltF6, kShiftAlt);
  input_.pushKey(kKeyAltF4, kShiftAlt);
  DispatchEvents();
  DispatchEvents();
  // The flag is shared by all windows and not held by any of them, so it is cleared before the
  // checks and not left on for a later test.
  SetTrackingInProgress(false);
  EXPECT_EQ(ActiveWindow(), c_);
  // The frame is still in the creation list, so the closing key had no effect either.
  EXPECT_EQ(FirstCreated(), frame_);
}

TEST_F(DesktopTest, ClickActivatesTheWindowSeenUnderThePointer) {
  click(3, 3);
  EXPECT_EQ(ActiveWindow(), a_);
  EXPECT_EQ(stackTitles().back(), "A");
  // The desktop: the frame hands the focus back to the document that had
  // it, so the keys still reach one.
  click(50, 20);
  EXPECT_EQ(ActiveWindow(), a_);
  EXPECT_EQ(stackTitles().back(), "A");
  // B is older than A by creation but A is on top where they overlap.
  click(7, 5);
  EXPECT_EQ(ActiveWindow(), a_);
  click(16, 9);  // B and C overlap here, C on top
  EXPECT_EQ(ActiveWindow(), c_);
}

TEST_F(DesktopTest, TheFrameTakesTheFocusOnlyWithNoDocumentShown) {
  SendEvent(frame_, EV_ACTIVATE, 1);
  EXPECT_EQ(ActiveWindow(), c_);
  SendEvent(b_, EV_ACTIVATE, 1);
  SendEvent(frame_, EV_ACTIVATE, 1);
  EXPECT_EQ(ActiveWindow(), b_);
  // A menu bar below the closing window is passed over, to the frame.
  TextWindow* bar = recorded(CLASS_MENU_BAR, nullptr, 0, 1, 1, 80, frame_, TS_VISIBLE);
  for (TextWindow* w : {a_, b_}) SendEvent(w, EV_CLOSE);
  SendEvent(c_, EV_ACTIVATE, 1);
  MoveToTop(bar);
  MoveToTop(c_);
  SendEvent(c_, EV_CLOSE);
  EXPECT_EQ(ActiveWindow(), frame_);
}

TEST_F(DesktopTest, AltF4ClosesTheFrameWithItsDocuments) {
  input_.pushKey(kKeyAltF4, kShiftAlt);
  DispatchEvents();
  EXPECT_EQ(FirstCreated(), nullptr);
  std::vector<std::string> closes;
  for (const SeenEvent& e : takeSeen()) {
    if (e.event == EV_CLOSE) closes.push_back(e.window);
  }
  // The log takes an event when it arrives, so F comes before the documents that are closed while
  // its own close is still running.
  EXPECT_EQ(closes, (std::vector<std::string>{"F", "C", "B", "A"}));
}

TEST_F(DesktopTest, RedrawAllRepaintsInNewColoursAndKeepsHiddenWindowsHidden) {
  // Made without TS_VISIBLE, so the redraw must leave it out although it is in the stacking list
  // above C.
  TextWindow* hidden = recorded(CLASS_DOCUMENT, "H", 40, 10, 4, 10, frame_, TS_BORDER);
  scheme_.setColour(CLASS_FRAME, 2, 4);  // desktop background red
  RedrawAll();
  EXPECT_EQ(IsShown(hidden), 0);
  // These cells belong to H's rectangle; seeing the desktop in the new colour shows that H was not
  // drawn.
  EXPECT_EQ(dump(40, 10, 41, 10, true), "{74}░░\n");
  EXPECT_EQ(dump(2, 2, 3, 2, true), "{f0}┌{03} \n");
  EXPECT_EQ(stackTitles(), (std::vector<std::string>{"F", "A", "B", "C", "H"}));
  // Everything shown took a fresh copy of what lies under it.
  SendEvent(c_, EV_HIDE);
  // Column 21, row 11 is C's bottom right corner. Hiding C brings back the desktop in the new
  // colour, which a copy taken before the change could not hold.
  EXPECT_EQ(dump(21, 11, 21, 11, true), "{74}░\n");
}

TEST_F(DesktopTest, RedrawAllPaintsInStackingOrderAcrossFamilies) {
  // A top-level window over the documents, and a document above that.
  recorded(CLASS_BASE, "D", 16, 8, 5, 12, nullptr, TS_VISIBLE | TS_BORDER);
  recorded(CLASS_DOCUMENT, "E", 20, 10, 5, 12, frame_, kDocStyle);
  // D has no parent and lies between documents of the same frame. If showing the frame drew all
  // its children at once, E would be drawn before D and end up under it.
  ASSERT_EQ(stackTitles(), (std::vector<std::string>{"F", "A", "B", "C", "D", "E"}));
  std::string before = dump(0, 0, 34, 16, true);
  RedrawAll();
  EXPECT_EQ(dump(0, 0, 34, 16, true), before);
  // Here the same picture must come from a cleared screen, with the old copies dropped and no
  // window hidden first.
  RedrawLostScreen();
  EXPECT_EQ(dump(0, 0, 34, 16, true), before);
}

class RaiseTest : public WindowTest {};

TEST_F(RaiseTest, RaisesTheParentsFamilyAndEndsAboveTheParent) {
  TextWindow* dialog = recorded(CLASS_BASE, "D", 10, 5, 10, 30, nullptr, TS_BORDER);
  TextWindow* one = recorded(CLASS_BASE, "one", 11, 6, 2, 5, dialog, 0);
  recorded(CLASS_BASE, "two", 11, 9, 2, 5, dialog, 0);
  recorded(CLASS_BASE, "inner", 11, 6, 1, 1, one, 0);
  recorded(CLASS_BASE, "X", 0, 0, 3, 3, nullptr, 0);
  // The parent's pass moves "two" and then D, leaving out "one"; after that "inner" and "one"
  // follow. X is not touched and so sinks to the bottom.
  RaiseWindow(one);
  EXPECT_EQ(stackTitles(), (std::vector<std::string>{"X", "two", "D", "inner", "one"}));
}

TEST_F(RaiseTest, ActivateNextPrefersWindowsWithTheSameParent) {
  TextWindow* p = recorded(CLASS_BASE, "P", 0, 0, 10, 30, nullptr, TS_VISIBLE);
  TextWindow* first = recorded(CLASS_BASE, "first", 1, 1, 2, 5, p, TS_VISIBLE);
  recorded(CLASS_BASE, "loner", 40, 1, 2, 5, nullptr, TS_VISIBLE);
  TextWindow* second = recorded(CLASS_BASE, "second", 1, 5, 2, 5, p, TS_VISIBLE);
  SendEvent(first, EV_ACTIVATE, 1);
  // Activating "first" has left the list as loner, second, P, first. The walk wraps from the top
  // to "loner", passes it because its parent is null, and stops at "second".
  ActivateNext(first);
  EXPECT_EQ(ActiveWindow(), second);
  ActivateNext(second);
  EXPECT_EQ(ActiveWindow(), first);
  // Only the active window moves the focus on.
  ActivateNext(second);
  EXPECT_EQ(ActiveWindow(), first);
}

}  // namespace
}  // namespace zt
