/*
 * Runs one set of checks on each back end: blocks keep their bytes and sizes, partial access stays
 * in place, and resizing keeps the common prefix. A separate test then follows the installed
 * pointer through fallback, replacement and destruction.
 */
#include "memory/virtual/virtual_memory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory/virtual/back_end_cases.h"

namespace zt {
namespace {

using testing::BackEndCase;

// Steps of 7 modulo 256 repeat only after 256 bytes, and different seeds differ at every position,
// so shifted or swapped data shows up as a mismatch.
std::string pattern(std::size_t size, char seed) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + i * 7);
  return bytes;
}

std::string readData(VirtualMemory& vm, VirtualAddress block, std::uint16_t n) {
  std::string bytes(n, '\0');
  vm.vmRead(bytes.data(), block + kVmHeaderSize, n);
  return bytes;
}

class VirtualMemoryContract : public ::testing::TestWithParam<BackEndCase> {
 protected:
  std::unique_ptr<VirtualMemory> vm_ = testing::makeBackEnd(GetParam());
};

TEST_P(VirtualMemoryContract, BlocksKeepTheirDataAndSize) {
  // With headers these take 40563 bytes, so the paged back end needs at least three pages. The
  // kVmMaxData block plus its header fills a page exactly.
  const std::uint16_t sizes[] = {1, 100, 8000, kVmMaxData, 37, 16000, 5};
  std::vector<VirtualAddress> blocks;
  for (std::size_t i = 0; i < std::size(sizes); ++i) {
    blocks.push_back(vm_->vmAlloc(sizes[i]));
    std::string data = pattern(sizes[i], static_cast<char>(i));
    vm_->vmWrite(data.data(), blocks.back() + kVmHeaderSize, sizes[i]);
  }
  // Read back only after every block is written, so that a later write
  // landing in an earlier block shows.
  for (std::size_t i = 0; i < std::size(sizes); ++i) {
    EXPECT_EQ(vm_->vmSizeOf(blocks[i]), sizes[i]) << i;
    EXPECT_EQ(readData(*vm_, blocks[i], sizes[i]), pattern(sizes[i], static_cast<char>(i))) << i;
  }
}

TEST_P(VirtualMemoryContract, PartialReadsAndWritesInsideABlock) {
  VirtualAddress block = vm_->vmAlloc(1000);
  std::string data = pattern(1000, 'a');
  vm_->vmWrite(data.data(), block + kVmHeaderSize, 1000);
  vm_->vmWrite("XYZ", block + kVmHeaderSize + 500, 3);
  data.replace(500, 3, "XYZ");
  char middle[10];
  // The ten bytes straddle the patch: five old ones, the three new ones, then two old ones.
  vm_->vmRead(middle, block + kVmHeaderSize + 495, 10);
  EXPECT_EQ(std::string(middle, 10), data.substr(495, 10));
  EXPECT_EQ(readData(*vm_, block, 1000), data);
}

struct ResizeCase {
  std::uint16_t from;
  std::uint16_t to;
};

TEST_P(VirtualMemoryContract, ResizeKeepsTheCommonPrefix) {
  // Growing, shrinking, an unchanged size, an empty source, and a full page cut down to one byte.
  for (ResizeCase c : {ResizeCase{100, 300}, ResizeCase{300, 40}, ResizeCase{64, 64},
                       ResizeCase{0, 10}, ResizeCase{kVmMaxData, 1}}) {
    VirtualAddress before = vm_->vmAlloc(c.from);
    std::string data = pattern(c.from, 'q');
    vm_->vmWrite(data.data(), before + kVmHeaderSize, c.from);
    // A neighbour that must come through untouched.
    VirtualAddress other = vm_->vmAlloc(50);
    vm_->vmWrite(pattern(50, 'n').data(), other + kVmHeaderSize, 50);

    // `before` is freed by this call, so only `after` is used from here.
    VirtualAddress after = vm_->vmResize(before, c.to);
    std::uint16_t kept = c.from < c.to ? c.from : c.to;
    EXPECT_EQ(vm_->vmSizeOf(after), c.to) << c.from << "->" << c.to;
    EXPECT_EQ(readData(*vm_, after, kept), data.substr(0, kept)) << c.from << "->" << c.to;
    EXPECT_EQ(readData(*vm_, other, 50), pattern(50, 'n'));
  }
}

INSTANTIATE_TEST_SUITE_P(BackEnds, VirtualMemoryContract, ::testing::ValuesIn(testing::kBackEnds),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(TheVirtualMemory, FallsBackToTheHeapAndFollowsInstallation) {
  // Emptying the slot forces the fallback to be made; the earlier memory is kept to be put back at
  // the end.
  VirtualMemory* before = setTheVirtualMemory(nullptr);
  VirtualMemory* fallback = &theVirtualMemory();
  EXPECT_NE(dynamic_cast<HeapVirtualMemory*>(fallback), nullptr);
  EXPECT_EQ(&theVirtualMemory(), fallback);
  {
    PagedVirtualMemory paged(0);
    EXPECT_EQ(setTheVirtualMemory(&paged), fallback);
    EXPECT_EQ(&theVirtualMemory(), &paged);
  }
  // A destroyed memory takes itself out.
  EXPECT_EQ(setTheVirtualMemory(before), nullptr);
  // The caller owns the fallback. It is no longer installed, so its destructor leaves the restored
  // memory in place.
  delete fallback;
}

}  // namespace
}  // namespace zt
