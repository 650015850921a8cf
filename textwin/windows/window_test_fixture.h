// A window system on a MemoryScreen for tests: scripted input, a clock the
// test moves by hand, the default colour scheme, and a procedure that
// records what reaches the windows it is given to.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "textwin/input/scripted_input.h"
#include "textwin/scheme/colour_scheme.h"
#include "textwin/screen/memory_screen.h"
#include "textwin/screen/screen.h"
#include "textwin/screen/screen_dump.h"
#include "textwin/windows/event_clock.h"
#include "textwin/windows/event_codes.h"
#include "textwin/windows/event_dispatch.h"
#include "textwin/windows/window_class_table.h"
#include "textwin/windows/window_life.h"
#include "textwin/windows/window_system.h"

namespace zt::testing {

// Ticks stay where the test puts them; every reading of the time moves it
// on by one millisecond unless the test holds it still.
class ManualClock : public EventClock {
 public:
  std::uint32_t ticks() override { return ticks_; }
  ActivationStamp now() override {
    ++reads_;
    ActivationStamp stamp{seconds_, milliseconds_};
    if (frozenReads_ > 0) {
      --frozenReads_;
    } else if (++milliseconds_ == 1000) {
      milliseconds_ = 0;
      ++seconds_;
    }
    return stamp;
  }

  void setTicks(std::uint32_t ticks) { ticks_ = ticks; }
  void advanceTicks(std::uint32_t ticks) { ticks_ += ticks; }
  // The next `reads` readings answer the same millisecond.
  void freeze(int reads) { frozenReads_ = reads; }
  // Readings of the time so far.
  int reads() const { return reads_; }

 private:
  std::uint32_t ticks_ = 1000;
  std::uint32_t seconds_ = 100;
  std::uint16_t milliseconds_ = 0;
  int frozenReads_ = 0;
  int reads_ = 0;
};

struct SeenEvent {
  std::string window;
  int event;
  EventArg a;
  EventArg b;
  bool operator==(const SeenEvent&) const = default;
};

inline std::vector<SeenEvent>& seenEvents() {
  static std::vector<SeenEvent> events;
  return events;
}

// Records every event (but hit tests, which the dispatcher sends to every
// window it looks at) under the window's title, then lets the class do its
// work.
inline EventResult RecordingProcedure(TextWindow* window, int event, EventArg a, EventArg b) {
  if (event != EV_HITTEST)
    seenEvents().push_back({window->title ? window->title : "", event, a, b});
  return CallClassProcedure(window->windowClass, window, event, a, b);
}

class WindowTest : public ::testing::Test {
 protected:
  explicit WindowTest(int rows = 25, int columns = 80) : screen_(rows, columns) {
    installScreen(&screen_);
    schemeBefore_ = installColourScheme(&scheme_);
    clockBefore_ = setEventClock(&clock_);
    seenEvents().clear();
    StartWindowSystem(&input_);
  }
  ~WindowTest() override {
    ShutdownWindowSystem();
    setEventClock(clockBefore_);
    installColourScheme(schemeBefore_);
    installScreen(nullptr);
  }

  // A shown window of `windowClass` whose events are recorded.
  TextWindow* recorded(int windowClass, const char* title, int left, int top, int height, int width,
                       TextWindow* parent, std::uint16_t style) {
    return CreateTextWindow(windowClass, title, left, top, height, width, nullptr, parent,
                            RecordingProcedure, style, nullptr);
  }

  std::string dump(int left, int top, int right, int bottom, bool colours = false) const {
    return dumpScreen(screen_, left, top, right, bottom, colours);
  }

  // The events seen since the last call, for the windows named.
  std::vector<SeenEvent> takeSeen() {
    std::vector<SeenEvent> seen = seenEvents();
    seenEvents().clear();
    return seen;
  }

  MemoryScreen screen_;
  ColourScheme scheme_;
  ScriptedInput input_;
  ManualClock clock_;

 private:
  ColourScheme* schemeBefore_;
  EventClock* clockBefore_;
};

}  // namespace zt::testing
