/*
 * Rounds a request up to a block size, looks for it on the free list, and only then cuts it from
 * the unused tail of a segment. A freed block goes back on the list, which is in address order,
 * and joins any free neighbour it touches. The size word in front of the data is the one record of
 * a block's length, used or free. The index of the largest free block is remembered to spare
 * scans, so whatever changes the list must keep that index in step or forget it.
 */
#include "memory/heap/segment_heap.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <new>

#include "memory/heap/heap_poison.h"
#include "memory/heap/memory_failure.h"

namespace zt {
namespace {

// Size words are poisoned like free memory; the heap opens one only for the
// moment it reads or writes it.
std::uint16_t readSizeWord(const std::uint8_t* block) {
  unpoisonHeapBytes(block, 2);
  std::uint16_t size;
  std::memcpy(&size, block, 2);
  poisonHeapBytes(block, 2);
  return size;
}

void writeSizeWord(std::uint8_t* block, std::uint16_t size) {
  unpoisonHeapBytes(block, 2);
  std::memcpy(block, &size, 2);
  poisonHeapBytes(block, 2);
}

std::uint8_t* blockOf(const void* data) {
  return const_cast<std::uint8_t*>(static_cast<const std::uint8_t*>(data)) - 2;
}

}  // namespace

SegmentHeap::SegmentHeap(std::uint16_t segmentCapacity)
    : capacity_(segmentCapacity), arena_(segmentCapacity) {}

SegmentHeap::~SegmentHeap() {
  // Members are destroyed after this body, so the segments are still mapped while their bytes are
  // opened.
  auto* segments = static_cast<Segment*>(segmentTable_.address);
  // The arena unmaps the segments; the sanitizer must not see them as
  // poisoned when the addresses are mapped again.
  for (std::size_t i = 0; i < segmentCount_; ++i) unpoisonHeapBytes(segments[i].base, capacity_);
  if (segmentTable_.handle) blockFree(segmentTable_);
  if (freeList_.handle) blockFree(freeList_);
}

std::uint16_t SegmentHeap::totalFor(std::uint16_t size) const {
  // Adds the size word and rounds up: 14 bytes give 31 / 16 * 16 = 16, and 15 bytes give 32. The
  // sum needs 32 bits, since a size near 65535 would wrap to a tiny block in 16.
  std::uint32_t total = (std::uint32_t{size} + 2 + kGranule - 1) / kGranule * kGranule;
  // A fresh segment serves only a block strictly smaller than its room.
  if (total >= std::uint32_t{capacity_} - kSegmentLead) return 0;
  return static_cast<std::uint16_t>(total);
}

// The largest multiple of 16 below the room, less the size word: 65531 - 14 = 65517 gives 65504 -
// 2 = 65502. It must stay in step with the limit in totalFor.
std::uint16_t SegmentHeap::largestRequest() const {
  std::uint32_t room = capacity_ - kSegmentLead;
  return static_cast<std::uint16_t>((room - 1) / kGranule * kGranule - 2);
}

std::uint16_t SegmentHeap::blockSize(const void* data) const { return readSizeWord(blockOf(data)); }

std::uint16_t SegmentHeap::entrySize(std::size_t index) const {
  return readSizeWord(static_cast<std::uint8_t**>(freeList_.address)[index]);
}

// Returns a list index, or -1 to send alloc to a tail. A known cache answers alone, without a
// scan; otherwise the first fit wins, and only a scan that finds none records the largest entry,
// so that repeated large requests do not walk the list again.
long SegmentHeap::findFree(std::uint16_t total) {
  if (freeCount_ == 0) {
    cacheIndex_ = -1;
    return -1;
  }
  if (cacheIndex_ >= 0) return cacheSize_ >= total ? cacheIndex_ : -1;
  long largest = -1;
  std::uint16_t largestSize = 0;
  for (std::size_t i = 0; i < freeCount_; ++i) {
    std::uint16_t size = entrySize(i);
    if (size >= total) return static_cast<long>(i);
    if (largest < 0 || size > largestSize) {
      largest = static_cast<long>(i);
      largestSize = size;
    }
  }
  cacheIndex_ = largest;
  cacheSize_ = largestSize;
  return -1;
}

SegmentHeap::Segment& SegmentHeap::addSegment() {
  auto* base = static_cast<std::uint8_t*>(arena_.take());
  poisonHeapBytes(base, capacity_);
  auto* segments = static_cast<Segment*>(
      blockResizeLocked(segmentTable_, (segmentCount_ + 1) * sizeof(Segment)));
  // Starting at the lead of 14 puts the first data address at base + 16. The reference returned
  // points into the table, which the next added segment may move.
  segments[segmentCount_] = Segment{base, kSegmentLead};
  return segments[segmentCount_++];
}

std::uint8_t* SegmentHeap::takeTail(std::uint16_t total) {
  auto* segments = static_cast<Segment*>(segmentTable_.address);
  Segment* chosen = nullptr;
  for (std::size_t i = segmentCount_; i-- > 0;) {
    // The strict test keeps used below the capacity, so it fits 16 bits. totalFor applies the same
    // limit, which is why a fresh segment needs no test.
    if (capacity_ - segments[i].used > total) {
      chosen = &segments[i];
      break;
    }
  }
  if (!chosen) chosen = &addSegment();
  std::uint8_t* block = chosen->base + chosen->used;
  chosen->used = static_cast<std::uint16_t>(chosen->used + total);
  return block;
}

void* SegmentHeap::alloc(std::uint16_t size) {
  std::uint16_t total = totalFor(size);
  if (total == 0) return nullptr;
  std::uint8_t* block;
  long found = findFree(total);
  if (found >= 0) {
    auto** entries = static_cast<std::uint8_t**>(freeList_.address);
    block = entries[found];
    std::uint16_t freeSize = readSizeWord(block);
    // Both sizes are multiples of 16, so a remainder has room for its own size word. Cutting 32
    // from 208 leaves 176 at block + 32, in the same list place, which keeps the address order.
    // The entry may have been the largest, so the cache is forgotten.
    if (total < freeSize) {
      cacheIndex_ = -1;
      entries[found] = block + total;
      writeSizeWord(block + total, static_cast<std::uint16_t>(freeSize - total));
    } else {
      removeEntry(static_cast<std::size_t>(found));
    }
  } else {
    block = takeTail(total);
  }
  writeSizeWord(block, total);
  // Only the bytes asked for are opened; the padding up to the block's end stays poisoned.
  unpoisonHeapBytes(block + 2, size);
  return block + 2;
}

void SegmentHeap::insertEntry(std::size_t index, std::uint8_t* block) {
  // The array is full exactly when the count is a multiple of the step: the 1001st entry grows it
  // from 1000 places to 2000.
  if (freeCount_ % kFreeListStep == 0) {
    freeCapacity_ = freeCount_ + kFreeListStep;
    blockResizeLocked(freeList_, freeCapacity_ * sizeof(std::uint8_t*));
  }
  auto** entries = static_cast<std::uint8_t**>(freeList_.address);
  std::memmove(entries + index + 1, entries + index, (freeCount_ - index) * sizeof(*entries));
  entries[index] = block;
  ++freeCount_;
  // An unknown cache stays unknown, because one new entry says nothing about the others. The
  // block's size word must already be set for the comparison below.
  if (cacheIndex_ < 0) return;
  std::uint16_t size = readSizeWord(block);
  if (index == freeCount_ - 1) {
    if (cacheSize_ < size) {
      cacheIndex_ = static_cast<long>(index);
      cacheSize_ = size;
    }
  } else if (size > cacheSize_) {
    cacheIndex_ = static_cast<long>(index);
    cacheSize_ = size;
  } else if (cacheIndex_ >= static_cast<long>(index)) {
    ++cacheIndex_;
  }
}

void SegmentHeap::removeEntry(std::size_t index) {
  // Removing an entry below the cached one shifts it down by one; removing the cached one leaves
  // the largest unknown until a scan fails again.
  if (cacheIndex_ >= 0) {
    if (static_cast<long>(index) == cacheIndex_) {
      cacheIndex_ = -1;
    } else if (static_cast<long>(index) < cacheIndex_) {
      --cacheIndex_;
    }
  }
  if (freeCount_ == 1) {
    blockFree(freeList_);
    freeCount_ = 0;
    freeCapacity_ = 0;
    return;
  }
  auto** entries = static_cast<std::uint8_t**>(freeList_.address);
  std::memmove(entries + index, entries + index + 1, (freeCount_ - index - 1) * sizeof(*entries));
  --freeCount_;
  // Leaves no spare place at a multiple of the step, which is the state insertEntry takes as its
  // sign to grow.
  if (freeCount_ % kFreeListStep == 0) {
    freeCapacity_ = freeCount_;
    blockResizeLocked(freeList_, freeCapacity_ * sizeof(std::uint8_t*));
  }
}

// The address must be one that this heap handed out and that is still in use, since the length is
// read from the word before it.
void SegmentHeap::free(void* data) {
  std::uint8_t* block = blockOf(data);
  std::uint16_t size = readSizeWord(block);
  poisonHeapBytes(block, size);

  // First entry above the block: the list is in address order.
  auto** entries = static_cast<std::uint8_t**>(freeList_.address);
  auto i = static_cast<std::size_t>(
      std::upper_bound(entries, entries + freeCount_, block, std::less<>()) - entries);
  insertEntry(i, block);
  // insertEntry and removeEntry may move the array, so the pointer is fetched again before its
  // next use.
  entries = static_cast<std::uint8_t**>(freeList_.address);

  // Blocks of two segments can never touch: each segment begins with a lead
  // that no block covers, so address adjacency implies the same segment.
  if (i > 0 && entries[i - 1] + entrySize(i - 1) == block) {
    // The lower block grows over the freed one and i steps back to it, so the test after this can
    // join the upper neighbour too: 48 freed between 16 and 112 gives 64, then 176.
    writeSizeWord(entries[i - 1], static_cast<std::uint16_t>(entrySize(i - 1) + size));
    removeEntry(i);
    entries = static_cast<std::uint8_t**>(freeList_.address);
    --i;
  }
  if (i + 1 < freeCount_ && entries[i] + entrySize(i) == entries[i + 1]) {
    writeSizeWord(entries[i], static_cast<std::uint16_t>(entrySize(i) + entrySize(i + 1)));
    removeEntry(i + 1);
  }
}

void* SegmentHeap::realloc(void* data, std::uint16_t size) {
  // Taking the new block first leaves the old one intact on a refusal. The data moves even when it
  // shrinks, and null data makes this a plain alloc.
  void* fresh = alloc(size);
  if (!fresh) return nullptr;
  if (data) {
    std::uint16_t oldData = static_cast<std::uint16_t>(blockSize(data) - 2);
    std::uint16_t keep = oldData < size ? oldData : size;
    // The old length includes padding: a request of 40 has a block of 48 and counts as 46. That
    // padding is poisoned and must be opened for the copy.
    unpoisonHeapBytes(data, keep);
    std::memcpy(fresh, data, keep);
    free(data);
  }
  return fresh;
}

HeapStats SegmentHeap::stats() const {
  HeapStats stats{};
  stats.segments = static_cast<std::uint16_t>(segmentCount_);
  stats.freeBlocks = static_cast<std::uint16_t>(freeCount_);
  const auto* segments = static_cast<const Segment*>(segmentTable_.address);
  for (std::size_t i = 0; i < segmentCount_; ++i) stats.tailFree += capacity_ - segments[i].used;
  stats.totalFree = stats.tailFree;
  for (std::size_t i = 0; i < freeCount_; ++i) {
    std::uint16_t size = entrySize(i);
    // Sizes include the size word, so the largest request this entry can serve is 2 less.
    if (size > stats.largestFree) stats.largestFree = size;
    stats.totalFree += size;
  }
  return stats;
}

SegmentHeap& theHeap() {
  // Never destroyed: objects freed by static destructors still find it.
  alignas(SegmentHeap) static unsigned char storage[sizeof(SegmentHeap)];
  static SegmentHeap* heap = new (storage) SegmentHeap(kTerminalSegmentCapacity);
  return *heap;
}

void* heapAlloc(std::uint16_t size) { return theHeap().alloc(size); }

void* mustAlloc(std::uint16_t size) {
  void* data = heapAlloc(size);
  if (!data) fatalMemoryError("Out of memory.", true);
  return data;
}

void heapFree(void* data) { theHeap().free(data); }

void* heapRealloc(void* data, std::uint16_t size) { return theHeap().realloc(data, size); }

void* heapAllocZeroed(std::uint16_t count, std::uint16_t itemSize) {
  // A product past 16 bits would wrap to a block smaller than the items.
  std::uint32_t bytes = std::uint32_t{count} * itemSize;
  if (bytes > UINT16_MAX) return nullptr;
  // Sizes above largestRequest still get this far and are refused by heapAlloc, hence the null
  // test.
  auto size = static_cast<std::uint16_t>(bytes);
  void* data = heapAlloc(size);
  if (data) std::memset(data, 0, size);
  return data;
}

char* heapStrDup(const char* text) {
  std::size_t length = std::strlen(text);
  // 65535 characters and the terminator make 65536, which would wrap to a request for 0 bytes.
  if (length >= 0xFFFF) return nullptr;
  auto* copy = static_cast<char*>(heapAlloc(static_cast<std::uint16_t>(length + 1)));
  if (copy) std::memcpy(copy, text, length + 1);
  return copy;
}

HeapStats heapStats() { return theHeap().stats(); }

std::uint64_t systemFreeMemory() {
  std::FILE* meminfo = std::fopen("/proc/meminfo", "r");
  if (!meminfo) return 0;
  char line[128];
  unsigned long long kilobytes = 0;
  // Stops at the first line that matches; if none does, the result is 0, as when the file cannot
  // be opened.
  while (std::fgets(line, sizeof line, meminfo)) {
    if (std::sscanf(line, "MemAvailable: %llu kB", &kilobytes) == 1) break;
  }
  std::fclose(meminfo);
  return kilobytes * 1024;
}

}  // namespace zt
