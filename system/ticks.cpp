/*
 * Both functions read CLOCK_MONOTONIC and use integer arithmetic, dropping fractions.
 */
#include "system/ticks.h"

#include <time.h>

namespace zt::sys {

std::int64_t monotonicMilliseconds() {
  timespec now;
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

std::uint32_t clockTicks() {
  timespec now;
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  // Tenths of a tick: 182 per second.
  std::uint64_t tenths = static_cast<std::uint64_t>(now.tv_sec) * 182 +
                         static_cast<std::uint64_t>(now.tv_nsec) * 182 / 1000000000;
  // At 1.5 seconds, 182 + 91 = 273 tenths give 27 ticks; the cast keeps the low 32 bits.
  return static_cast<std::uint32_t>(tenths / 10);
}

}  // namespace zt::sys
