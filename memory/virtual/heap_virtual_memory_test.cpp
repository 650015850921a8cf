#include "memory/virtual/heap_virtual_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace zt {
namespace {

// Blocks of a page each, as a virtual array makes them, never overlap, and
// freed ones are taken again before any new memory is.
TEST(HeapVirtualMemory, PageBlocksAreDisjointAndReused) {
  HeapVirtualMemory vm;
  std::vector<VirtualAddress> blocks;
  for (int i = 0; i < 40; ++i) {
    blocks.push_back(vm.vmAlloc(kVmMaxData));
    std::vector<char> fill(kVmMaxData, static_cast<char>(i));
    vm.vmWrite(fill.data(), blocks.back() + kVmHeaderSize, kVmMaxData);
  }
  for (int i = 0; i < 40; ++i) {
    std::vector<char> back(kVmMaxData);
    vm.vmRead(back.data(), blocks[i] + kVmHeaderSize, kVmMaxData);
    ASSERT_EQ(std::count(back.begin(), back.end(), static_cast<char>(i)), kVmMaxData) << i;
    ASSERT_EQ(vm.vmSizeOf(blocks[i]), kVmMaxData);
  }
  std::vector<VirtualAddress> freed;
  for (int i = 0; i < 40; i += 3) {
    vm.vmFree(blocks[i]);
    freed.push_back(blocks[i]);
  }
  std::vector<VirtualAddress> again;
  for (std::size_t i = 0; i < freed.size(); ++i) again.push_back(vm.vmAlloc(9000));
  std::sort(freed.begin(), freed.end());
  std::sort(again.begin(), again.end());
  EXPECT_EQ(again, freed);
  for (VirtualAddress block : again) EXPECT_EQ(vm.vmSizeOf(block), 9000);
}

// Small blocks stay heap blocks beside the page blocks, each keeping its
// own bytes.
TEST(HeapVirtualMemory, SmallAndLargeBlocksKeepTheirBytes) {
  HeapVirtualMemory vm;
  const std::uint16_t sizes[] = {1, kVmPageSize / 2, kVmPageSize / 2 + 1, 300, kVmMaxData};
  std::vector<VirtualAddress> blocks;
  for (std::uint16_t size : sizes) {
    blocks.push_back(vm.vmAlloc(size));
    std::vector<char> fill(size, static_cast<char>(size));
    vm.vmWrite(fill.data(), blocks.back() + kVmHeaderSize, size);
  }
  for (std::size_t i = 0; i < std::size(sizes); ++i) {
    std::vector<char> back(sizes[i]);
    vm.vmRead(back.data(), blocks[i] + kVmHeaderSize, sizes[i]);
    EXPECT_EQ(std::count(back.begin(), back.end(), static_cast<char>(sizes[i])), sizes[i]) << i;
    vm.vmFree(blocks[i]);
  }
}

}  // namespace
}  // namespace zt
