// The program's own small-block heap: small blocks carved out of large
// segments that are taken from the system and kept until the program ends.
//
// Block layout inside a segment:
//   offset 0   16-bit total size of the block, counting this word
//   offset 2   the caller's data (the address handed out)
// Blocks begin 2 bytes before a 16-byte boundary and their sizes are whole
// multiples of 16, so every address handed out is aligned for any object.
#pragma once

#include <cstddef>
#include <cstdint>

#include "memory/heap/mem_block.h"
#include "memory/heap/segment_arena.h"

namespace zt {

struct HeapStats {
  std::uint16_t segments;
  std::uint16_t freeBlocks;
  std::uint16_t largestFree;  // largest size word on the free list, 0 if empty
  std::uint32_t tailFree;     // sum over segments of capacity - used
  std::uint32_t totalFree;    // tail free plus every free block
};

// Usable bytes of a segment in each build.
inline constexpr std::uint16_t kTerminalSegmentCapacity = 65531;
inline constexpr std::uint16_t kDesktopSegmentCapacity = 65535;

class SegmentHeap {
 public:
  static constexpr std::uint16_t kGranule = 16;
  // Bytes before the first block of a segment, so that data is aligned.
  static constexpr std::uint16_t kSegmentLead = kGranule - 2;
  static constexpr std::size_t kFreeListStep = 1000;

  explicit SegmentHeap(std::uint16_t segmentCapacity);
  ~SegmentHeap();
  SegmentHeap(const SegmentHeap&) = delete;
  SegmentHeap& operator=(const SegmentHeap&) = delete;

  // Null only when the request cannot fit a segment.
  void* alloc(std::uint16_t size);
  void free(void* data);
  void* realloc(void* data, std::uint16_t size);
  HeapStats stats() const;

  // The largest request alloc accepts.
  std::uint16_t largestRequest() const;
  // Total size of the block that holds `data`.
  std::uint16_t blockSize(const void* data) const;
  // Entries the free list's array has room for.
  std::size_t freeListCapacity() const { return freeCapacity_; }

 private:
  struct Segment {
    std::uint8_t* base;
    std::uint16_t used;  // the next block starts at base + used
  };

  // Total block size for a request, or 0 when it is too large.
  std::uint16_t totalFor(std::uint16_t size) const;
  long findFree(std::uint16_t total);
  std::uint8_t* takeTail(std::uint16_t total);
  Segment& addSegment();
  void insertEntry(std::size_t index, std::uint8_t* block);
  void removeEntry(std::size_t index);
  std::uint16_t entrySize(std::size_t index) const;

  std::uint16_t capacity_;
  SegmentArena arena_;
  MemBlock segmentTable_;
  std::size_t segmentCount_ = 0;
  MemBlock freeList_;
  std::size_t freeCount_ = 0;
  std::size_t freeCapacity_ = 0;
  long cacheIndex_ = -1;  // index of the largest free block, -1 = unknown
  std::uint16_t cacheSize_ = 0;
};

// The program's one heap.
SegmentHeap& theHeap();

// Never returns null: a refused request ends the program ("Out of memory.").
void* mustAlloc(std::uint16_t size);
void* heapAlloc(std::uint16_t size);
void heapFree(void* data);
void* heapRealloc(void* data, std::uint16_t size);
// Null, as heapAlloc, when count x itemSize does not fit one block.
void* heapAllocZeroed(std::uint16_t count, std::uint16_t itemSize);
char* heapStrDup(const char* text);
HeapStats heapStats();
// Bytes of memory the system still has available.
std::uint64_t systemFreeMemory();

}  // namespace zt
