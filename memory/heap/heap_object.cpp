/*
 * Gives classes their own new and delete, which take objects from the program's heap and return
 * them to it.
 */
#include "memory/heap/heap_object.h"

#include <cstdint>

#include "memory/heap/memory_failure.h"
#include "memory/heap/segment_heap.h"

namespace zt {
namespace {

void* allocObject(std::size_t size) {
  // Checked before the cast to 16 bits, which would turn 65546 into 10 and yield far too small a
  // block.
  if (size > UINT16_MAX) fatalMemoryError("Out of memory.", true);
  return mustAlloc(static_cast<std::uint16_t>(size));
}

}  // namespace

void* HeapObject::operator new(std::size_t size) { return allocObject(size); }
void* HeapObject::operator new[](std::size_t size) { return allocObject(size); }

void HeapObject::operator delete(void* data) noexcept {
  if (data) heapFree(data);
}

void HeapObject::operator delete[](void* data) noexcept {
  if (data) heapFree(data);
}

}  // namespace zt
