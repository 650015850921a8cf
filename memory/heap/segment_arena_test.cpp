#include "memory/heap/segment_arena.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace zt
