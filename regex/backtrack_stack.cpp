#include "regex/backtrack_stack.h"

#include "memory/heap/segment_heap.h"

namespace zt {

BacktrackStack::~BacktrackStack() {
  while (first_) {
    Chunk* next = first_->next;
    heapFree(first_);
    first_ = next;
  }
}

// Chunks stay linked once made, so a stack that shrinks and grows again
// reuses them.
void BacktrackStack::nextChunk() {
  Chunk* next = top_ ? top_->next : first_;
  if (!next) {
    next = static_cast<Chunk*>(mustAlloc(sizeof(Chunk)));
    next->previous = top_;
    next->next = nullptr;
    if (top_) {
      top_->next = next;
    } else {
      first_ = next;
    }
  }
  top_ = next;
  topCount_ = 0;
}

void BacktrackStack::previousChunk() {
  top_ = top_->previous;
  topCount_ = kChunkEntries;
}

}  // namespace zt
