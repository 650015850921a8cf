// The clocks the window system reads: the 18.2-per-second ticks of the
// mouse timing and the time of the activation stamps.  Both default to the
// system's monotonic clock; tests install their own.
#pragma once

#include <cstdint>

#include "textwin/windows/text_window.h"

namespace zt {

class EventClock {
 public:
  // 18.2 ticks per second, wrapping at 32 bits.
  virtual std::uint32_t ticks() = 0;
  virtual ActivationStamp now() = 0;

 protected:
  virtual ~EventClock() = default;
};

// Null puts back the system clock.  Answers the clock before.
EventClock* setEventClock(EventClock* clock);
EventClock& eventClock();

}  // namespace zt
