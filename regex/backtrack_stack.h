// The matcher's record of what to try next when the current path fails:
// choices not yet taken and group slots to restore.  It lives in heap
// chunks, so its depth is bounded by its limit, not by the machine stack.
#pragma once

#include <cstddef>
#include <cstdint>

#include "memory/heap/heap_object.h"

namespace zt {

struct BacktrackEntry {
  // A choice: the RX_ALTERNATIVE to try, or the repetition to back off.
  // Null: a slot to restore.
  const std::uint8_t* node;
  // A choice: the input position to resume at (for a repetition, where it
  // began).  A slot: the value to restore.
  const char* position;
  // A repetition: the count to try next.  A slot: its index.
  std::size_t count;
};

class BacktrackStack : public HeapObject {
 public:
  explicit BacktrackStack(std::size_t limit) : limit_(limit) {}
  ~BacktrackStack();
  BacktrackStack(const BacktrackStack&) = delete;
  BacktrackStack& operator=(const BacktrackStack&) = delete;

  // False, with nothing pushed, when the stack holds `limit` entries.
  bool push(const BacktrackEntry& entry) {
    if (size_ >= limit_) return false;
    if (!top_ || topCount_ == kChunkEntries) nextChunk();
    top_->entries[topCount_++] = entry;
    ++size_;
    return true;
  }

  // False when the stack is empty.
  bool pop(BacktrackEntry& entry) {
    if (size_ == 0) return false;
    if (topCount_ == 0) previousChunk();
    entry = top_->entries[--topCount_];
    --size_;
    return true;
  }

  // Keeps the chunks for the next use.
  void clear() {
    top_ = first_;
    topCount_ = 0;
    size_ = 0;
  }

  std::size_t size() const { return size_; }

 private:
  static constexpr std::size_t kChunkEntries = 2048;
  struct Chunk {
    Chunk* previous;
    Chunk* next;
    BacktrackEntry entries[kChunkEntries];
  };

  // Moves the top to the next chunk, made when missing.
  void nextChunk();
  void previousChunk();

  std::size_t limit_;
  std::size_t size_ = 0;
  Chunk* first_ = nullptr;
  Chunk* top_ = nullptr;  // the chunk holding the top entry, or the first one
  std::size_t topCount_ = 0;
};

}  // namespace zt
