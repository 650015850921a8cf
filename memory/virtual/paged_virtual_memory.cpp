#include "memory/virtual/paged_virtual_memory.h"

#include <cstdlib>
#include <cstring>

#include "support/char_buf.h"
#include "support/error_report.h"

namespace zt {
namespace {

constexpr std::uint64_t kAddressSpace = std::uint64_t{1} << 32;

std::uint32_t pageOf(std::uint64_t address) { return static_cast<std::uint32_t>(address >> 14); }

}  // namespace

PagedVirtualMemory::PagedVirtualMemory(std::uint32_t regionBytes) {
  pages_ = regionBytes / kVmPageSize;
  memorySize_ = pages_ * kVmPageSize;
  if (memorySize_ != 0) {
    pageBuffer_ = new CharBuf(kVmPageSize);
    // The region stands where extended memory would: a system block beside
    // the heap, which the system may refuse.
    region_ = static_cast<char*>(std::malloc(memorySize_));
  }
  open(kReadWrite, true);
}

PagedVirtualMemory::~PagedVirtualMemory() {
  std::free(region_);
  delete pageBuffer_;
}

char* PagedVirtualMemory::window(VirtualAddress address) {
  std::uint32_t page = pageOf(address);
  if (page != currentPage_) {
    if (!region_) fatalError("DSXMS: XMS write error.\n");
    std::memcpy(region_ + std::size_t{currentPage_} * kVmPageSize, pageBuffer_->data(),
                kVmPageSize);
    if (currentPage_ >= pagesWritten_) pagesWritten_ = currentPage_ + 1;
    currentPage_ = page;
    // A page never written holds nothing to bring back, and reading it
    // would only make the system map it twice.
    if (page < pagesWritten_) {
      std::memcpy(pageBuffer_->data(), region_ + std::size_t{page} * kVmPageSize, kVmPageSize);
    }
  }
  return pageBuffer_->data() + (address - std::uint64_t{currentPage_} * kVmPageSize);
}

void PagedVirtualMemory::vmRead(void* destination, VirtualAddress address, std::uint16_t count) {
  if (address >= memorySize_) {
    setPosition(static_cast<std::int64_t>(address - memorySize_));
    read(destination, count);
    return;
  }
  std::memcpy(destination, window(address), count);
}

void PagedVirtualMemory::vmWrite(const void* source, VirtualAddress address, std::uint16_t count) {
  if (address >= memorySize_) {
    setPosition(static_cast<std::int64_t>(address - memorySize_));
    if (write(source, count) < count) fatalError("DS0003: Out of virtual memory.\n");
    return;
  }
  std::memcpy(window(address), source, count);
}

VirtualAddress PagedVirtualMemory::vmAlloc(std::uint16_t n) {
  auto size = static_cast<std::uint16_t>(n + kVmHeaderSize);
  std::uint32_t result = 0;
  bool reused = false;
  for (std::size_t i = 0; i < freeList_.count(); ++i) {
    VirtualFreeEntry& entry = freeList_.at(i);
    if (entry.length >= size || entry.length == n) {
      result = entry.address;
      if (entry.length == n) {
        freeList_.remove(i);
      } else {
        entry.address += size;
        entry.length = static_cast<std::uint16_t>(entry.length - size);
      }
      reused = true;
      break;
    }
  }
  if (!reused) {
    std::uint64_t mark = highWater_;
    if (mark % kVmPageSize + size > kVmPageSize) mark = (mark / kVmPageSize + 1) * kVmPageSize;
    if (mark < memorySize_ && mark + size > memorySize_) mark = memorySize_;
    if (mark + size > kAddressSpace) fatalError("DS0003: Out of virtual memory.\n");
    result = static_cast<std::uint32_t>(mark);
    highWater_ = mark + size;
  }
  char header[kVmHeaderSize];
  std::memcpy(header, &result, 4);
  std::memcpy(header + 4, &n, 2);
  vmWrite(header, result, kVmHeaderSize);
  return result;
}

void PagedVirtualMemory::vmFree(VirtualAddress block) {
  VirtualFreeEntry freed{static_cast<std::uint32_t>(block), vmSizeOf(block)};
  std::size_t index = freeList_.insertionPoint(freed.address);
  freeList_.insert(index, freed);

  // Two free neighbours merge only when the merged block stays in the page
  // where the lower one starts.
  auto mergesWith = [](const VirtualFreeEntry& lower, const VirtualFreeEntry& upper) {
    std::uint64_t end = std::uint64_t{lower.address} + lower.length + kVmHeaderSize;
    return end == upper.address && pageOf(upper.address + std::uint64_t{upper.length} +
                                          kVmHeaderSize - 1) == pageOf(lower.address);
  };
  auto absorb = [this](std::size_t lower) {
    VirtualFreeEntry& kept = freeList_.at(lower);
    kept.length =
        static_cast<std::uint16_t>(kept.length + freeList_.at(lower + 1).length + kVmHeaderSize);
    freeList_.remove(lower + 1);
  };
  if (index > 0 && mergesWith(freeList_.at(index - 1), freeList_.at(index))) {
    absorb(index - 1);
    --index;
  }
  if (index + 1 < freeList_.count() && mergesWith(freeList_.at(index), freeList_.at(index + 1))) {
    absorb(index);
  }
}

void PagedVirtualMemory::dumpFreeList(std::FILE* out) const {
  std::fputc('\n', out);
  if (freeList_.count() == 0) {
    std::fputs("Virtual free list is empty.\n", out);
    return;
  }
  for (std::size_t i = 0; i < freeList_.count(); ++i) {
    const VirtualFreeEntry& entry = freeList_.at(i);
    std::fprintf(out, "Addr: %8.8lX Len: %4.4X\n", static_cast<unsigned long>(entry.address),
                 static_cast<unsigned>(entry.length));
  }
}

}  // namespace zt
