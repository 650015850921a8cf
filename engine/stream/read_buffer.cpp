/*
 * Keeps one block and hands out an aligned start within it. Growing frees the old block before
 * taking a larger one, so pointers from earlier calls die then.
 */
#include "engine/stream/read_buffer.h"

#include <cstdint>

namespace zt {
namespace {

constexpr std::uintptr_t kAlignment = 64;

}  // namespace

ReadBuffer::~ReadBuffer() {
  if (block_.handle) blockFree(block_);
}

char* ReadBuffer::reserve(std::size_t n) {
  if (n <= capacity_) return data_;
  if (block_.handle) blockFree(block_);
  auto at = reinterpret_cast<std::uintptr_t>(blockAllocLocked(block_, n + kAlignment - 1));
  // Rounds up to the next multiple of 64: 1000 gives 1063 / 64 * 64 = 1024. At most 63 bytes are
  // skipped, which the extra kAlignment - 1 covers.
  data_ = reinterpret_cast<char*>((at + kAlignment - 1) / kAlignment * kAlignment);
  capacity_ = n;
  return data_;
}

}  // namespace zt
