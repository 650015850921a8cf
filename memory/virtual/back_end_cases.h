// The virtual-memory back ends that tests run their cases on.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>

#include "memory/virtual/heap_virtual_memory.h"
#include "memory/virtual/paged_virtual_memory.h"

namespace zt::testing {

struct BackEndCase {
  const char* name;
  bool heap;
  std::uint32_t regionBytes;  // paged only
};

inline std::unique_ptr<VirtualMemory> makeBackEnd(const BackEndCase& c) {
  if (c.heap) return std::make_unique<HeapVirtualMemory>();
  return std::make_unique<PagedVirtualMemory>(c.regionBytes);
}

// The heap, the scratch file alone, and a region of two pages that most
// data overflows into the scratch file.
inline const BackEndCase kBackEnds[] = {
    {"Heap", true, 0},
    {"ScratchOnly", false, 0},
    {"SmallRegion", false, 2 * kVmPageSize},
};

inline std::ostream& operator<<(std::ostream& out, const BackEndCase& c) { return out << c.name; }

}  // namespace zt::testing
