/*
 * Maps an item index to a page and an offset, keeping one page in a buffer over the virtual
 * memory. Item access that misses the buffer goes through selectItem to selectPage, which writes a
 * changed page back before loading the next. Growth runs through makePages, which allocates blocks
 * and records their addresses in the two-level table that pageAddress reads.
 */
#include "memory/virtual/virtual_array.h"

#include "memory/heap/memory_failure.h"
#include "support/char_buf.h"

namespace zt {
namespace {

constexpr std::uint64_t kChunkPages = 4096;
// NOLINTNEXTLINE(bugprone-sizeof-expression): the directory holds pointers, not chunks
constexpr std::size_t kChunkPointerBytes = sizeof(CharBuf*);
// Keeps the directory's byte size within 16 bits: with 8-byte pointers, 8191 chunks take 65528
// bytes.
constexpr std::uint64_t kMaxChunks = UINT16_MAX / kChunkPointerBytes;

CharBuf** chunks(CharBuf* directory) { return reinterpret_cast<CharBuf**>(directory->data()); }

}  // namespace

// The initialisers build on one another, so they rely on the members' declaration order.
VirtualArray::VirtualArray(std::uint16_t itemSize, VirtualMemory& memory)
    : memory_(memory),
      itemSize_(itemSize),
      itemsPerPage_(static_cast<std::uint16_t>(kVmMaxData / itemSize)),
      pageBytes_(static_cast<std::uint16_t>(itemSize * itemsPerPage_)),
      pageBuffer_(new CharBuf(pageBytes_)),
      buffer_(pageBuffer_->data()) {}

VirtualArray::~VirtualArray() {
  // The blocks go first, since their addresses are read from the chunks deleted next.
  for (std::uint64_t page = 0; page < pageCount_; ++page) memory_.vmFree(pageAddress(page));
  for (std::uint64_t chunk = 0; chunk < chunkCount_; ++chunk) delete chunks(directory_)[chunk];
  delete directory_;
  delete pageBuffer_;
}

// Needs page < pageCount_. Page 20000 is entry 3616 of chunk 4.
VirtualAddress& VirtualArray::pageAddress(std::uint64_t page) {
  CharBuf* chunk = chunks(directory_)[page / kChunkPages];
  return reinterpret_cast<VirtualAddress*>(chunk->data())[page % kChunkPages];
}

void VirtualArray::makePages(std::uint64_t index) {
  // The buffered page is about to change anyway: it goes back now, while
  // the memory still holds its neighbourhood, rather than after the new
  // pages' headers have moved the memory on.
  writeBack();
  hasCurrent_ = false;
  std::uint64_t lastPage = index / itemsPerPage_;
  while (pageCount_ <= lastPage) {
    if (pageCount_ % kChunkPages == 0) {
      if (chunkCount_ == kMaxChunks) fatalMemoryError("Out of memory.");
      auto bytes = static_cast<std::uint16_t>((chunkCount_ + 1) * kChunkPointerBytes);
      if (directory_) {
        directory_->resize(bytes);
      } else {
        directory_ = new CharBuf(bytes);
      }
      chunks(directory_)[chunkCount_++] = new CharBuf(kChunkPages * sizeof(VirtualAddress));
    }
    ++pageCount_;
    pageAddress(pageCount_ - 1) = memory_.vmAlloc(pageBytes_);
  }
  itemsMade_ = pageCount_ * itemsPerPage_;
}

// With 8-byte items, 2047 to a page, index 5000 selects page 2, whose first item is 4094, and
// answers offset 906 * 8 = 7248.
char* VirtualArray::selectItem(std::uint64_t index) {
  selectPage(index / itemsPerPage_);
  return buffer_ + (index - currentFirst_) * itemSize_;
}

void VirtualArray::writeBack() {
  if (!hasCurrent_ || !changed_) return;
  changed_ = false;
  memory_.vmWrite(buffer_, pageAddress(currentPage_) + kVmHeaderSize, pageBytes_);
  // Pages below this mark may still be unwritten when pages are stored out of order; reading those
  // brings unspecified bytes.
  if (currentPage_ >= pagesWritten_) pagesWritten_ = currentPage_ + 1;
}

void VirtualArray::selectPage(std::uint64_t page) {
  if (hasCurrent_ && page == currentPage_) return;
  // Must come before currentPage_ changes, because writeBack takes the block's address from it.
  writeBack();
  hasCurrent_ = true;
  currentPage_ = page;
  currentFirst_ = page * itemsPerPage_;
  // A page never written back holds nothing yet that reading could bring.
  if (page < pagesWritten_) memory_.vmRead(buffer_, pageAddress(page) + kVmHeaderSize, pageBytes_);
}

}  // namespace zt
