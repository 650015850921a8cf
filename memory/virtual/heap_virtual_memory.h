// The virtual memory of the desktop build: every block lies in ordinary
// memory and its address is the block's own pointer.  The scratch file is
// made but never opened.
//
// Small blocks are heap blocks.  A block of more than half a page (a
// virtual array's page) takes a slot of its own, one page long, carved
// from large mappings: a 64 KB heap segment holds only three such blocks,
// which would cost the line index a quarter more memory than its entries.
// Freed slots are kept for the next large blocks, never given back.
#pragma once

#include "memory/heap/segment_arena.h"
#include "memory/virtual/virtual_memory.h"

namespace zt {

class HeapVirtualMemory : public VirtualMemory {
 public:
  HeapVirtualMemory();

  VirtualAddress vmAlloc(std::uint16_t n) override;
  void vmFree(VirtualAddress block) override;
  void vmRead(void* destination, VirtualAddress address, std::uint16_t count) override;
  void vmWrite(const void* source, VirtualAddress address, std::uint16_t count) override;

 private:
  SegmentArena slots_;
  void* freeSlots_ = nullptr;  // each free slot begins with the next one's address
};

}  // namespace zt
