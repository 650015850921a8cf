// An array of fixed-size items kept in pages of virtual memory, one page at
// a time in a page buffer.  A page holds item size x (16378 / item size)
// bytes, so with its block header it never exceeds a virtual-memory page.
// The buffered page goes back to its block on a change of page only when
// an item of it was stored since it was read: a lookup that moves from
// page to page writes nothing.  The array only grows; items never stored
// read back as unspecified bytes.
#pragma once

#include <cstdint>
#include <cstring>

#include "memory/heap/heap_object.h"
#include "memory/virtual/virtual_memory.h"

namespace zt {

class CharBuf;

class VirtualArray : public HeapObject {
 public:
  // `itemSize` from 1 to kVmMaxData.
  explicit VirtualArray(std::uint16_t itemSize, VirtualMemory& memory = theVirtualMemory());
  // Frees every page; the buffered page is dropped unwritten.
  ~VirtualArray();
  VirtualArray(const VirtualArray&) = delete;
  VirtualArray& operator=(const VirtualArray&) = delete;

  // One more than the highest index ever stored.
  std::uint64_t count() const { return count_; }
  std::uint16_t itemSize() const { return itemSize_; }
  std::uint16_t pageBytes() const { return pageBytes_; }
  std::uint64_t pageCount() const { return pageCount_; }

  // False (nothing copied) when index >= count().
  bool getItem(std::uint64_t index, void* destination) {
    if (index >= count_) return false;
    std::memcpy(destination, itemAddress(index), itemSize_);
    return true;
  }
  // Makes the pages up to the item's, in order, and raises the count.
  void putItem(std::uint64_t index, const void* source) {
    if (index >= count_) {
      if (index >= itemsMade_) makePages(index);
      count_ = index + 1;
    }
    std::memcpy(itemAddress(index), source, itemSize_);
    changed_ = true;
  }
  // Where items from count() on are written in place, in the buffered
  // page: makes and selects the page of item count() as putItem would, and
  // answers that item's address with, in `room`, how many items fit from
  // there to the page's end.  What is written there is stored once
  // `appended` counts it.
  char* appendRoom(std::uint64_t& room) {
    if (count_ >= itemsMade_) makePages(count_);
    char* at = itemAddress(count_);
    changed_ = true;
    room = itemsPerPage_ - (count_ - currentFirst_);
    return at;
  }
  // Raises the count by n <= the room appendRoom answered.
  void appended(std::uint64_t n) { count_ += n; }

 private:
  char* itemAddress(std::uint64_t index) {
    std::uint64_t inPage = index - currentFirst_;
    if (hasCurrent_ && inPage < itemsPerPage_) return buffer_ + inPage * itemSize_;
    return selectItem(index);
  }
  char* selectItem(std::uint64_t index);
  void selectPage(std::uint64_t page);
  // The buffered page back to its block, when it changed.
  void writeBack();
  void makePages(std::uint64_t index);
  VirtualAddress& pageAddress(std::uint64_t page);

  VirtualMemory& memory_;
  std::uint16_t itemSize_;
  std::uint16_t itemsPerPage_;
  std::uint16_t pageBytes_;
  bool hasCurrent_ = false;
  bool changed_ = false;  // the buffered page differs from its block
  std::uint64_t currentPage_ = 0;
  std::uint64_t currentFirst_ = 0;  // index of the buffered page's first item
  std::uint64_t pageCount_ = 0;
  std::uint64_t count_ = 0;
  std::uint64_t itemsMade_ = 0;     // items the pages made so far hold
  std::uint64_t pagesWritten_ = 0;  // pages from here on were never written back
  // The page table in two levels, so that it grows past what one heap
  // block holds: a directory of chunks, each holding the addresses of a
  // fixed number of pages.
  CharBuf* directory_ = nullptr;
  std::uint64_t chunkCount_ = 0;
  CharBuf* pageBuffer_;
  char* buffer_;
};

}  // namespace zt
