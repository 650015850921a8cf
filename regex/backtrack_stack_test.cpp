/*
 * Checks last-in, first-out order across chunk borders, reuse of chunks after shrinking, and the
 * entry limit.
 */
#include "regex/backtrack_stack.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

// The number travels in `count`, which is all the tests compare.
BacktrackEntry entryNumber(std::size_t i) { return {nullptr, nullptr, i}; }

TEST(BacktrackStack, PopsInReverseOrderAcrossChunks) {
  BacktrackStack stack(100000);
  // Grow past several chunks, shrink into the first, and grow again.
  for (std::size_t round = 0; round < 2; ++round) {
    // At 2048 entries a chunk, 7000 fill three chunks and put 856 in a fourth.
    for (std::size_t i = 0; i < 7000; ++i) ASSERT_TRUE(stack.push(entryNumber(i)));
    EXPECT_EQ(stack.size(), 7000u);
    BacktrackEntry entry;
    for (std::size_t i = 7000; i-- > 100;) {
      ASSERT_TRUE(stack.pop(entry));
      ASSERT_EQ(entry.count, i);
    }
    // Entry 100 lies in the first chunk, so these pushes move forward through chunks that are
    // already linked.
    for (std::size_t i = 100; i < 5000; ++i) ASSERT_TRUE(stack.push(entryNumber(i)));
    for (std::size_t i = 5000; i-- > 0;) {
      ASSERT_TRUE(stack.pop(entry));
      ASSERT_EQ(entry.count, i);
    }
    EXPECT_FALSE(stack.pop(entry));
  }
}

TEST(BacktrackStack, RefusesPastItsLimitAndClears) {
  BacktrackStack stack(3);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(stack.push(entryNumber(i)));
  EXPECT_FALSE(stack.push(entryNumber(3)));
  EXPECT_EQ(stack.size(), 3u);
  // Clearing resets the size the limit is checked against, so pushing works again.
  stack.clear();
  BacktrackEntry entry;
  EXPECT_FALSE(stack.pop(entry));
  EXPECT_TRUE(stack.push(entryNumber(9)));
  ASSERT_TRUE(stack.pop(entry));
  EXPECT_EQ(entry.count, 9u);
}

}  // namespace
}  // namespace zt
