// Base of every class of the program: its objects live in the program's
// own heap.  An object too large for a heap block ends the program as any
// other refused allocation does.
#pragma once

#include <cstddef>

namespace zt {

struct HeapObject {
  static void* operator new(std::size_t size);
  static void* operator new[](std::size_t size);
  static void operator delete(void* data) noexcept;
  static void operator delete[](void* data) noexcept;
};

}  // namespace zt
