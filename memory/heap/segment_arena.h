// Where a heap's segments come from: large mappings carved in order, whose
// pages are taken from the system in one call per step as the carving
// reaches them, the steps doubling from 64 KB to 2 MB, so that a growing
// heap costs a call per 2 MB rather than a page fault per 4 KB page, and a
// small one takes no more pages than it is about to use.  Huge pages are not asked for:
// where the system hands free memory back to its host in 2 MB blocks, a
// fresh huge page costs several times what 512 small ones do.  Segments
// are never given back one by one; the mappings go when the arena does.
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
  std::size_t step_;  // the bytes of pages the next step takes
  MemBlock chunks_;   // the mappings' addresses
  std::size_t chunkCount_ = 0;
  char* next_ = nullptr;
  char* end_ = nullptr;
  char* populated_ = nullptr;  // the pages from here to end_ were not taken yet
};

}  // namespace zt
