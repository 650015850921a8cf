/*
 * Builds the size, header and resize operations out of the back end's own read, write, allocate
 * and free, and holds the pointer to the memory in use.
 */
#include "memory/virtual/virtual_memory.h"

#include <cstring>

#include "memory/heap/segment_heap.h"
#include "memory/virtual/heap_virtual_memory.h"
#include "support/error_report.h"

namespace zt {
namespace {

VirtualMemory* installed = nullptr;

}  // namespace

VirtualMemory::~VirtualMemory() {
  // Without this the next theVirtualMemory() would hand out a dead object; cleared, it makes a
  // heap back end instead.
  if (installed == this) installed = nullptr;
}

std::uint16_t VirtualMemory::vmSizeOf(VirtualAddress block) {
  std::uint16_t size;
  vmRead(&size, block + 4, 2);
  return size;
}

void VirtualMemory::writeHeader(VirtualAddress block, std::uint16_t n) {
  char header[kVmHeaderSize];
  auto low = static_cast<std::uint32_t>(block);
  std::memcpy(header, &low, 4);
  std::memcpy(header + 4, &n, 2);
  vmWrite(header, block, kVmHeaderSize);
}

VirtualAddress VirtualMemory::vmResize(VirtualAddress block, std::uint16_t n) {
  std::uint16_t old = vmSizeOf(block);
  std::uint16_t kept = old < n ? old : n;
  void* data = heapAlloc(old ? old : 1);
  if (!data) fatalError("Out of conventional memory.");
  vmRead(data, block + kVmHeaderSize, old);
  // Freed before allocating so that the new block may take over its space; the data survives in
  // the heap copy, and `block` is invalid from here.
  vmFree(block);
  VirtualAddress moved = vmAlloc(n);
  vmWrite(data, moved + kVmHeaderSize, kept);
  heapFree(data);
  return moved;
}

VirtualMemory& theVirtualMemory() {
  if (!installed) installed = new HeapVirtualMemory;
  return *installed;
}

VirtualMemory* setTheVirtualMemory(VirtualMemory* memory) {
  VirtualMemory* before = installed;
  installed = memory;
  return before;
}

}  // namespace zt
