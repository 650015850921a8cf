// The virtual memory of the desktop build: every block is a heap block and
// its address is the block's own pointer.  The scratch file is made but
// never opened.
#pragma once

#include "memory/virtual/virtual_memory.h"

namespace zt {

class HeapVirtualMemory : public VirtualMemory {
 public:
  HeapVirtualMemory() = default;

  VirtualAddress vmAlloc(std::uint16_t n) override;
  void vmFree(VirtualAddress block) override;
  void vmRead(void* destination, VirtualAddress address, std::uint16_t count) override;
  void vmWrite(const void* source, VirtualAddress address, std::uint16_t count) override;
};

}  // namespace zt
