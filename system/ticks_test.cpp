#include "system/ticks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace zt::sys {
namespace {

TEST(Ticks, CountEighteenPointTwoPerSecondOfTheMonotonicClock) {
  auto start = std::chrono::steady_clock::now();
  std::uint32_t first = clockTicks();
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  std::uint32_t last = clockTicks();
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Each reading is cut to a whole tick, so one tick either way.
  double expected = seconds * kTicksPerSecond;
  EXPECT_GE(last - first, 12u);
  EXPECT_LE(std::abs(static_cast<double>(last - first) - expected), 1.5);
}

}  // namespace
}  // namespace zt::sys
