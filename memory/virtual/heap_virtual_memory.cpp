#include "memory/virtual/heap_virtual_memory.h"

#include <cstring>

#include "memory/heap/segment_heap.h"

namespace zt {

VirtualAddress HeapVirtualMemory::vmAlloc(std::uint16_t n) {
  void* data = mustAlloc(static_cast<std::uint16_t>(n + kVmHeaderSize));
  auto block = reinterpret_cast<VirtualAddress>(data);
  writeHeader(block, n);
  return block;
}

void HeapVirtualMemory::vmFree(VirtualAddress block) { heapFree(reinterpret_cast<void*>(block)); }

void HeapVirtualMemory::vmRead(void* destination, VirtualAddress address, std::uint16_t count) {
  std::memcpy(destination, reinterpret_cast<const void*>(address), count);
}

void HeapVirtualMemory::vmWrite(const void* source, VirtualAddress address, std::uint16_t count) {
  std::memcpy(reinterpret_cast<void*>(address), source, count);
}

}  // namespace zt
