// The two lines of the memory-status box, figure by figure.
#include "shell/memory_status.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace zt {
namespace {

struct StatusCase {
  MemoryFigures figures;
  const char* caption;
  const char* text;
};

TEST(MemoryStatusTest, TheCaptionAndTheTextCarryEveryFigureInFull) {
  const StatusCase cases[] = {
      // The desktop build: no memory region, a fresh heap.
      {{0, {0, 0, 0, 0, 0}, 0}, "[EM0K Mgr0 Cor0]", "[#S0 #F0 LF0 UH0]"},
      // The terminal build's region, kilobytes cut down.
      {{16u << 20 | 1023, {3, 12, 4096, 60000, 71234}, 8123456789},
       "[EM16384K Mgr71234 Cor8123456789]",
       "[#S3 #F12 LF4096 UH60000]"},
      // Each figure at its widest: 16-bit counts, 32-bit sums, a system
      // free figure past 32 bits.
      {{UINT32_MAX, {UINT16_MAX, UINT16_MAX, UINT16_MAX, UINT32_MAX, UINT32_MAX}, UINT64_MAX},
       "[EM4194303K Mgr4294967295 Cor18446744073709551615]",
       "[#S65535 #F65535 LF65535 UH4294967295]"},
  };
  for (const StatusCase& c : cases) {
    char caption[80] = {};
    char text[80] = {};
    formatMemoryStatus(c.figures, caption, sizeof caption, text, sizeof text);
    EXPECT_STREQ(caption, c.caption);
    EXPECT_STREQ(text, c.text);
  }
}

}  // namespace
}  // namespace zt
