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

// The pages come from the system in 2 MB steps as the carving reaches
// them: all of the first step at once, none beyond the step in use.
TEST(SegmentArena, PagesAreTakenAheadOneStepAtATime) {
  constexpr std::size_t kStep = std::size_t{2} << 20;
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  auto residentPages = [&](char* from, std::size_t bytes) {
    std::vector<unsigned char> flags(bytes / page);
    EXPECT_EQ(mincore(from, bytes, flags.data()), 0);
    return static_cast<std::size_t>(
        std::count_if(flags.begin(), flags.end(), [](unsigned char f) { return (f & 1) != 0; }));
  };
  SegmentArena arena(16384);
  auto* first = static_cast<char*>(arena.take());
  EXPECT_EQ(residentPages(first, kStep), kStep / page);
  EXPECT_EQ(residentPages(first + kStep, kStep), 0u);
  for (std::size_t taken = 16384; taken <= kStep; taken += 16384) arena.take();
  EXPECT_EQ(residentPages(first + kStep, kStep), kStep / page);
  EXPECT_EQ(residentPages(first + 2 * kStep, kStep), 0u);
}

}  // namespace
}  // namespace zt
