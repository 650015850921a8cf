/*
 * Checks how events travel from the input source and the post ring to text windows: which window
 * receives an event, when a grab redirects it, how a press without its release ends, and what
 * closing or shutting down leaves behind. Test windows record what they see. A test drops the
 * earlier record with takeSeen, sends or posts events or pushes input, runs DispatchEvents where
 * something is queued, and then reads the record again. Focus, grabs, rings and cursor belong to
 * the window system rather than to one window, so the order of steps inside a test matters.
 */
#include "textwin/windows/event_dispatch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testing/temp_dir.h"
#include "testing/test_scopes.h"
#include "textwin/input/keys.h"
#include "textwin/windows/window_lists.h"
#include "textwin/windows/window_test_fixture.h"

namespace zt {
namespace {

using testing::SeenEvent;
using testing::WindowTest;

class DispatchTest : public WindowTest {
 protected:
  // Names of the windows that saw `event`, in order.
  std::vector<std::string> receivers(int event) {
    // takeSeen empties the record, so a second call returns only what arrived since the first, and
    // events of other kinds are dropped along with it.
    std::vector<std::string> names;
    for (const SeenEvent& e : takeSeen()) {
      if (e.event == event) names.push_back(e.window);
    }
    return names;
  }

  // A recorded top-level window where its place does not matter.
  TextWindow* tiny(const char* title, std::uint16_t style = TS_VISIBLE) {
    return recorded(CLASS_BASE, title, 0, 0, 2, 2, nullptr, style);
  }

  // An empty source does not mean that everything was dispatched: the poll can hold a button
  // change it read ahead, and it queues one key at a time. The pass after the loop picks up such a
  // leftover.
  void dispatchAll() {
    while (input_.waiting() > 0) DispatchEvents();
    DispatchEvents();
  }
};

// One row of the delivery table: the state the window is put in, the event sent to it, and whether
// its procedure should see that event.
struct DeliveryCase {
  const char* name;
  int event;
  bool shown;
  bool keyboardGrab;
  bool mouseGrab;
  bool delivered;
};

class DeliveryTest : public DispatchTest, public ::testing::WithParamInterface<DeliveryCase> {};

// A window that may not take an event is passed over before its procedure runs, and the sender
// gets 1. For a delivered event the result is up to the procedure, so it is not checked.
TEST_P(DeliveryTest, SkipsWindowsThatCannotTakeTheEvent) {
  const DeliveryCase& c = GetParam();
  TextWindow* w = recorded(CLASS_BASE, "w", 1, 1, 3, 8, nullptr, c.shown ? TS_VISIBLE : 0);
  if (c.keyboardGrab) SendEvent(w, EV_GRAB_KEYBOARD);
  if (c.mouseGrab) SendEvent(w, EV_GRAB_MOUSE);
  // Creating the window and grabbing leave records of their own, and a draw among them would be
  // counted with the event under test.
  takeSeen();
  EventResult result = SendEvent(w, c.event, 0, 0);
  EXPECT_EQ(receivers(c.event).size(), c.delivered ? 1u : 0u);
  if (!c.delivered) {
    EXPECT_EQ(result, 1);
  }
}

// Being hidden blocks drawing, keys and buttons, while a move or a command still gets through. A
// grab opens only its own kind of event: the mouse grab does not let a key in, and UpHidden holds
// the keyboard, which does not let the button release in.
INSTANTIATE_TEST_SUITE_P(
    Rules, DeliveryTest,
    ::testing::Values(DeliveryCase{"DrawShown", EV_DRAW, true, false, false, true},
                      DeliveryCase{"DrawHidden", EV_DRAW, false, false, false, false},
                      DeliveryCase{"FrameHidden", EV_DRAW_FRAME, false, false, false, false},
                      DeliveryCase{"KeyHidden", EV_KEY, false, false, false, false},
                      DeliveryCase{"KeyHiddenGrabbing", EV_KEY, false, true, false, true},
                      DeliveryCase{"KeyHiddenMouseGrab", EV_KEY, false, false, true, false},
                      DeliveryCase{"ClickHidden", EV_LBUTTON_DOWN, false, false, false, false},
                      DeliveryCase{"ClickHiddenGrabbing", EV_LBUTTON_DOWN, false, false, true,
                                   true},
                      DeliveryCase{"UpHidden", EV_LBUTTON_UP, false, true, false, false},
                      DeliveryCase{"RightHidden", EV_RBUTTON, false, false, false, false},
                      DeliveryCase{"DoubleHidden", EV_LBUTTON_DBLCLK, false, false, false, false},
                      DeliveryCase{"MoveHidden", EV_MOUSE_MOVE, false, false, false, true},
                      DeliveryCase{"CommandHidden", EV_COMMAND, false, false, false, true}),
    [](const ::testing::TestParamInfo<DeliveryCase>& test) {
      return std::string(test.param.name);
    });

// Returning 0 without calling the class procedure marks the keyboard grab as handled; other
// events, the mouse grab among them, take the normal way.
EventResult refuseGrabs(TextWindow* window, int event, EventArg a, EventArg b) {
  if (event == EV_GRAB_KEYBOARD) return 0;
  return CallClassProcedure(window->windowClass, window, event, a, b);
}

// The system action of a grab comes after the window's procedure, and a result of 0 from there
// stops it. So the keyboard stays free, while the mouse grab takes effect.
TEST_F(DispatchTest, HandledEventsSkipTheSystemAction) {
  TextWindow* w = CreateTextWindow(CLASS_BASE, nullptr, 0, 0, 2, 2, nullptr, nullptr, refuseGrabs,
                                   TS_VISIBLE, nullptr);
  SendEvent(w, EV_GRAB_KEYBOARD, 1);
  EXPECT_EQ(KeyboardGrab().holder, nullptr);
  SendEvent(w, EV_GRAB_MOUSE, 1);
  EXPECT_EQ(MouseGrab().holder, w);
  EXPECT_TRUE(MouseGrab().exclusive);
}

// Each holder remembers the one before it, so three grabs form the chain c, b, a. Taking b out
// must link c to a; otherwise the release by c would hand the keyboard to b, which has already let
// go.
TEST_F(DispatchTest, ReleasingInTheMiddleOfTheChainKeepsTheHolder) {
  TextWindow* a = tiny("a");
  TextWindow* b = tiny("b");
  TextWindow* c = tiny("c");
  for (TextWindow* w : {a, b, c}) SendEvent(w, EV_GRAB_KEYBOARD, 1);
  EXPECT_EQ(c->savedKeyboardGrab, b);
  EXPECT_EQ(b->savedKeyboardGrab, a);

  SendEvent(b, EV_RELEASE_KEYBOARD);
  EXPECT_EQ(KeyboardGrab().holder, c);
  // c grabbed exclusively and still holds the keyboard, yet the release by another window in the
  // chain has ended the exclusivity.
  EXPECT_FALSE(KeyboardGrab().exclusive);
  EXPECT_EQ(c->savedKeyboardGrab, a);
  EXPECT_EQ(b->savedKeyboardGrab, nullptr);

  SendEvent(c, EV_RELEASE_KEYBOARD);
  EXPECT_EQ(KeyboardGrab().holder, a);
  SendEvent(a, EV_RELEASE_KEYBOARD);
  EXPECT_EQ(KeyboardGrab().holder, nullptr);
}

// A second grab by the holder may change the exclusivity, but it must not save the holder as its
// own predecessor: the link to first would be lost, and the release would return the mouse to
// twice.
TEST_F(DispatchTest, GrabbingTwiceStillGivesTheGrabBackOnRelease) {
  TextWindow* first = tiny("first");
  TextWindow* twice = tiny("twice");
  TextWindow* outsider = tiny("outsider");
  SendEvent(first, EV_GRAB_MOUSE);
  SendEvent(twice, EV_GRAB_MOUSE, 0);
  SendEvent(twice, EV_GRAB_MOUSE, 1);
  EXPECT_TRUE(MouseGrab().exclusive);
  SendEvent(outsider, EV_RELEASE_MOUSE);  // not in the chain: nothing changes
  EXPECT_EQ(MouseGrab().holder, twice);
  SendEvent(twice, EV_RELEASE_MOUSE);
  EXPECT_EQ(MouseGrab().holder, first);
}

// The last argument of a grab can name the window that stores the previous holder; without it the
// grabbing window does so. Here the link lands in keeper, and the one in second stays empty
// although second holds the mouse.
TEST_F(DispatchTest, GrabCanKeepThePreviousHolderInAnotherWindow) {
  TextWindow* first = tiny("first");
  TextWindow* second = tiny("second");
  TextWindow* keeper = tiny("keeper", 0);
  SendEvent(first, EV_GRAB_MOUSE);
  SendEvent(second, EV_GRAB_MOUSE, 1, reinterpret_cast<EventArg>(keeper));
  EXPECT_EQ(keeper->savedMouseGrab, first);
  EXPECT_EQ(second->savedMouseGrab, nullptr);
  // A forced release by the keeper gives the grab back to the first holder.
  SendEvent(keeper, EV_RELEASE_MOUSE, 1);
  EXPECT_EQ(MouseGrab().holder, first);
}

// Naming a keeper saves the current holder even when that is the window grabbing again. The
// exception is a keeper that is itself the holder, which would otherwise be linked to itself.
TEST_F(DispatchTest, KeeperSavesTheHolderUnlessThatIsItself) {
  TextWindow* holder = tiny("holder");
  TextWindow* keeper = tiny("keeper", 0);
  TextWindow* other = tiny("other");
  // The holder grabs again, keeping the previous holder (itself) in another
  // window: that window's forced release hands the grab back to it.
  SendEvent(holder, EV_GRAB_KEYBOARD);
  SendEvent(holder, EV_GRAB_KEYBOARD, 1, reinterpret_cast<EventArg>(keeper));
  EXPECT_EQ(keeper->savedKeyboardGrab, holder);
  SendEvent(keeper, EV_RELEASE_KEYBOARD, 1);
  EXPECT_EQ(KeyboardGrab().holder, holder);

  // Another window grabs and names the holder as the keeper: the holder does
  // not save itself, so its own forced release lets the grab go.
  SendEvent(other, EV_GRAB_KEYBOARD, 0, reinterpret_cast<EventArg>(holder));
  EXPECT_EQ(holder->savedKeyboardGrab, nullptr);
  SendEvent(holder, EV_RELEASE_KEYBOARD, 1);
  // other was the last to grab, but the forced release by holder ends that grab too, and with
  // nothing saved in holder there is no window to give it back to.
  EXPECT_EQ(KeyboardGrab().holder, nullptr);
}

// A dialog holding the mouse with a control inside it, and a window beside.
class GrabRoutingTest : public DispatchTest {
 protected:
  // Positions are screen cells, followed by height and width: dialog_ covers columns 10 to 39 and
  // rows 5 to 14, control_ columns 12 to 19 of row 7, beside_ columns 50 to 59 and rows 2 to 6.
  // beside_ is made active last, so that a focus change caused by a click shows.
  GrabRoutingTest() {
    beside_ = recorded(CLASS_BASE, "beside", 50, 2, 5, 10, nullptr, TS_VISIBLE | TS_BORDER);
    dialog_ = recorded(CLASS_BASE, "dialog", 10, 5, 10, 30, nullptr, TS_VISIBLE | TS_BORDER);
    control_ = recorded(CLASS_BASE, "control", 12, 7, 1, 8, dialog_, TS_VISIBLE);
    SendEvent(beside_, EV_ACTIVATE, 1);
  }

  // Returns who got the press. Use a new cell for each call: a click in the same cell within five
  // ticks of the last release comes as EV_LBUTTON_DBLCLK and would be missing here.
  std::vector<std::string> clickAt(int column, int row) {
    takeSeen();
    input_.pushClick(column, row);
    dispatchAll();
    return receivers(EV_LBUTTON_DOWN);
  }

  TextWindow* beside_;
  TextWindow* dialog_;
  TextWindow* control_;
};

// The cell (13, 7) is in control_, which gets both the click and the focus. The cell (55, 4) is in
// beside_, but the grab sends that click to dialog_, as it does with (20, 12) in the dialog
// itself.
TEST_F(GrabRoutingTest, NonExclusiveGrabLetsClicksReachTheHoldersChildren) {
  SendEvent(dialog_, EV_GRAB_MOUSE, 0);
  EXPECT_EQ(clickAt(13, 7), std::vector<std::string>{"control"});
  EXPECT_EQ(ActiveWindow(), control_);
  EXPECT_EQ(clickAt(55, 4), std::vector<std::string>{"dialog"});
  EXPECT_EQ(ActiveWindow(), control_);  // no focus change through the grab
  EXPECT_EQ(clickAt(20, 12), std::vector<std::string>{"dialog"});
}

TEST_F(GrabRoutingTest, ExclusiveGrabTakesEveryMouseEvent) {
  SendEvent(dialog_, EV_GRAB_MOUSE, 1);
  takeSeen();
  input_.pushClick(13, 7);
  input_.push(InputEvent::mouseEvent(55, 4, 0, MouseChange::kMoved));
  dispatchAll();
  std::vector<std::string> mouse;
  for (const SeenEvent& e : takeSeen()) {
    if (e.event >= EV_RBUTTON && e.event <= EV_LBUTTON_UP) mouse.push_back(e.window);
  }
  // The four events are the move to (13, 7), the press, the release and the move to (55, 4): the
  // poll reports a move before a press in a new cell. Even the click on control_ goes to the
  // holder.
  EXPECT_EQ(mouse, (std::vector<std::string>{"dialog", "dialog", "dialog", "dialog"}));
  EXPECT_EQ(ActiveWindow(), beside_);
}

// While beside_ is active, the key goes to the holder. Once control_, a child of the holder, is
// active, it gets the key first.
TEST_F(GrabRoutingTest, KeysGoToTheKeyboardHolderUnlessItsChildIsActive) {
  SendEvent(dialog_, EV_GRAB_KEYBOARD, 0);
  takeSeen();
  input_.pushKey('x');
  DispatchEvents();
  EXPECT_EQ(receivers(EV_KEY), std::vector<std::string>{"dialog"});
  SendEvent(control_, EV_ACTIVATE, 1);
  takeSeen();
  input_.pushKey('y');
  DispatchEvents();
  // The control handles the key by handing it on to its parent.
  EXPECT_EQ(receivers(EV_KEY), (std::vector<std::string>{"control", "dialog"}));
  // Grabbing again with 1 makes the grab exclusive, and then even the active child is passed over.
  SendEvent(dialog_, EV_GRAB_KEYBOARD, 1);
  takeSeen();
  input_.pushKey('z');
  DispatchEvents();
  EXPECT_EQ(receivers(EV_KEY), std::vector<std::string>{"dialog"});
}

// The poll casts the key code to a signed 16-bit value before it becomes an EventArg, so a code
// with its top bit set arrives negative. Compare codes through KeyCodeOf, not with the raw
// argument.
TEST_F(DispatchTest, KeysArriveWidenedWithSign) {
  TextWindow* w = tiny("w");
  SendEvent(w, EV_ACTIVATE, 1);
  takeSeen();
  input_.pushKey(kKeyAltMinus, kShiftAlt);
  DispatchEvents();
  std::vector<SeenEvent> seen = takeSeen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].a, static_cast<std::int16_t>(kKeyAltMinus));
  EXPECT_EQ(KeyCodeOf(seen[0].a), kKeyAltMinus);
  EXPECT_EQ(seen[0].b, kShiftAlt);
}

// What a window holding a press does on it, for the tests of lost releases.
enum class OnPress { kNothing, kCanceller, kWait };
// pressHolder is a plain function and cannot reach the fixture, so its orders and findings pass
// through these globals. They outlive a test, so each test that uses them has to set them first.
OnPress onPress = OnPress::kNothing;
int cancels = 0;
bool waitCancelled = false;

void countCancel() { ++cancels; }

// Records the event first, then acts on a press as onPress says. EV_WAIT_MOUSE_UP returns only
// when the wait is over, so further input is consumed while this press is still being handled, and
// the outcome is read right after it.
EventResult pressHolder(TextWindow* window, int event, EventArg a, EventArg b) {
  EventResult result = testing::RecordingProcedure(window, event, a, b);
  if (event != EV_LBUTTON_DOWN) return result;
  if (onPress == OnPress::kCanceller) SetPressCanceller(countCancel);
  if (onPress == OnPress::kWait) {
    SendEvent(window, EV_WAIT_MOUSE_UP);
    waitCancelled = MouseWaitCancelled();
  }
  return result;
}

// One way for a held press to end without its release: what the window does on the press, the
// input that follows, and what should come of it.
struct LostReleaseCase {
  const char* name;
  OnPress onPress;
  std::vector<InputEvent> finish;  // comes while the button is still down
  std::vector<int> seen;           // key and button events the window saw
  int cancels;
  bool waitCancelled;
};

class LostReleaseTest : public DispatchTest, public ::testing::WithParamInterface<LostReleaseCase> {
 protected:
  // The mode has to be set before the press is dispatched, and the counters must not carry over
  // from the row before.
  LostReleaseTest() {
    onPress = GetParam().onPress;
    cancels = 0;
    waitCancelled = false;
  }
  // Key and button events only: moves and the like do not matter here.
  std::vector<int> keysAndButtons() {
    std::vector<int> codes;
    for (const SeenEvent& e : takeSeen()) {
      if (e.event == EV_KEY || e.event == EV_RBUTTON || e.event == EV_LBUTTON_DOWN ||
          e.event == EV_LBUTTON_UP || e.event == EV_LBUTTON_DBLCLK) {
        codes.push_back(e.event);
      }
    }
    return codes;
  }
};

// A press whose release does not come before a key or the right button:
// the key or the button ends it (as the release, or Escape cancelling),
// and neither the held button's repeats nor the late release reach the
// window afterwards.
TEST_P(LostReleaseTest, KeyOrRightButtonEndsTheHeldPress) {
  const LostReleaseCase& c = GetParam();
  TextWindow* w = CreateTextWindow(CLASS_BASE, "w", 1, 1, 3, 8, nullptr, nullptr, pressHolder,
                                   TS_VISIBLE, nullptr);
  SendEvent(w, EV_ACTIVATE, 1);
  takeSeen();
  input_.push(InputEvent::mouseEvent(2, 2, kMouseLeft, MouseChange::kLeftDown));
  for (const InputEvent& e : c.finish) input_.push(e);
  dispatchAll();
  EXPECT_EQ(keysAndButtons(), c.seen);
  EXPECT_EQ(cancels, c.cancels);
  EXPECT_EQ(waitCancelled, c.waitCancelled);
  // Five ticks exceed the poll's repeat interval of four, so with the button still down each of
  // these passes would bring another EV_LBUTTON_DOWN if the press had not been ended.
  for (int i = 0; i < 3; ++i) {
    clock_.advanceTicks(5);
    DispatchEvents();
  }
  input_.push(InputEvent::mouseEvent(2, 2, 0, MouseChange::kLeftUp));
  dispatchAll();
  // Covers both the three passes and the late release, since the record was last emptied before
  // them.
  EXPECT_EQ(keysAndButtons(), std::vector<int>{});
  // The next press is a press again.
  clock_.advanceTicks(10);
  input_.pushClick(3, 2);
  dispatchAll();
  EXPECT_EQ(keysAndButtons(), (std::vector<int>{EV_LBUTTON_DOWN, EV_LBUTTON_UP}));
  EXPECT_EQ(cancels, c.cancels);
}

const std::vector<InputEvent> kLetter{InputEvent::keyEvent('k')};
const std::vector<InputEvent> kEscape{InputEvent::keyEvent(kKeyEsc)};
// The left button stays in the mask of both reports because it is still held during the right
// click.
const std::vector<InputEvent> kRightClick{
    InputEvent::mouseEvent(2, 2, kMouseLeft | kMouseRight, MouseChange::kRightDown),
    InputEvent::mouseEvent(2, 2, kMouseLeft, MouseChange::kRightUp)};
constexpr int kDown = EV_LBUTTON_DOWN;
constexpr int kUp = EV_LBUTTON_UP;

// Without a wait, a letter or the right button first gives the window the missing EV_LBUTTON_UP. A
// waiting window gets no such event, because the end of its wait tells it. Escape never produces a
// release: it is used up if there is a canceller or a wait to cancel, and otherwise arrives as a
// key.
INSTANTIATE_TEST_SUITE_P(
    Presses, LostReleaseTest,
    ::testing::Values(
        LostReleaseCase{
            "KeyIsTheRelease", OnPress::kNothing, kLetter, {kDown, kUp, EV_KEY}, 0, false},
        LostReleaseCase{"RightPressIsTheRelease",
                        OnPress::kNothing,
                        kRightClick,
                        {kDown, kUp, EV_RBUTTON},
                        0,
                        false},
        LostReleaseCase{
            "EscapeWithNothingToUndoIsAKey", OnPress::kNothing, kEscape, {kDown, EV_KEY}, 0, false},
        LostReleaseCase{
            "EscapeCancelsAndIsUsedUp", OnPress::kCanceller, kEscape, {kDown}, 1, false},
        LostReleaseCase{"KeyEndsADragWithoutCancelling",
                        OnPress::kCanceller,
                        kLetter,
                        {kDown, kUp, EV_KEY},
                        0,
                        false},
        LostReleaseCase{
            "KeyEndsTheWaitAndStaysQueued", OnPress::kWait, kLetter, {kDown, EV_KEY}, 0, false},
        LostReleaseCase{
            "RightPressEndsTheWait", OnPress::kWait, kRightClick, {kDown, EV_RBUTTON}, 0, false},
        LostReleaseCase{
            "EscapeCancelsTheWaitAndIsUsedUp", OnPress::kWait, kEscape, {kDown}, 0, true}),
    [](const ::testing::TestParamInfo<LostReleaseCase>& test) {
      return std::string(test.param.name);
    });

// With its release, a press is no different from before: the release
// reaches the window, a wait ends uncancelled, the canceller is not called.
TEST_F(DispatchTest, PressWithItsReleaseEndsAsAlways) {
  for (OnPress mode : {OnPress::kNothing, OnPress::kCanceller, OnPress::kWait}) {
    onPress = mode;
    cancels = 0;
    // Starts as true so that the waiting mode has to set it to false; the other modes leave it
    // alone, which is why the check below expects true for them.
    waitCancelled = true;
    TextWindow* w = CreateTextWindow(CLASS_BASE, "w", 1, 1, 3, 8, nullptr, nullptr, pressHolder,
                                     TS_VISIBLE, nullptr);
    takeSeen();
    input_.pushClick(2, 2);
    // The poll stops reading at each button change, so Escape is read only after the release and
    // has no press left to cancel.
    input_.pushKey(kKeyEsc);
    dispatchAll();
    std::vector<int> codes;
    for (const SeenEvent& e : takeSeen()) {
      if (e.event == EV_LBUTTON_UP || e.event == EV_KEY) codes.push_back(e.event);
    }
    EXPECT_EQ(codes, (std::vector<int>{EV_LBUTTON_UP, EV_KEY}));
    EXPECT_EQ(cancels, 0);
    EXPECT_EQ(waitCancelled, mode != OnPress::kWait);
    SendEvent(w, EV_CLOSE);
    // The next round clicks the same cell, and within five ticks of this release that would be a
    // double click, not a press.
    clock_.advanceTicks(10);
  }
}

// Posts one event more than kEventRingSize. The ids that arrive are 100 to 149, so a full ring
// drops the new event and does not overwrite the oldest. One pass delivers them all.
TEST_F(DispatchTest, PostRingKeepsFiftyEventsInOrder) {
  TextWindow* w = tiny("w");
  takeSeen();
  for (int i = 0; i < kEventRingSize + 1; ++i) PostEvent(w, EV_COMMAND, 100 + i);
  EXPECT_EQ(DispatchEvents(), 1);
  std::vector<EventArg> ids;
  for (const SeenEvent& e : takeSeen()) ids.push_back(e.a);
  ASSERT_EQ(ids.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(ids[i], 100 + i);
}

// Unlike a post, queueing input reports whether there was room. No pass runs in between, so
// nothing leaves the ring.
TEST_F(DispatchTest, InputRingDropsWhatDoesNotFit) {
  for (int i = 0; i < kEventRingSize; ++i) EXPECT_TRUE(QueueInputEvent(EV_MOUSE_MOVE, 0, 0));
  EXPECT_FALSE(QueueInputEvent(EV_MOUSE_MOVE, 0, 0));
}

// EV_END_MODAL makes the pass return 0 at once, with command 2 still in the ring. The next pass
// delivers it and returns 1, as does the last one, which finds nothing posted.
TEST_F(DispatchTest, EndModalEndsThePassAndLeavesLaterEventsQueued) {
  TextWindow* w = tiny("w");
  takeSeen();
  PostEvent(w, EV_COMMAND, 1);
  PostEvent(w, EV_END_MODAL);
  PostEvent(w, EV_COMMAND, 2);
  EXPECT_EQ(DispatchEvents(), 0);
  EXPECT_EQ(receivers(EV_COMMAND).size(), 1u);
  EXPECT_EQ(DispatchEvents(), 1);
  EXPECT_EQ(receivers(EV_COMMAND).size(), 1u);
  EXPECT_EQ(DispatchEvents(), 1);
}

// Closing also releases the grabs: the mouse goes back to holder, and the keyboard, which had no
// earlier holder, becomes free. EV_END_MODAL must outlive its window, or the loop waiting for it
// would not see its end.
TEST_F(DispatchTest, ClosedWindowLosesItsPostedEventsButNotTheEndOfTheLoop) {
  TextWindow* goner = tiny("goner");
  TextWindow* holder = tiny("holder");
  SendEvent(holder, EV_GRAB_MOUSE, 1);
  SendEvent(goner, EV_GRAB_MOUSE, 1);
  SendEvent(goner, EV_GRAB_KEYBOARD, 1);
  PostEvent(goner, EV_KEY, 'a');
  PostEvent(goner, EV_END_MODAL);
  PostEvent(holder, EV_COMMAND, 9);
  SendEvent(goner, EV_CLOSE);
  takeSeen();
  EXPECT_EQ(MouseGrab().holder, holder);
  EXPECT_EQ(KeyboardGrab().holder, nullptr);
  EXPECT_EQ(DispatchEvents(), 0);
  EXPECT_EQ(DispatchEvents(), 1);
  EXPECT_EQ(receivers(EV_COMMAND), std::vector<std::string>{"holder"});
}

// Without a window the position is a screen cell. With one it counts from inside the border: 10 +
// 1 + 2 gives column 13 and 5 + 1 + 1 gives row 7. While w is not active, its request leaves the
// cursor where it was.
TEST_F(DispatchTest, SetCursorIsClientRelativeAndOnlyForTheActiveWindow) {
  TextWindow* w = recorded(CLASS_BASE, "T", 10, 5, 6, 20, nullptr, TS_VISIBLE | TS_BORDER);
  SendEvent(nullptr, EV_SET_CURSOR, 3, 4);
  EXPECT_EQ(screen_.cursorColumn(), 3);
  EXPECT_EQ(screen_.cursorRow(), 4);
  SendEvent(w, EV_SET_CURSOR, 2, 1);
  EXPECT_EQ(screen_.cursorColumn(), 3);
  SendEvent(w, EV_ACTIVATE, 1);
  SendEvent(w, EV_SET_CURSOR, 2, 1);
  EXPECT_EQ(screen_.cursorColumn(), 13);
  EXPECT_EQ(screen_.cursorRow(), 7);
}

// Hiding does not keep the block shape: it sets the underline together with the hidden bit.
TEST_F(DispatchTest, CursorShapesOfShowAndHide) {
  SendEvent(nullptr, EV_SHOW_CURSOR, 1);
  EXPECT_EQ(screen_.cursorShape(), kCursorBlock);
  SendEvent(nullptr, EV_HIDE_CURSOR);
  EXPECT_EQ(screen_.cursorShape(), kCursorUnderline | kCursorHiddenBit);
  SendEvent(nullptr, EV_SHOW_CURSOR, 0);
  EXPECT_EQ(screen_.cursorShape(), kCursorUnderline);
}

// The statement runs in a child process, so the exit does not end the test run.
TEST_F(DispatchTest, QuitRestoresTheScreenAndEndsTheProgramNormally) {
  recorded(CLASS_FRAME, "F", 0, 0, -1, -1, nullptr, 0);
  EXPECT_EXIT(SendEvent(nullptr, EV_QUIT), ::testing::ExitedWithCode(0), "");
}

// The start directory is noted by StartWindowSystem, so the running system is shut down first and
// started again inside the temporary directory.
TEST_F(DispatchTest, ShutdownGoesBackToTheStartDirectory) {
  testing::CurrentDirectoryScope keep;
  std::filesystem::path outer = std::filesystem::current_path();
  testing::TempDir start;
  ShutdownWindowSystem();
  ASSERT_EQ(::chdir(start.path().c_str()), 0);
  StartWindowSystem(&input_);
  ASSERT_EQ(::chdir("/"), 0);
  ShutdownWindowSystem();
  // canonical resolves links in the temporary path, which current_path reports already resolved.
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(start.path()));
  // Go back before the restart; otherwise the new system would note a directory that is about to
  // be removed.
  ASSERT_EQ(::chdir(outer.c_str()), 0);
  StartWindowSystem(&input_);
}

// Besides blanking the screen, shutdown takes one entry off the cursor stack, shows the cursor,
// turns blinking on and leaves no window in the list.
TEST_F(DispatchTest, ShutdownClearsTheScreenAndPutsTheCursorBack) {
  int depth = CursorStackDepth();
  recorded(CLASS_FRAME, "F", 0, 0, -1, -1, nullptr, 0);
  ShutdownWindowSystem();
  EXPECT_EQ(dump(0, 0, 79, 0), std::string(80, ' ') + "\n");
  EXPECT_EQ(CursorStackDepth(), depth - 1);
  EXPECT_FALSE(CursorShape() & kCursorHiddenBit);
  EXPECT_TRUE(screen_.blink());
  EXPECT_EQ(FirstCreated(), nullptr);
  // Leaves the system running again, as the test found it.
  StartWindowSystem(&input_);
}

}  // namespace
}  // namespace zt
