/*
 * Runs timers and watches through whole dispatcher passes and checks which window gets which
 * event. The fixture puts in an input source that never has input and only notes the waits and
 * descriptors it was given, so a pass returns at once. Ticks are moved by hand through the clock,
 * while readiness is real: one end of a pipe is watched and a byte is written to the other. That
 * byte is never read, so the descriptor stays ready for the rest of a test.
 */
#include "textwin/windows/wake_requests.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

#include "textwin/windows/input_poll.h"
#include "textwin/windows/window_test_fixture.h"

namespace zt {
namespace {

using testing::SeenEvent;
using testing::WindowTest;

// Keeps the waits it is allowed and the descriptors it was told to
// wake on, as a source on a terminal would wait on them.
class WakingSource : public InputSource {
 public:
  bool nextInput(InputEvent&, int timeoutMs) override {
    waits.push_back(timeoutMs);
    // No input, whatever the timeout, so a pass does not block even when it may wait without a
    // bound.
    return false;
  }
  void setWakeDescriptors(const int* descriptors, int count) override {
    wakeOn.assign(descriptors, descriptors + count);
  }
  std::vector<int> waits;
  std::vector<int> wakeOn;
};

class WakeRequestsTest : public WindowTest {
 protected:
  WakeRequestsTest() {
    before_ = SetInputSource(&source_);
    pad_ = recorded(CLASS_BASE, "pad", 0, 0, 10, 10, nullptr, TS_VISIBLE);
    other_ = recorded(CLASS_BASE, "other", 0, 0, 10, 10, nullptr, TS_VISIBLE);
    EXPECT_EQ(::pipe(ends_), 0);
    // Drops the events recorded while the two windows were set up.
    takeSeen();
  }
  ~WakeRequestsTest() override {
    // The earlier source goes back before source_ is destroyed, or the poll would be left with a
    // dangling pointer.
    SetInputSource(before_);
    for (int end : ends_) ::close(end);
  }

  // The wake-ups one pass delivers, as "pad timer 7" or "pad ready 5 99".
  std::vector<std::string> pass() {
    DispatchEvents();
    std::vector<std::string> seen;
    for (const SeenEvent& e : takeSeen()) {
      if (e.event == EV_TIMER) seen.push_back(e.window + " timer " + std::to_string(e.a));
      if (e.event == EV_DESCRIPTOR_READY)
        seen.push_back(e.window + " ready " + std::to_string(e.a) + " " + std::to_string(e.b));
    }
    return seen;
  }
  using Seen = std::vector<std::string>;

  WakingSource source_;
  InputSource* before_ = nullptr;
  TextWindow* pad_ = nullptr;
  TextWindow* other_ = nullptr;
  int ends_[2] = {-1, -1};
};

// 250 ms are 5 ticks of 18.2 a second (4.55, rounded up), waited for as
// 275 ms.
TEST_F(WakeRequestsTest, ATimerComesEveryIntervalOfTicksAndBoundsTheWaitOnlyWhileSet) {
  EXPECT_EQ(TimerWaitMs(), kWaitForInput);
  pass();
  EXPECT_EQ(source_.waits, std::vector<int>{kWaitForInput});

  ASSERT_TRUE(SetWindowTimer(pad_, 7, 250));
  source_.waits.clear();
  EXPECT_EQ(pass(), Seen{});
  clock_.advanceTicks(4);
  EXPECT_EQ(pass(), Seen{});
  clock_.advanceTicks(1);
  EXPECT_EQ(pass(), Seen{"pad timer 7"});
  // 5 ticks left are 50181 / 182 = 275 ms, 1 tick is 10181 / 182 = 55 ms, and a due timer asks for
  // 0.
  EXPECT_EQ(source_.waits, (std::vector<int>{275, 55, 0}));  // the last one was due
  clock_.advanceTicks(50);                                   // late by many intervals: posted once
  EXPECT_EQ(pass(), Seen{"pad timer 7"});
  // The next due tick is counted from the late pass, so it is 5 ticks away again.
  EXPECT_EQ(pass(), Seen{});

  // 0 ms are 0 ticks, so this timer is due in the very tick it is set; the one of pad_ is not.
  ASSERT_TRUE(SetWindowTimer(other_, 7, 0));  // the same id, another window
  EXPECT_EQ(pass(), Seen{"other timer 7"});
  EXPECT_TRUE(KillWindowTimer(other_, 7));
  EXPECT_FALSE(KillWindowTimer(other_, 7));
  EXPECT_TRUE(KillWindowTimer(pad_, 7));
  clock_.advanceTicks(100);
  source_.waits.clear();
  EXPECT_EQ(pass(), Seen{});
  EXPECT_EQ(source_.waits, std::vector<int>{kWaitForInput});
}

TEST_F(WakeRequestsTest, AWatchPostsOnceWhenItsDescriptorIsReadyAndEnds) {
  ASSERT_TRUE(WatchWindowDescriptor(pad_, ends_[0], 99));
  EXPECT_FALSE(WatchWindowDescriptor(pad_, -1, 99));
  EXPECT_EQ(pass(), Seen{});
  EXPECT_EQ(source_.wakeOn, std::vector<int>{ends_[0]});
  ASSERT_EQ(::write(ends_[1], "x", 1), 1);
  const std::string ready = "pad ready " + std::to_string(ends_[0]) + " ";
  EXPECT_EQ(pass(), Seen{ready + "99"});
  EXPECT_EQ(pass(), Seen{});  // still readable, but no longer watched
  EXPECT_EQ(source_.wakeOn, std::vector<int>{});

  ASSERT_TRUE(WatchWindowDescriptor(pad_, ends_[0], 1));
  ASSERT_TRUE(WatchWindowDescriptor(pad_, ends_[0], 2));  // replaces the first
  EXPECT_EQ(pass(), Seen{ready + "2"});
  ASSERT_TRUE(WatchWindowDescriptor(pad_, ends_[0], 3));
  StopWatchingDescriptor(pad_, ends_[0]);
  EXPECT_EQ(pass(), Seen{});
}

TEST_F(WakeRequestsTest, AClosedWindowLeavesNoTimerOrWatchBehind) {
  ASSERT_TRUE(SetWindowTimer(pad_, 1, 0));
  ASSERT_TRUE(WatchWindowDescriptor(pad_, ends_[0], 5));
  // Both windows watch the same descriptor; closing one must clear only its own slots.
  ASSERT_TRUE(WatchWindowDescriptor(other_, ends_[0], 6));
  ASSERT_EQ(::write(ends_[1], "x", 1), 1);
  SendEvent(pad_, EV_CLOSE);
  EXPECT_EQ(pass(), Seen{"other ready " + std::to_string(ends_[0]) + " 6"});
  EXPECT_EQ(TimerWaitMs(), kWaitForInput);
}

TEST_F(WakeRequestsTest, TheTablesHaveTheirLimits) {
  for (int id = 0; id < kMostTimers; ++id) ASSERT_TRUE(SetWindowTimer(pad_, id, 1000));
  EXPECT_FALSE(SetWindowTimer(pad_, kMostTimers, 1000));
  // Id 0 finds its own slot, so the full table does not matter.
  EXPECT_TRUE(SetWindowTimer(pad_, 0, 500));  // one it has is set again
  for (int k = 0; k < kMostWatches; ++k) ASSERT_TRUE(WatchWindowDescriptor(pad_, 100 + k, 0));
  EXPECT_FALSE(WatchWindowDescriptor(pad_, 100 + kMostWatches, 0));
}

}  // namespace
}  // namespace zt
