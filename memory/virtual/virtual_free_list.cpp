/*
 * Keeps the free blocks as one sorted array that doubles when full. The order holds only if
 * callers insert at the index that insertionPoint gives for the new address.
 */
#include "memory/virtual/virtual_free_list.h"

#include <algorithm>
#include <cstring>

namespace zt {

VirtualFreeList::~VirtualFreeList() {
  if (table_.handle) blockFree(table_);
}

std::size_t VirtualFreeList::insertionPoint(std::uint32_t address) const {
  const VirtualFreeEntry* table = entries();
  auto above = [](std::uint32_t a, const VirtualFreeEntry& entry) { return a < entry.address; };
  return static_cast<std::size_t>(std::upper_bound(table, table + count_, address, above) - table);
}

void VirtualFreeList::insert(std::size_t index, VirtualFreeEntry entry) {
  if (count_ == capacity_) {
    capacity_ = capacity_ ? capacity_ * 2 : 64;
    blockResizeLocked(table_, capacity_ * sizeof(VirtualFreeEntry));
  }
  // Read only after the resize, since growing may give the table a new address.
  VirtualFreeEntry* table = entries();
  std::memmove(table + index + 1, table + index, (count_ - index) * sizeof(VirtualFreeEntry));
  table[index] = entry;
  ++count_;
}

void VirtualFreeList::remove(std::size_t index) {
  VirtualFreeEntry* table = entries();
  // Needs index < count_; removing the last entry moves zero bytes.
  std::memmove(table + index, table + index + 1, (count_ - index - 1) * sizeof(VirtualFreeEntry));
  --count_;
}

}  // namespace zt
