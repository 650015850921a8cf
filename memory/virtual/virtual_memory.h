// The program's virtual memory: an address space of small blocks, each
// headed by
//   offset 0   32-bit the block's own address (its low half where
//              addresses are pointers)
//   offset 4   16-bit data size n
//   offset 6   n bytes of data
// Callers get the header's address and find their data 6 bytes on.  A block
// never crosses a 16 KB page of the address space, so n is at most 16378.
//
// It is a kind of scratch file: the paged back end keeps what does not fit
// its memory region there, and either back end makes the file at start-up
// so that a bad temporary directory is reported then.
#pragma once

#include <cstdint>

#include "engine/stream/scratch_file.h"

namespace zt {

// A pointer in the heap back end; an offset below 2^32 in the paged one.
using VirtualAddress = std::uintptr_t;

inline constexpr std::uint16_t kVmHeaderSize = 6;
inline constexpr std::uint32_t kVmPageSize = 16384;
inline constexpr std::uint16_t kVmMaxData = kVmPageSize - kVmHeaderSize;

class VirtualMemory : public ScratchFile {
 public:
  ~VirtualMemory() override;

  // A block of n data bytes (n <= kVmMaxData) with its header written.
  virtual VirtualAddress vmAlloc(std::uint16_t n) = 0;
  virtual void vmFree(VirtualAddress block) = 0;
  // Copies between the caller's bytes and the range [address, address +
  // count), which lies within one block.
  virtual void vmRead(void* destination, VirtualAddress address, std::uint16_t count) = 0;
  virtual void vmWrite(const void* source, VirtualAddress address, std::uint16_t count) = 0;

  // The data size from the block's header.
  std::uint16_t vmSizeOf(VirtualAddress block);
  // A new block of n bytes holding the first min(old, n) data bytes of the
  // old one, which is freed.  Fatal ("Out of conventional memory.") when no
  // heap block can hold the data on the way.
  VirtualAddress vmResize(VirtualAddress block, std::uint16_t n);

  // Bytes of the memory region below the scratch file's addresses; 0 when
  // every block lies in the heap or in the file.
  virtual std::uint32_t memorySize() const { return 0; }

 protected:
  // The header of a block of n data bytes at `block`.
  void writeHeader(VirtualAddress block, std::uint16_t n);
};

// The program's one virtual memory.  Start-up installs the build's back
// end; until then the heap back end is made on first use.
VirtualMemory& theVirtualMemory();
// Installs `memory` (null: none) and answers the one installed before; the
// caller keeps ownership of both.
VirtualMemory* setTheVirtualMemory(VirtualMemory* memory);

}  // namespace zt
