// Where a heap's segments come from: large mappings carved in order, so
// that the system can back them with huge pages and a growing heap costs a
// few page faults rather than one per 4 KB page.  Segments are never given
// back one by one; the mappings go when the arena does.
#pragma once

#include <cstddef>

#include "memory/heap/mem_block.h"

namespace zt {

class SegmentArena {
 public:
  // Every segment taken holds `segmentBytes` and starts on a 16-byte
  // boundary.
  explicit SegmentArena(std::size_t segmentBytes);
  ~SegmentArena();
  SegmentArena(const SegmentArena&) = delete;
  SegmentArena& operator=(const SegmentArena&) = delete;

  // Ends the program with "Out of memory." when the system refuses.
  void* take();

 private:
  std::size_t stride_;
  MemBlock chunks_;  // the mappings' addresses
  std::size_t chunkCount_ = 0;
  char* next_ = nullptr;
  char* end_ = nullptr;
};

}  // namespace zt
