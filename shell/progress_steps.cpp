#include "shell/progress_steps.h"

namespace zt {

int NextProgressPercent(std::uint64_t value, std::uint64_t total, int drawn) {
  if (total == 0) return -1;
  // Scaled down until value x 100 cannot overflow; the percentage stays.
  while (total > UINT64_MAX / 100) {
    value >>= 7;
    total >>= 7;
  }
  if (value > total) value = total;
  auto percent = static_cast<int>(value * 100 / total);
  if (percent == 0 || percent % kProgressStep != 0 || percent <= drawn) return -1;
  return percent;
}

}  // namespace zt
