/*
 * Checks the step rule in two ways: a table makes single calls with a chosen drawn percentage, and
 * a loop feeds each returned step back in as the next drawn value, as a caller does.
 */
#include "shell/progress_steps.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

struct StepCase {
  const char* name;
  std::uint64_t value;
  std::uint64_t total;
  int drawn;
  int expected;
};

// 199 of 1000 is 19.9 percent, which integer division cuts to 19, so step 20 is not due yet. The
// two huge rows are shifted right by 7 bits once before the multiplication and still give 93 and
// 50.
const StepCase kSteps[] = {
    {"nothing done", 0, 40, 0, -1},
    {"2 percent is not a step", 1, 40, 0, -1},
    {"5 percent is the first step", 2, 40, 0, 5},
    {"the same step twice draws once", 2, 40, 5, -1},
    {"going back changes nothing", 4, 40, 50, -1},
    {"half", 20, 40, 45, 50},
    {"a skipped step is drawn when reached", 20, 40, 5, 50},
    {"all", 40, 40, 95, 100},
    {"past the total counts as all", 41, 40, 95, 100},
    {"no total draws nothing", 5, 0, 0, -1},
    {"percentages are cut, not rounded", 199, 1000, 15, -1},
    {"huge files keep 64-bit percentages", 0xF000000000000000u, 0xFFFFFFFFFFFFFFFFu, 90, -1},
    {"huge half", 0x8000000000000000u, 0xFFFFFFFFFFFFFFFFu, 45, 50},
};

TEST(ProgressSteps, AdvanceOnlyToTheNextMultipleOfFive) {
  for (const StepCase& c : kSteps) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NextProgressPercent(c.value, c.total, c.drawn), c.expected);
  }
}

TEST(ProgressSteps, ARunOfUpdatesDrawsEachStepOnce) {
  int drawn = 0;
  int draws = 0;
  for (std::uint64_t value = 0; value <= 1000; ++value) {
    int next = NextProgressPercent(value, 1000, drawn);
    if (next < 0) continue;
    // One update is a tenth of a percent, so no multiple of 5 can be jumped over here.
    EXPECT_EQ(next, drawn + kProgressStep);
    drawn = next;
    ++draws;
  }
  EXPECT_EQ(draws, 20);
  EXPECT_EQ(drawn, 100);
}

}  // namespace
}  // namespace zt
