// The program's monotonic clock: milliseconds, and the 18.2 ticks per
// second of the mouse timing as a 32-bit count that wraps (differences stay
// right across it).
#pragma once

#include <cstdint>

namespace zt::sys {

inline constexpr double kTicksPerSecond = 18.2;

std::int64_t monotonicMilliseconds();
std::uint32_t clockTicks();

}  // namespace zt::sys
