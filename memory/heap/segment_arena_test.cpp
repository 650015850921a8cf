#include "memory/heap/segment_arena.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace zt {
namespace {

TEST(SegmentArena, SegmentsAreAlignedDisjointAndWritableAcrossMappings) {
  constexpr std::size_t kSegment = 65531;
  SegmentArena arena(kSegment);
  // More segments than one mapping holds, so the arena maps again.
  std::vector<char*> segments;
  for (int i = 0; i < 1200; ++i) {
    auto* segment = static_cast<char*>(arena.take());
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(segment) % 16, 0u);
    std::memset(segment, i & 0xFF, kSegment);
    segments.push_back(segment);
  }
  for (std::size_t i = 0; i < segments.size(); ++i) {
    EXPECT_EQ(static_cast<unsigned char>(segments[i][0]), i & 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(segments[i][kSegment - 1]), i & 0xFF);
  }
  std::sort(segments.begin(), segments.end());
  for (std::size_t i = 1; i < segments.size(); ++i) {
    EXPECT_GE(static_cast<std::size_t>(segments[i] - segments[i - 1]), kSegment);
  }
}

// The pages come from the system a step at a time as the carving reaches
// them, the steps doubling from 64 KB to 2 MB: all of a step at once, none
// beyond the step in use.
TEST(SegmentArena, PagesAreTakenAheadOneGrowingStepAtATime) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  auto residentPages = [&](char* from, std::size_t bytes) {
    std::vector<unsigned char> flags(bytes / page);
    EXPECT_EQ(mincore(from, bytes, flags.data()), 0);
    return static_cast<std::size_t>(
        std::count_if(flags.begin(), flags.end(), [](unsigned char f) { return (f & 1) != 0; }));
  };
  constexpr std::size_t kSegment = 16384;
  SegmentArena arena(kSegment);
  auto* first = static_cast<char*>(arena.take());
  std::size_t carved = kSegment;
  std::size_t stepStart = 0;
  for (std::size_t step = std::size_t{64} << 10; stepStart < (std::size_t{8} << 20);
       stepStart += step, step = std::min(step * 2, std::size_t{2} << 20)) {
    SCOPED_TRACE(stepStart);
    // Carving into the step takes all of it, and nothing past it.
    for (; carved <= stepStart; carved += kSegment) arena.take();
    EXPECT_EQ(residentPages(first + stepStart, step), step / page);
    EXPECT_EQ(residentPages(first + stepStart + step, std::size_t{2} << 20), 0u);
  }
}

}  // namespace
}  // namespace zt
