#include "memory/virtual/paged_virtual_memory.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace zt {
namespace {

constexpr std::uint32_t kPage = kVmPageSize;

std::string dump(const PagedVirtualMemory& vm) {
  char* text = nullptr;
  std::size_t length = 0;
  std::FILE* out = open_memstream(&text, &length);
  vm.dumpFreeList(out);
  std::fclose(out);
  std::string result(text, length);
  std::free(text);
  return result;
}

struct Header {
  std::uint32_t address;
  std::uint16_t size;
};

Header headerAt(PagedVirtualMemory& vm, VirtualAddress address) {
  char bytes[kVmHeaderSize];
  vm.vmRead(bytes, address, kVmHeaderSize);
  Header h;
  std::memcpy(&h.address, bytes, 4);
  std::memcpy(&h.size, bytes + 4, 2);
  return h;
}

TEST(PagedVirtualMemory, RegionIsWholePages) {
  // 1000 KB holds 62 whole pages.
  EXPECT_EQ(PagedVirtualMemory(1000 * 1024).memorySize(), 62u * kPage);
  EXPECT_EQ(PagedVirtualMemory(kPage - 1).memorySize(), 0u);
  EXPECT_EQ(PagedVirtualMemory(3 * kPage).memorySize(), 3u * kPage);
}

TEST(PagedVirtualMemory, BlocksNeverCrossAPage) {
  for (std::uint32_t region : {0u, kPage, 62u * kPage}) {
    PagedVirtualMemory vm(region);
    EXPECT_EQ(vm.vmAlloc(8000), 0u) << region;
    EXPECT_EQ(vm.vmAlloc(8000), 8006u) << region;
    // 372 bytes are left in page 0: too few.
    EXPECT_EQ(vm.vmAlloc(8000), 16384u) << region;
    EXPECT_EQ(vm.vmAlloc(kVmMaxData), 2u * kPage) << region;
    EXPECT_EQ(vm.highWaterMark(), 3u * kPage) << region;
    Header h = headerAt(vm, 8006);
    EXPECT_EQ(h.address, 8006u);
    EXPECT_EQ(h.size, 8000u);
  }
}

TEST(PagedVirtualMemory, AddressesFromTheRegionSizeOnLieInTheScratchFile) {
  for (std::uint32_t region : {0u, 2u * kPage}) {
    PagedVirtualMemory vm(region);
    VirtualAddress block;
    do {
      block = vm.vmAlloc(8000);
    } while (block < region);
    ASSERT_EQ(block, region);
    vm.vmWrite("scratch", block + kVmHeaderSize, 7);
    // Writes a megabyte further on take everything before them to the
    // file, and the stream's window away from it.
    for (int page = 0; page < 64; ++page) vm.vmAlloc(kVmMaxData);

    char bytes[13] = {};
    vm.setPosition(0);
    ASSERT_EQ(vm.read(bytes, 13), 13u);
    std::uint32_t address;
    std::uint16_t size;
    std::memcpy(&address, bytes, 4);
    std::memcpy(&size, bytes + 4, 2);
    EXPECT_EQ(address, region);
    EXPECT_EQ(size, 8000u);
    EXPECT_EQ(std::string(bytes + 6, 7), "scratch");
  }
}

TEST(PagedVirtualMemory, NeighboursMergeOnlyInsideOnePage) {
  PagedVirtualMemory vm(0);
  VirtualAddress a = vm.vmAlloc(100);    // 0
  VirtualAddress b = vm.vmAlloc(200);    // 106
  VirtualAddress c = vm.vmAlloc(300);    // 312
  VirtualAddress d = vm.vmAlloc(16000);  // 16384: page 0 has no room left
  VirtualAddress e = vm.vmAlloc(10);     // 32390
  ASSERT_EQ(d, kPage);
  vm.vmFree(a);
  vm.vmFree(c);
  EXPECT_EQ(dump(vm),
            "\nAddr: 00000000 Len: 0064\n"
            "Addr: 00000138 Len: 012C\n");
  // b joins both neighbours: 100 + 200 + 300 + 2 headers.
  vm.vmFree(b);
  EXPECT_EQ(dump(vm), "\nAddr: 00000000 Len: 0264\n");
  // d and e share page 1: freeing e first, then d, merges them as well.
  vm.vmFree(e);
  vm.vmFree(d);
  EXPECT_EQ(dump(vm),
            "\nAddr: 00000000 Len: 0264\n"
            "Addr: 00004000 Len: 3E90\n");
}

TEST(PagedVirtualMemory, FreeBlocksOfDifferentPagesStaySeparate) {
  PagedVirtualMemory vm(0);
  VirtualAddress first = vm.vmAlloc(kVmMaxData);   // fills page 0
  VirtualAddress second = vm.vmAlloc(kVmMaxData);  // fills page 1, right after it
  vm.vmFree(second);
  vm.vmFree(first);
  EXPECT_EQ(dump(vm),
            "\nAddr: 00000000 Len: 3FFA\n"
            "Addr: 00004000 Len: 3FFA\n");
}

TEST(PagedVirtualMemory, FreeBlockIsReusedWholeSplitOrPassedOver) {
  struct Case {
    std::uint16_t request;
    bool reused;
    const char* listAfter;
  };
  const Case cases[] = {
      {100, true, "\nVirtual free list is empty.\n"}, {94, true, "\nAddr: 00000064 Len: 0000\n"},
      {40, true, "\nAddr: 0000002E Len: 0036\n"},     {95, false, "\nAddr: 00000000 Len: 0064\n"},
      {99, false, "\nAddr: 00000000 Len: 0064\n"},
  };
  for (const Case& c : cases) {
    PagedVirtualMemory vm(0);
    VirtualAddress freed = vm.vmAlloc(100);
    vm.vmAlloc(20);  // keeps the freed block from merging with the mark
    vm.vmFree(freed);
    VirtualAddress got = vm.vmAlloc(c.request);
    EXPECT_EQ(got == freed, c.reused) << c.request;
    EXPECT_EQ(dump(vm), c.listAfter) << c.request;
    EXPECT_EQ(vm.vmSizeOf(got), c.request);
  }
}

// Pages made in order, as a growing array makes them, with pages some way
// back read and written again between, as a search through the array
// does: every page reads back as last written, whether it is still in the
// tail of writes not yet handed to the file or in the file.
TEST(PagedVirtualMemory, AGrowingArrayReadsBackWhatItLastWrote) {
  for (std::uint32_t region : {0u, 2u * kPage}) {
    PagedVirtualMemory vm(region);
    std::mt19937 random(region + 11);
    std::vector<VirtualAddress> pages;
    std::vector<std::string> model;
    std::string back(kVmMaxData, '\0');
    for (int i = 0; i < 400; ++i) {
      std::string data(kVmMaxData, static_cast<char>('a' + i % 26));
      std::memcpy(data.data(), &i, sizeof i);
      pages.push_back(vm.vmAlloc(kVmMaxData));
      vm.vmWrite(data.data(), pages.back() + kVmHeaderSize, kVmMaxData);
      model.push_back(data);
      std::size_t earlier = pages.size() - 1 - random() % std::min<std::size_t>(pages.size(), 100);
      vm.vmRead(back.data(), pages[earlier] + kVmHeaderSize, kVmMaxData);
      ASSERT_EQ(back, model[earlier]) << region << " page " << earlier << " after " << i;
      if (random() % 2) back[random() % kVmMaxData] = static_cast<char>(random());
      vm.vmWrite(back.data(), pages[earlier] + kVmHeaderSize, kVmMaxData);
      model[earlier] = back;
    }
    for (std::size_t i = 0; i < pages.size(); ++i) {
      vm.vmRead(back.data(), pages[i] + kVmHeaderSize, kVmMaxData);
      ASSERT_EQ(back, model[i]) << region << " page " << i;
    }
  }
}

// Random allocations, frees and writes on every kind of address, checked
// against a plain model: data survives, live blocks never overlap or cross
// a page, and the free list stays sorted, disjoint and within pages.
TEST(PagedVirtualMemory, RandomUseKeepsEveryBlockIntact) {
  for (std::uint32_t region : {0u, 3u * kPage}) {
    PagedVirtualMemory vm(region);
    std::mt19937 random(region + 7);
    std::map<VirtualAddress, std::string> live;
    for (int step = 0; step < 3000; ++step) {
      unsigned action = random() % 10;
      if (action < 5 || live.empty()) {
        std::uint16_t n = random() % 3 == 0 ? random() % kVmMaxData + 1 : random() % 300;
        VirtualAddress block = vm.vmAlloc(n);
        std::string data(n, '\0');
        for (char& ch : data) ch = static_cast<char>(random());
        vm.vmWrite(data.data(), block + kVmHeaderSize, n);
        ASSERT_EQ(block / kPage, (block + kVmHeaderSize + n - 1) / kPage) << block;
        auto after = live.lower_bound(block);
        if (after != live.end()) {
          ASSERT_LE(block + kVmHeaderSize + n, after->first);
        }
        if (after != live.begin()) {
          auto before = std::prev(after);
          ASSERT_LE(before->first + kVmHeaderSize + before->second.size(), block);
        }
        live[block] = data;
      } else {
        auto it = live.begin();
        std::advance(it, random() % live.size());
        if (action < 8) {
          std::string back(it->second.size(), '\0');
          vm.vmRead(back.data(), it->first + kVmHeaderSize,
                    static_cast<std::uint16_t>(back.size()));
          ASSERT_EQ(back, it->second) << it->first;
          ASSERT_EQ(vm.vmSizeOf(it->first), it->second.size());
        } else {
          vm.vmFree(it->first);
          live.erase(it);
        }
      }
    }
    const VirtualFreeList& list = vm.freeList();
    for (std::size_t i = 0; i < list.count(); ++i) {
      const VirtualFreeEntry& entry = list.at(i);
      std::uint64_t end = std::uint64_t{entry.address} + entry.length + kVmHeaderSize;
      EXPECT_EQ(entry.address / kPage, (end - 1) / kPage) << i;
      if (i + 1 < list.count()) {
        EXPECT_LE(end, list.at(i + 1).address) << i;
      }
      EXPECT_EQ(live.count(entry.address), 0u);
    }
    for (const auto& [block, data] : live) {
      std::string back(data.size(), '\0');
      vm.vmRead(back.data(), block + kVmHeaderSize, static_cast<std::uint16_t>(back.size()));
      EXPECT_EQ(back, data) << block;
    }
  }
}

void exhaustTheAddressSpace() {
  PagedVirtualMemory vm(0);
  // Every page of the 32-bit space, the last ending exactly at 2^32.
  for (std::uint64_t page = 0; page < (std::uint64_t{1} << 32) / kPage; ++page) {
    if (vm.vmAlloc(kVmMaxData) != page * kPage) _exit(3);
  }
  vm.vmAlloc(0);
  _exit(4);
}

TEST(PagedVirtualMemoryDeathTest, RunningOutOfTheAddressSpaceIsFatal) {
  EXPECT_EXIT(exhaustTheAddressSpace(), ::testing::ExitedWithCode(1),
              "DS0003: Out of virtual memory.");
}

void writePastAFileSizeLimit() {
  signal(SIGXFSZ, SIG_IGN);
  rlimit limit{rlim_t{64} * 1024, rlim_t{64} * 1024};
  setrlimit(RLIMIT_FSIZE, &limit);
  PagedVirtualMemory vm(0);
  static char data[kVmMaxData];
  // 4 MB, well past what the tail buffer holds before it goes to the file.
  for (int i = 0; i < 256; ++i) {
    vm.vmWrite(data, vm.vmAlloc(kVmMaxData) + kVmHeaderSize, kVmMaxData);
  }
  _exit(4);
}

TEST(PagedVirtualMemoryDeathTest, AShortScratchWriteIsFatal) {
  EXPECT_EXIT(writePastAFileSizeLimit(), ::testing::ExitedWithCode(1),
              "DS0003: Out of virtual memory.");
}

// The sanitizers reserve more address space than this limit allows.
#ifndef ZT_SANITIZE
void useARefusedRegion() {
  rlimit limit{512u << 20, 512u << 20};
  setrlimit(RLIMIT_AS, &limit);
  PagedVirtualMemory vm(1024u << 20);
  // Page 0 is the buffer's own; it needs no switch.
  vm.vmWrite("x", vm.vmAlloc(1) + kVmHeaderSize, 1);
  std::fputs("page 0 served\n", stderr);
  vm.vmAlloc(kVmMaxData);
  _exit(4);
}

TEST(PagedVirtualMemoryDeathTest, ARefusedRegionFailsAtTheFirstPageSwitch) {
  EXPECT_EXIT(useARefusedRegion(), ::testing::ExitedWithCode(1),
              "page 0 served(.|\n)*DSXMS: XMS write error.");
}
#endif

}  // namespace
}  // namespace zt
