/*
 * Reserves a run of growing sizes and then a small one from a single buffer, checking each time
 * that the start is aligned and that all n bytes can be written.
 */
#include "engine/stream/read_buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace zt {
namespace {

TEST(ReadBuffer, EveryReserveGivesAlignedWritableRoom) {
  ReadBuffer buffer;
  EXPECT_EQ(buffer.capacity(), 0u);
  for (std::size_t n : {1u, 100u, 4096u, 65537u, 600000u, 3000u}) {
    char* room = buffer.reserve(n);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(room) % 64, 0u) << n;
    EXPECT_EQ(room, buffer.data()) << n;
    EXPECT_GE(buffer.capacity(), n) << n;
    std::memset(room, 'x', n);
    EXPECT_EQ(room[n - 1], 'x') << n;
  }
  // A smaller reserve keeps the room it has.
  EXPECT_EQ(buffer.capacity(), 600000u);
}

}  // namespace
}  // namespace zt
