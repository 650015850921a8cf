#include "textwin/windows/input_poll.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "textwin/input/keys.h"
#include "textwin/windows/window_lists.h"
#include "textwin/windows/window_test_fixture.h"

namespace zt {
namespace {

using testing::SeenEvent;
using testing::WindowTest;

const char* mouseName(int event) {
  switch (event) {
    case EV_RBUTTON:
      return "right";
    case EV_LBUTTON_DOWN:
      return "down";
    case EV_LBUTTON_DBLCLK:
      return "double";
    case EV_MOUSE_MOVE:
      return "move";
    case EV_LBUTTON_UP:
      return "up";
    default:
      return nullptr;
  }
}

// A shown window over the whole screen that records what reaches it.
class PollTest : public WindowTest {
 protected:
  PollTest() {
    pad_ = recorded(CLASS_BASE, "pad", 0, 0, -1, -1, nullptr, TS_VISIBLE);
    SendEvent(pad_, EV_ACTIVATE, 1);
    takeSeen();
  }

  // The mouse events of one pass, as "down 5,5".
  std::vector<std::string> pass() {
    DispatchEvents();
    std::vector<std::string> events;
    for (const SeenEvent& e : takeSeen()) {
      if (const char* name = mouseName(e.event)) {
        events.push_back(std::string(name) + " " + std::to_string(e.a) + "," + std::to_string(e.b));
      }
    }
    return events;
  }

  std::vector<EventArg> keysOfPasses(int passes) {
    std::vector<EventArg> keys;
    for (int i = 0; i < passes; ++i) {
      DispatchEvents();
      for (const SeenEvent& e : takeSeen()) {
        if (e.event == EV_KEY) keys.push_back(e.a);
      }
    }
    return keys;
  }

  void press(int column, int row) {
    input_.push(InputEvent::mouseEvent(column, row, kMouseLeft, MouseChange::kLeftDown));
  }
  void release(int column, int row) {
    input_.push(InputEvent::mouseEvent(column, row, 0, MouseChange::kLeftUp));
  }
  void move(int column, int row, std::uint8_t buttons = 0) {
    input_.push(InputEvent::mouseEvent(column, row, buttons, MouseChange::kMoved));
  }

  TextWindow* pad_;
};

using Events = std::vector<std::string>;

TEST_F(PollTest, DoubleClickThenAutoRepeatFollowTheTicks) {
  clock_.setTicks(1000);
  press(5, 5);
  EXPECT_EQ(pass(), (Events{"move 5,5", "down 5,5"}));
  clock_.setTicks(1001);
  release(5, 5);
  EXPECT_EQ(pass(), (Events{"up 5,5"}));
  clock_.setTicks(1002);
  press(5, 5);
  EXPECT_EQ(pass(), (Events{"double 5,5"}));
  // Every pass within 5 ticks of the release reports the double click.
  clock_.setTicks(1006);
  EXPECT_EQ(pass(), (Events{"double 5,5"}));
  clock_.setTicks(1007);
  EXPECT_EQ(pass(), (Events{"down 5,5"}));
  clock_.setTicks(1010);
  EXPECT_EQ(pass(), Events{});
  clock_.setTicks(1011);
  EXPECT_EQ(pass(), (Events{"down 5,5"}));
  clock_.setTicks(1015);
  EXPECT_EQ(pass(), (Events{"down 5,5"}));
}

std::vector<std::string>& pressesNoted() {
  static std::vector<std::string> noted;
  return noted;
}

// Notes, as each press reaches it, whether the poll calls it a repeat.
EventResult notingPresses(TextWindow* window, int event, EventArg a, EventArg b) {
  if (event == EV_LBUTTON_DOWN) pressesNoted().push_back(MousePressIsRepeat() ? "repeat" : "fresh");
  return CallClassProcedure(window->windowClass, window, event, a, b);
}

TEST_F(PollTest, PressesTellAHeldRepeatFromAFreshPress) {
  CreateTextWindow(CLASS_BASE, "top", 0, 0, -1, -1, nullptr, nullptr, notingPresses, TS_VISIBLE,
                   nullptr);
  pressesNoted().clear();
  struct Step {
    std::uint32_t ticks;
    std::function<void()> input;
    const char* noted;  // null: no press delivered
  };
  const Step steps[] = {
      {1000, [&] { press(5, 5); }, "fresh"},
      {1003, [] {}, nullptr},
      {1004, [] {}, "repeat"},
      {1008, [] {}, "repeat"},
      {1009, [] {}, nullptr},
      {1009, [&] { move(6, 5, kMouseLeft); }, "fresh"},
      {1013, [] {}, "repeat"},
      {1014, [&] { release(6, 5); }, nullptr},
      // Back on the cell of the last press, but pressed anew.
      {1030, [&] { press(6, 5); }, "fresh"},
      {1031, [&] { release(6, 5); }, nullptr},
      {1032, [&] { press(6, 5); }, nullptr},  // the double click
      // Held since the second press went down.
      {1037, [] {}, "repeat"},
  };
  for (const Step& step : steps) {
    clock_.setTicks(step.ticks);
    step.input();
    DispatchEvents();
    std::vector<std::string> expected;
    if (step.noted) expected.push_back(step.noted);
    EXPECT_EQ(pressesNoted(), expected) << "at tick " << step.ticks;
    // The answer is about the poll just made, not one before it.
    if (!step.noted) {
      EXPECT_FALSE(MousePressIsRepeat()) << "at tick " << step.ticks;
    }
    pressesNoted().clear();
  }
}

TEST_F(PollTest, PressOnAnotherCellIsAFreshPress) {
  clock_.setTicks(2000);
  press(5, 5);
  release(5, 5);
  press(6, 5);
  EXPECT_EQ(pass(), (Events{"move 5,5", "down 5,5"}));
  EXPECT_EQ(pass(), (Events{"up 5,5"}));
  EXPECT_EQ(pass(), (Events{"move 6,5", "down 6,5"}));
}

TEST_F(PollTest, TickDifferencesWrapAround) {
  clock_.setTicks(0xFFFFFFFEu);
  press(1, 1);
  EXPECT_EQ(pass(), (Events{"move 1,1", "down 1,1"}));
  clock_.setTicks(2);  // four ticks later
  EXPECT_EQ(pass(), (Events{"down 1,1"}));
}

TEST_F(PollTest, MovesBeforeAPressKeepTheirOrder) {
  move(3, 3);
  move(4, 3);
  press(4, 4);
  move(7, 7, kMouseLeft);
  release(7, 7);
  EXPECT_EQ(pass(), (Events{"move 4,3"}));
  EXPECT_EQ(pass(), (Events{"move 4,4", "down 4,4"}));
  // Held down on a new cell, the button counts as pressed there.
  EXPECT_EQ(pass(), (Events{"move 7,7", "down 7,7"}));
  // The release is reported where the pointer was at the pass before.
  EXPECT_EQ(pass(), (Events{"up 7,7"}));
  EXPECT_EQ(pass(), Events{});
}

TEST_F(PollTest, RightButtonIsReportedOnEveryPassWhileDown) {
  input_.push(InputEvent::mouseEvent(9, 2, kMouseRight, MouseChange::kRightDown));
  EXPECT_EQ(pass(), (Events{"move 9,2", "right 9,2"}));
  EXPECT_EQ(pass(), (Events{"right 9,2"}));
  input_.push(InputEvent::mouseEvent(9, 2, 0, MouseChange::kRightUp));
  EXPECT_EQ(pass(), Events{});
}

TEST_F(PollTest, PastedCharactersArriveWholeOneKeyPerPass) {
  for (char c : std::string("paste")) input_.pushKey(static_cast<std::uint16_t>(c));
  std::vector<EventArg> keys = keysOfPasses(6);
  EXPECT_EQ(keys, (std::vector<EventArg>{'p', 'a', 's', 't', 'e'}));
}

// Keys that come in one read, a held key's repeats among them, are all
// delivered in order, also when they are more than the poll keeps at once.
TEST_F(PollTest, EveryKeyOfABurstArrivesRepeatsIncluded) {
  std::vector<EventArg> sent;
  for (int i = 0; i < 150; ++i) sent.push_back(kKeyDown);
  for (EventArg key : {kKeyUp, kKeyUp, kKeyEnter, kKeyEnter, kKeyRight}) sent.push_back(key);
  for (int i = 0; i < 60; ++i) sent.push_back(kKeyRight);
  for (EventArg key : sent) ASSERT_TRUE(input_.pushKey(static_cast<std::uint16_t>(key)));
  std::vector<EventArg> keys = keysOfPasses(static_cast<int>(sent.size()) + 5);
  EXPECT_EQ(keys, sent);
}

// A wheel notch is three Up or Down keys in the order it came, also when
// the keys before it nearly fill the room the poll keeps.
TEST_F(PollTest, WheelNotchesArriveAsThreeUpOrDownKeys) {
  std::vector<EventArg> expected;
  for (int i = 0; i < 62; ++i) {
    ASSERT_TRUE(input_.pushKey('a'));
    expected.push_back('a');
  }
  ASSERT_TRUE(input_.push(InputEvent::wheelEvent(4, 4, 1)));
  ASSERT_TRUE(input_.push(InputEvent::wheelEvent(4, 4, -1)));
  ASSERT_TRUE(input_.pushKey('b'));
  for (EventArg key : {kKeyDown, kKeyDown, kKeyDown, kKeyUp, kKeyUp, kKeyUp})
    expected.push_back(key);
  expected.push_back('b');
  std::vector<EventArg> keys = keysOfPasses(static_cast<int>(expected.size()) + 5);
  EXPECT_EQ(keys, expected);
}

// How the last pass of each case was allowed to wait: without a bound
// when nothing at all is to be done, not at all while something waits, and
// for a tick of the repeat timing while a button is held.  (The terminal
// bounds its own wait for the rest of an escape sequence.)
TEST_F(PollTest, APassSleepsUntilInputUnlessSomethingIsTimedOrWaiting) {
  constexpr int kEndless = -1;
  struct Case {
    const char* name;
    std::function<void()> before;  // input and passes ahead of the pass measured
    int waitMs;                    // kEndless, 0 or the bound of the wait
  };
  auto rightDown = [this] {
    input_.push(InputEvent::mouseEvent(4, 4, kMouseRight, MouseChange::kRightDown));
  };
  const Case cases[] = {
      {"idle", [] {}, kEndless},
      {"a posted event", [&] { PostEvent(pad_, EV_COMMAND, 1); }, 0},
      {"keys read ahead",
       [&] {
         for (char c : std::string("abc")) input_.pushKey(static_cast<std::uint16_t>(c));
         DispatchEvents();
       },
       0},
      {"a button change held for the next pass",
       [&] {
         move(2, 2);
         release(2, 2);
         DispatchEvents();
       },
       0},
      {"left button held",
       [&] {
         press(2, 2);
         DispatchEvents();
       },
       kHeldButtonWaitMs},
      {"left button held, pointer moved",
       [&] {
         press(2, 2);
         move(3, 2, kMouseLeft);
         DispatchEvents();
         DispatchEvents();
       },
       kHeldButtonWaitMs},
      {"right button held",
       [&] {
         rightDown();
         DispatchEvents();
       },
       kHeldButtonWaitMs},
      {"left button released",
       [&] {
         press(2, 2);
         release(2, 2);
         DispatchEvents();
         DispatchEvents();
       },
       kEndless},
      {"right button released",
       [&] {
         rightDown();
         input_.push(InputEvent::mouseEvent(4, 4, 0, MouseChange::kRightUp));
         DispatchEvents();
         DispatchEvents();
       },
       kEndless},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetEventQueues();
    ResetInputPoll();
    c.before();
    ASSERT_EQ(input_.waiting(), 0) << "the case leaves input unread";
    long waitedBefore = input_.waitedMs();
    int endlessBefore = input_.endlessWaits();
    DispatchEvents();
    EXPECT_EQ(input_.endlessWaits() - endlessBefore, c.waitMs == kEndless ? 1 : 0);
    EXPECT_EQ(input_.waitedMs() - waitedBefore, c.waitMs == kEndless ? 0 : c.waitMs);
    takeSeen();
  }
}

TEST_F(PollTest, PointerStaysInTheMouseRange) {
  TextRect range{10, 5, 20, 8};
  SendEvent(nullptr, EV_SET_MOUSE_RANGE, reinterpret_cast<EventArg>(&range));
  move(40, 2);
  EXPECT_EQ(pass(), (Events{"move 20,5"}));
  SendEvent(nullptr, EV_SET_MOUSE_POS, 12, 7);
  EXPECT_EQ(pass(), (Events{"move 12,7"}));
}

// A key typed while the button is held ends the wait as if the button had
// come up; the key is still delivered, and the rest of that hold (a drag
// to another cell, the late release) reaches no window.
TEST_F(PollTest, AKeyTypedWhileWaitingForTheButtonsEndsTheWait) {
  press(3, 3);
  EXPECT_EQ(pass(), (Events{"move 3,3", "down 3,3"}));
  input_.pushKey('k');
  move(4, 3, kMouseLeft);
  release(4, 3);
  SendEvent(nullptr, EV_WAIT_MOUSE_UP);
  DispatchEvents();
  DispatchEvents();
  std::vector<SeenEvent> seen = takeSeen();
  std::vector<int> codes;
  for (const SeenEvent& e : seen) codes.push_back(e.event);
  EXPECT_EQ(codes, (std::vector<int>{EV_KEY, EV_MOUSE_MOVE}));
  press(5, 5);
  EXPECT_EQ(pass(), (Events{"move 5,5", "down 5,5"}));
}

// The terminal lost the release: a second press report on the same cell
// is a new click at once, also after a key ended the first press.
TEST_F(PollTest, APressAfterALostReleaseIsANewClick) {
  press(3, 3);
  EXPECT_EQ(pass(), (Events{"move 3,3", "down 3,3"}));
  input_.pushKey('k');
  SendEvent(nullptr, EV_WAIT_MOUSE_UP);
  DispatchEvents();
  takeSeen();
  press(3, 3);
  EXPECT_EQ(pass(), (Events{"down 3,3"}));
}

TEST_F(PollTest, WaitingForTheButtonsGivesUpOnASilentSource) {
  press(3, 3);
  pass();
  SendEvent(nullptr, EV_WAIT_MOUSE_UP);
  EXPECT_EQ(input_.polls(), 1 + kMouseUpPatience);
  // Each silent poll was a tick of the repeat timing, none an endless wait.
  EXPECT_EQ(input_.waitedMs(), kMouseUpPatience * kHeldButtonWaitMs);
  EXPECT_EQ(input_.endlessWaits(), 0);
}

class ResizeTest : public WindowTest {};

TEST_F(ResizeTest, FrameAndMaximizedWindowsFollowTheNewSize) {
  TextWindow* frame = recorded(CLASS_FRAME, "F", 0, 0, -1, -1, nullptr, 0);
  TextWindow* doc = recorded(CLASS_DOCUMENT, "big", 0, 0, 24, 80, frame, TS_VISIBLE | TS_BORDER);
  TextWindow* small = recorded(CLASS_DOCUMENT, "small", 2, 3, 5, 10, frame, TS_VISIBLE | TS_BORDER);
  doc->state = kStateMaximized;

  screen_.resize(30, 100);
  input_.push(InputEvent::resizeEvent());
  DispatchEvents();

  EXPECT_EQ(WindowRect(frame).right, 99);
  EXPECT_EQ(WindowRect(frame).bottom, 29);
  EXPECT_EQ(WindowRect(doc).right, 99);
  EXPECT_EQ(WindowRect(doc).bottom, 29);
  EXPECT_EQ(WindowRect(doc).top, 1);
  EXPECT_EQ(WindowRect(small).right, 11);
  EXPECT_EQ(dump(99, 29, 99, 29), "┘\n");
  EXPECT_EQ(dump(2, 3, 3, 3), "┌ \n");
  // The new save-under copies hold the desktop.
  SendEvent(small, EV_HIDE);
  SendEvent(doc, EV_HIDE);
  EXPECT_EQ(dump(96, 28, 99, 29), "░░░░\n░░░░\n");

  // The pointer may now reach the new columns.
  input_.push(InputEvent::mouseEvent(99, 29, 0, MouseChange::kMoved));
  takeSeen();
  DispatchEvents();
  std::vector<SeenEvent> seen = takeSeen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], (SeenEvent{"F", EV_MOUSE_MOVE, 99, 29}));
}

}  // namespace
}  // namespace zt
