/*
 * Keeps system blocks on malloc, realloc and free, with handle and address set together.
 */
#include "memory/heap/mem_block.h"

#include <cstdlib>

#include "memory/heap/memory_failure.h"

namespace zt {

void* blockAllocLocked(MemBlock& block, std::size_t size) {
  // malloc(0) may answer null, which would look like a refusal, so an empty request asks for one
  // byte.
  void* address = std::malloc(size ? size : 1);
  if (!address) fatalMemoryError("Out of memory.");
  block.handle = address;
  block.address = address;
  return address;
}

void* blockResizeLocked(MemBlock& block, std::size_t size) {
  if (!block.handle) return blockAllocLocked(block, size);
  // The block may move here: pointers into the old one become stale.
  void* address = std::realloc(block.address, size ? size : 1);
  if (!address) fatalMemoryError("Out of memory.");
  block.handle = address;
  block.address = address;
  return address;
}

void blockFree(MemBlock& block) {
  std::free(block.address);
  // Cleared so that a later resize allocates afresh.
  block.handle = nullptr;
  block.address = nullptr;
}

}  // namespace zt
