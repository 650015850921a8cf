/*
 * Hands out blocks whose address is their own pointer, small ones from the program's heap and
 * large ones from freed slots or else the arena, so that reads and writes are plain copies.
 */
#include "memory/virtual/heap_virtual_memory.h"

#include <cstring>

#include "memory/heap/segment_heap.h"

namespace zt {
namespace {

// Blocks of more data than this take a slot of their own.
constexpr std::uint16_t kLargestHeapBlock = kVmPageSize / 2;

}  // namespace

HeapVirtualMemory::HeapVirtualMemory() : slots_(kVmPageSize) {}

VirtualAddress HeapVirtualMemory::vmAlloc(std::uint16_t n) {
  void* data;
  if (n <= kLargestHeapBlock) {
    data = mustAlloc(static_cast<std::uint16_t>(n + kVmHeaderSize));
  } else if (freeSlots_) {
    data = freeSlots_;
    // The link must be read before writeHeader overwrites the start of the slot.
    std::memcpy(&freeSlots_, data, sizeof freeSlots_);
  } else {
    data = slots_.take();
  }
  auto block = reinterpret_cast<VirtualAddress>(data);
  writeHeader(block, n);
  return block;
}

void HeapVirtualMemory::vmFree(VirtualAddress block) {
  void* data = reinterpret_cast<void*>(block);
  // Must match the test in vmAlloc, and must read the header before the link is stored over it.
  if (vmSizeOf(block) <= kLargestHeapBlock) {
    heapFree(data);
    return;
  }
  std::memcpy(data, &freeSlots_, sizeof freeSlots_);
  freeSlots_ = data;
}

void HeapVirtualMemory::vmRead(void* destination, VirtualAddress address, std::uint16_t count) {
  std::memcpy(destination, reinterpret_cast<const void*>(address), count);
}

void HeapVirtualMemory::vmWrite(const void* source, VirtualAddress address, std::uint16_t count) {
  std::memcpy(reinterpret_cast<void*>(address), source, count);
}

}  // namespace zt
