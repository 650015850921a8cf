// A system-level block: the storage a heap segment or one of the heap's own
// tables lives in.  It keeps its address from allocation until it is
// resized or freed.
#pragma once

#include <cstddef>

namespace zt {

struct MemBlock {
  void* handle = nullptr;   // the system's own name for the block; null = none yet
  void* address = nullptr;  // where the block lies
};

// Each of these ends the program with "Out of memory." when the system
// refuses.
void* blockAllocLocked(MemBlock& block, std::size_t size);
void* blockResizeLocked(MemBlock& block, std::size_t size);
void blockFree(MemBlock& block);

}  // namespace zt
