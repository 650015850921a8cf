// The clock of the mouse timing: 18.2 ticks per second from a monotonic
// clock, as a 32-bit count that wraps (differences stay right across it).
#pragma once

#include <cstdint>

namespace zt::sys {

inline constexpr double kTicksPerSecond = 18.2;

std::uint32_t clockTicks();

}  // namespace zt::sys
