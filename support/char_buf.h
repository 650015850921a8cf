// The program's string and byte-buffer type: storage of a known capacity
// that either belongs to the buffer (it can grow and is freed with it) or
// is borrowed (it must not be resized).  Text in it is NUL-terminated and
// the capacity counts the terminator.
#pragma once

#include <cstdint>

#include "memory/heap/heap_object.h"

namespace zt {

class CharBuf : public HeapObject {
 public:
  // Owned storage of `size` bytes, not cleared.
  explicit CharBuf(std::uint16_t size);
  // Borrowed storage; never resized or freed by the buffer.
  CharBuf(std::uint16_t capacity, char* storage);
  // Owned storage whose address is also handed to the caller.
  CharBuf(std::uint16_t size, char** storageOut);
  ~CharBuf();
  CharBuf(const CharBuf&) = delete;
  CharBuf& operator=(const CharBuf&) = delete;

  char* data() { return storage_; }
  const char* data() const { return storage_; }
  std::uint16_t capacity() const { return capacity_; }
  bool isOwner() const { return owner_ != 0; }

  // The first min(old, n) bytes survive.  Fatal on a borrowed buffer.
  void resize(std::uint16_t n);
  // Index -1 is the last byte.
  void setChar(int index, char c);
  // Frees owned storage; the capacity is kept.
  void release();

  // The earlier of the first occurrences of `c` and, for a letter, of the
  // same letter in the other case, within the first `count` bytes.
  char* findByte(char c, std::uint16_t count) const;
  char* findBytes(const char* pattern, std::uint16_t length, std::uint16_t count) const;
  char* findBytesAnyCase(const char* pattern, std::uint16_t length, std::uint16_t count) const;

 private:
  std::uint16_t capacity_;
  std::uint16_t owner_;
  char* storage_;
};

}  // namespace zt
