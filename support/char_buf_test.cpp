/*
 * Checks that bytes survive resizing, that ownership is respected and that the searches keep to
 * their count. Expected results are offsets or exact bytes, and the search inputs include zero
 * bytes. The fatal case runs as a death test, because the call ends the process.
 */
#include "support/char_buf.h"

#include <gtest/gtest.h>

#include <cstring>

namespace zt {
namespace {

// Copies exactly `size` bytes, so zero bytes inside the literal are kept. The literal must hold
// that many, and the caller deletes the buffer.
CharBuf* bufferWith(const char* bytes, std::uint16_t size) {
  auto* buffer = new CharBuf(size);
  std::memcpy(buffer->data(), bytes, size);
  return buffer;
}

TEST(CharBuf, ResizeKeepsTheFirstBytes) {
  CharBuf buffer(10);
  std::memcpy(buffer.data(), "0123456789", 10);
  buffer.resize(4);
  EXPECT_EQ(buffer.capacity(), 4);
  EXPECT_EQ(std::memcmp(buffer.data(), "0123", 4), 0);
  buffer.resize(10);
  EXPECT_EQ(buffer.capacity(), 10);
  // Only the first four bytes are compared: the others were given up when the buffer shrank, and
  // growing it does not restore them.
  EXPECT_EQ(std::memcmp(buffer.data(), "0123", 4), 0);
}

TEST(CharBuf, SetCharMinusOneWritesTheLastByte) {
  CharBuf buffer(8);
  std::memset(buffer.data(), 'x', 8);
  // This zero is the terminator that the string comparison below depends on.
  buffer.setChar(-1, 0);
  buffer.setChar(0, 'a');
  EXPECT_EQ(buffer.data()[7], 0);
  EXPECT_STREQ(buffer.data(), "axxxxxx");
}

TEST(CharBuf, HandOutAndBorrow) {
  char* handed = nullptr;
  CharBuf owned(16, &handed);
  EXPECT_EQ(handed, owned.data());
  EXPECT_TRUE(owned.isOwner());
  char storage[4] = "abc";
  CharBuf borrowed(4, storage);
  EXPECT_FALSE(borrowed.isOwner());
  // The array is on the stack, so releasing the buffer must only forget it; the text is read again
  // afterwards to show it is intact.
  borrowed.release();
  EXPECT_EQ(borrowed.data(), nullptr);
  EXPECT_STREQ(storage, "abc");
}

TEST(CharBufDeath, ResizeOfBorrowedBufferIsFatal) {
  char storage[4];
  CharBuf borrowed(4, storage);
  EXPECT_EXIT(borrowed.resize(8), ::testing::ExitedWithCode(1), "this is not owner\\.");
}

struct FindCase {
  const char* bytes;
  const char* pattern;
  std::uint16_t count;
  bool anyCase;
  int expected;  // -1 = none
};

TEST(CharBuf, FindBytes) {
  // "abc" at offset 2 ends at byte 5, so a count of 5 finds it and 4 does not. In "xxaBxxAbCx" the
  // start at 2 fails on its third byte and the search goes on to 6.
  const FindCase cases[] = {
      {"xxabcxxxxx", "abc", 10, false, 2},     {"xxabcxxxxx", "abc", 4, false, -1},
      {"xxabcxxxxx", "abc", 5, false, 2},      {"xxabcxxxxx", "abc", 2, false, -1},
      {"xxabcxxxxx", "ABC", 10, false, -1},    {"xxabcxxxxx", "ABC", 10, true, 2},
      {"xxaBxxAbCx", "ABC", 10, true, 6},      {"aaaaaaaaab", "aab", 10, false, 7},
      {"ab\0cdab\0c\0", "b\0c", 10, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    CharBuf* buffer = bufferWith(c.bytes, 10);
    // strlen would give 1 for "b\0c", so a pattern whose second byte is zero is taken as three
    // bytes long. A one-character pattern would be misread here.
    auto length = static_cast<std::uint16_t>(c.pattern[1] == 0 ? 3 : std::strlen(c.pattern));
    char* found = c.anyCase ? buffer->findBytesAnyCase(c.pattern, length, c.count)
                            : buffer->findBytes(c.pattern, length, c.count);
    EXPECT_EQ(found ? found - buffer->data() : -1, c.expected);
    delete buffer;
  }
}

TEST(CharBuf, FindByteTakesTheEarlierOfBothCases) {
  CharBuf* buffer = bufferWith("BAb1", 4);
  EXPECT_EQ(buffer->findByte('a', 4), buffer->data() + 1);
  // 'B' at 0 comes before 'b' at 2, so the other case wins by position.
  EXPECT_EQ(buffer->findByte('b', 4), buffer->data());
  EXPECT_EQ(buffer->findByte('1', 4), buffer->data() + 3);
  // The '1' is at offset 3, just outside a count of 3.
  EXPECT_EQ(buffer->findByte('1', 3), nullptr);
  delete buffer;
}

}  // namespace
}  // namespace zt
