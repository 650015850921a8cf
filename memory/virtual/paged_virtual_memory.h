// The virtual memory of the terminal build.  The low part of the address
// space is a memory region of bounded size, reached through one 16 KB page
// buffer: a page switch writes the buffer back to the region when a write
// changed it, and reads the new page.  Every address at or above the
// region's size lies in the scratch file, at that address minus the
// region's size, through the stream's 16 KB buffer window.  So however much
// the program stores, it holds no more than the region, the page buffers
// and the free list in memory.
//
// Writes that go on past everything the file has been given gather in a
// tail buffer of a megabyte first, and reach the file in one large write
// when the writes move past it, into disk space reserved ahead: the file
// system takes that for far less than a write per page that grows the file.
#pragma once

#include <cstdint>
#include <cstdio>

#include "memory/heap/mem_block.h"
#include "memory/virtual/virtual_free_list.h"
#include "memory/virtual/virtual_memory.h"

namespace zt {

class CharBuf;

class PagedVirtualMemory : public VirtualMemory {
 public:
  // The region taken at start-up: 1024 pages, enough for the line starts of
  // some two million lines before the scratch file is touched.
  static constexpr std::uint32_t kDefaultRegionBytes = 16u << 20;

  // `regionBytes` is rounded down to whole pages; 0 puts every address in
  // the scratch file.  A region the system refuses is no error here: the
  // first page switch reports it ("DSXMS: XMS write error.\n").
  explicit PagedVirtualMemory(std::uint32_t regionBytes = kDefaultRegionBytes);
  ~PagedVirtualMemory() override;

  // Reuses the first free block that fits, whole when its length is n;
  // otherwise takes fresh space at the high-water mark, moving to the next
  // page (or to the region's end) when the block would cross one.  Running
  // past the 32-bit address space is fatal ("DS0003: Out of virtual
  // memory.\n").
  VirtualAddress vmAlloc(std::uint16_t n) override;
  // Merges the block with free neighbours inside the same page.
  void vmFree(VirtualAddress block) override;
  void vmRead(void* destination, VirtualAddress address, std::uint16_t count) override;
  // A short write to the scratch file is fatal ("DS0003: Out of virtual
  // memory.\n").
  void vmWrite(const void* source, VirtualAddress address, std::uint16_t count) override;

  // A line feed, then "Addr: %8.8lX Len: %4.4X\n" per free entry, or
  // "Virtual free list is empty.\n".
  void dumpFreeList(std::FILE* out = stdout) const;

  std::uint32_t memorySize() const override { return memorySize_; }
  // The first address never handed out.
  std::uint64_t highWaterMark() const { return highWater_; }
  const VirtualFreeList& freeList() const { return freeList_; }
  // Bytes written to the scratch file so far.
  std::uint64_t scratchBytesWritten() const { return scratchWritten_; }

 protected:
  // Keeps the scratch file's handle, to reserve disk space through it.
  int openHandle(int mode) override;

 private:
  char* window(VirtualAddress address);
  // Both take scratch-file offsets.
  void readScratch(char* to, std::uint64_t offset, std::size_t count);
  void writeScratch(const char* from, std::uint64_t offset, std::size_t count);
  // Hands the tail to the file and starts an empty one where `offset`
  // can go.
  void moveTail(std::uint64_t offset);
  // Disk space for the scratch file up to `end`, reserved ahead in large
  // steps.
  void reserveScratch(std::uint64_t end);

  char* region_ = nullptr;  // null when the system refused it
  CharBuf* pageBuffer_ = nullptr;
  std::uint64_t highWater_ = 0;
  VirtualFreeList freeList_;
  std::uint32_t currentPage_ = 0;
  bool bufferChanged_ = false;      // the page buffer differs from its region page
  std::uint32_t pagesWritten_ = 0;  // region pages from here on were never written
  std::uint32_t memorySize_ = 0;
  // Scratch offsets from tailStart_ (a page boundary) on were never written
  // to the stream.  The tail holds the first tailLength_ bytes from there,
  // with zeros where nothing was written, as a hole in the file reads.
  MemBlock tail_;
  std::uint64_t tailStart_ = 0;
  std::size_t tailLength_ = 0;
  int scratchHandle_ = -1;
  std::uint64_t reservedEnd_ = 0;  // UINT64_MAX: the file system refused
  std::uint64_t scratchWritten_ = 0;
};

}  // namespace zt
