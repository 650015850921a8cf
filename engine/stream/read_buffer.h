// A buffer for large reads of a file.  Its start lies on a 64-byte
// boundary: the system's copy into a buffer that starts inside a cache
// line runs at about half the speed.
#pragma once

#include <cstddef>

#include "memory/heap/mem_block.h"

namespace zt {

class ReadBuffer {
 public:
  ReadBuffer() = default;
  ~ReadBuffer();
  ReadBuffer(const ReadBuffer&) = delete;
  ReadBuffer& operator=(const ReadBuffer&) = delete;

  // Room for n bytes, with what the buffer held lost when it had less.
  // Ends the program with "Out of memory." when the system refuses.
  char* reserve(std::size_t n);
  char* data() const { return data_; }
  std::size_t capacity() const { return capacity_; }

 private:
  MemBlock block_;
  char* data_ = nullptr;
  std::size_t capacity_ = 0;
};

}  // namespace zt
