#include "memory/virtual/paged_virtual_memory.h"

#include <fcntl.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstring>

#include "support/char_buf.h"
#include "support/error_report.h"

namespace zt {
namespace {

constexpr std::uint64_t kAddressSpace = std::uint64_t{1} << 32;
constexpr std::size_t kTailBytes = std::size_t{64} * kVmPageSize;
constexpr std::uint64_t kReserveStep = 8u << 20;

// The region stands where extended memory would: a system block beside the
// heap, which the system may refuse (null).  Its pages are taken as they
// are first touched, in large pages where the system has them, so that
// filling it costs few page faults.
char* mapRegion(std::size_t bytes) {
  void* region = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (region == MAP_FAILED) return nullptr;
#if defined(MADV_HUGEPAGE)
  ::madvise(region, bytes, MADV_HUGEPAGE);
#endif
  return static_cast<char*>(region);
}

std::uint32_t pageOf(std::uint64_t address) { return static_cast<std::uint32_t>(address >> 14); }

}  // namespace

PagedVirtualMemory::PagedVirtualMemory(std::uint32_t regionBytes) {
  memorySize_ = regionBytes / kVmPageSize * kVmPageSize;
  if (memorySize_ != 0) {
    pageBuffer_ = new CharBuf(kVmPageSize);
    region_ = mapRegion(memorySize_);
  }
  blockAllocLocked(tail_, kTailBytes);
  open(kReadWrite, true);
}

PagedVirtualMemory::~PagedVirtualMemory() {
  if (region_) ::munmap(region_, memorySize_);
  delete pageBuffer_;
  // The scratch file goes with the stream: what the tail holds is dropped.
  blockFree(tail_);
}

char* PagedVirtualMemory::window(VirtualAddress address) {
  std::uint32_t page = pageOf(address);
  if (page != currentPage_) {
    if (!region_) fatalError("DSXMS: XMS write error.\n");
    if (bufferChanged_) {
      std::memcpy(region_ + std::size_t{currentPage_} * kVmPageSize, pageBuffer_->data(),
                  kVmPageSize);
      if (currentPage_ >= pagesWritten_) pagesWritten_ = currentPage_ + 1;
      bufferChanged_ = false;
    }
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
    readScratch(static_cast<char*>(destination), address - memorySize_, count);
    return;
  }
  std::memcpy(destination, window(address), count);
}

void PagedVirtualMemory::vmWrite(const void* source, VirtualAddress address, std::uint16_t count) {
  if (address >= memorySize_) {
    writeScratch(static_cast<const char*>(source), address - memorySize_, count);
    return;
  }
  std::memcpy(window(address), source, count);
  bufferChanged_ = true;
}

void PagedVirtualMemory::readScratch(char* to, std::uint64_t offset, std::size_t count) {
  if (offset < tailStart_) {
    std::size_t below =
        static_cast<std::size_t>(std::min<std::uint64_t>(count, tailStart_ - offset));
    setPosition(static_cast<std::int64_t>(offset));
    read(to, below);
    to += below;
    offset += below;
    count -= below;
  }
  // Beyond what the tail holds nothing was written; the file would give
  // nothing there either.
  std::uint64_t held = tailStart_ + tailLength_;
  if (count > 0 && offset < held) {
    std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(count, held - offset));
    std::memcpy(to, static_cast<char*>(tail_.address) + (offset - tailStart_), n);
  }
}

void PagedVirtualMemory::writeScratch(const char* from, std::uint64_t offset, std::size_t count) {
  if (offset + count > tailStart_ + kTailBytes) moveTail(offset);
  if (offset < tailStart_) {
    std::size_t below =
        static_cast<std::size_t>(std::min<std::uint64_t>(count, tailStart_ - offset));
    setPosition(static_cast<std::int64_t>(offset));
    if (write(from, below) < below) fatalError("DS0003: Out of virtual memory.\n");
    scratchWritten_ += below;
    from += below;
    offset += below;
    count -= below;
  }
  if (count == 0) return;
  auto* tail = static_cast<char*>(tail_.address);
  auto at = static_cast<std::size_t>(offset - tailStart_);
  if (at > tailLength_) std::memset(tail + tailLength_, 0, at - tailLength_);
  std::memcpy(tail + at, from, count);
  tailLength_ = std::max(tailLength_, at + count);
}

void PagedVirtualMemory::moveTail(std::uint64_t offset) {
  if (tailLength_ > 0) {
    reserveScratch(tailStart_ + tailLength_);
    setPosition(static_cast<std::int64_t>(tailStart_));
    if (write(tail_.address, tailLength_) < tailLength_) {
      fatalError("DS0003: Out of virtual memory.\n");
    }
    scratchWritten_ += tailLength_;
  }
  // No write crosses a page, so a write past the tail starts in a page
  // past it, where the stream holds nothing.
  tailStart_ = offset - offset % kVmPageSize;
  tailLength_ = 0;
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
  writeHeader(result, n);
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

void PagedVirtualMemory::reserveScratch(std::uint64_t end) {
  if (scratchHandle_ < 0 || end <= reservedEnd_) return;
  std::uint64_t from = std::max(reservedEnd_, tailStart_ - tailStart_ % kReserveStep);
  std::uint64_t to = (end + kReserveStep - 1) / kReserveStep * kReserveStep;
  // The file keeps the size of what was written.  A refusal (a full disk, a
  // file system without reservations) only ends the reserving: the writes
  // then meet whatever the file system says.
  bool reserved = ::fallocate(scratchHandle_, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(from),
                              static_cast<off_t>(to - from)) == 0;
  reservedEnd_ = reserved ? to : UINT64_MAX;
}

int PagedVirtualMemory::openHandle(int mode) {
  scratchHandle_ = ScratchFile::openHandle(mode);
  return scratchHandle_;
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
