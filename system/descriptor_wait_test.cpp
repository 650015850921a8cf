/*
 * Follows two pipes and a negative descriptor from silence to a byte in one and the end of the
 * other, checking the flags and the count.
 */
#include "system/descriptor_wait.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace zt::sys {
namespace {

TEST(DescriptorWait, ReadyWithBytesAndAtTheEndNeverBefore) {
  int first[2];
  int second[2];
  ASSERT_EQ(::pipe(first), 0);
  ASSERT_EQ(::pipe(second), 0);
  const int watched[] = {first[0], -1, second[0]};
  // They start as true so that the call is seen to clear them, even for the descriptor -1.
  bool ready[3] = {true, true, true};
  EXPECT_EQ(waitReadable(watched, 3, 0, ready), 0);
  EXPECT_FALSE(ready[0] || ready[1] || ready[2]);
  EXPECT_FALSE(waitReadable(first[0], 20));  // the time runs out

  ASSERT_EQ(::write(second[1], "x", 1), 1);
  // No bound is needed: the byte is already in the pipe, so poll returns at once.
  EXPECT_EQ(waitReadable(watched, 3, -1, ready), 1);
  EXPECT_FALSE(ready[0]);
  EXPECT_FALSE(ready[1]);
  EXPECT_TRUE(ready[2]);

  ::close(first[1]);  // the end: a read would answer 0 at once
  EXPECT_TRUE(waitReadable(first[0], -1));
  for (int descriptor : {first[0], second[0], second[1]}) ::close(descriptor);
}

}  // namespace
}  // namespace zt::sys
