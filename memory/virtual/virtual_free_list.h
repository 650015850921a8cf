// The freed blocks of the paged virtual memory, in ascending address order.
// It can hold an entry for every page of the 32-bit address space, far more
// than one heap block has room for, so its table is a system block.
#pragma once

#include <cstddef>
#include <cstdint>

#include "memory/heap/heap_object.h"
#include "memory/heap/mem_block.h"

namespace zt {

// A free block: `length` is its data size, so it covers length + 6 bytes.
struct VirtualFreeEntry {
  std::uint32_t address;
  std::uint16_t length;
};

class VirtualFreeList : public HeapObject {
 public:
  VirtualFreeList() = default;
  ~VirtualFreeList();
  VirtualFreeList(const VirtualFreeList&) = delete;
  VirtualFreeList& operator=(const VirtualFreeList&) = delete;

  std::size_t count() const { return count_; }
  VirtualFreeEntry& at(std::size_t index) { return entries()[index]; }
  const VirtualFreeEntry& at(std::size_t index) const { return entries()[index]; }

  // Index of the first entry whose address is above `address` (count()
  // when there is none), where an entry for `address` belongs.
  std::size_t insertionPoint(std::uint32_t address) const;
  void insert(std::size_t index, VirtualFreeEntry entry);
  void remove(std::size_t index);

 private:
  VirtualFreeEntry* entries() const { return static_cast<VirtualFreeEntry*>(table_.address); }

  MemBlock table_;
  std::size_t count_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace zt
