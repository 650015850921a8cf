/*
 * Holds the one installed clock, the system's unless replaced, which eventClock hands to its
 * callers.
 */
#include "textwin/windows/event_clock.h"

#include <ctime>

#include "system/ticks.h"

namespace zt {
namespace {

class SystemClock : public EventClock {
 public:
  std::uint32_t ticks() override { return sys::clockTicks(); }
  ActivationStamp now() override {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Whole milliseconds within the second, 0 to 999, so they fit 16 bits: 250000000 ns gives 250.
    return {static_cast<std::uint32_t>(now.tv_sec),
            static_cast<std::uint16_t>(now.tv_nsec / 1000000)};
  }
};

SystemClock systemClock;
EventClock* installed = &systemClock;

}  // namespace

EventClock* setEventClock(EventClock* clock) {
  EventClock* before = installed;
  installed = clock ? clock : &systemClock;
  return before;
}

EventClock& eventClock() { return *installed; }

}  // namespace zt
