// The step rule of the progress bar: it advances only to the next multiple
// of 5 percent, never at 0 and never backwards.
#pragma once

#include <cstdint>

namespace zt {

inline constexpr int kProgressStep = 5;

// The percentage to draw for value / total when `drawn` is drawn already,
// or -1 when nothing changes.  Computed in 64 bits; a value past the total
// counts as 100 percent and a total of 0 draws nothing.
int NextProgressPercent(std::uint64_t value, std::uint64_t total, int drawn);

}  // namespace zt
