/*
 * Checks the heap by what a caller can observe: addresses, block sizes, statistics and the room in
 * the free list's array. The layout tests each build a heap of their own, so that positions follow
 * from the order of requests alone; adding or moving an alloc changes what they expect. One-byte
 * requests often stand as fences between blocks, because free would otherwise join neighbours.
 * Fatal paths run as death tests, in a child process.
 */
#include "memory/heap/segment_heap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "memory/heap/heap_object.h"
#include "memory/heap/memory_failure.h"

namespace zt {
namespace {

constexpr std::uint16_t kGranule = SegmentHeap::kGranule;

TEST(SegmentHeap, SmallRequestsTakeOneGranuleAndDistinctAlignedAddresses) {
  SegmentHeap heap(kTerminalSegmentCapacity);
  void* zero = heap.alloc(0);
  void* one = heap.alloc(1);
  ASSERT_NE(zero, nullptr);
  ASSERT_NE(one, nullptr);
  EXPECT_NE(zero, one);
  EXPECT_EQ(heap.blockSize(zero), kGranule);
  EXPECT_EQ(heap.blockSize(one), kGranule);
  // 14 bytes and the size word fill one granule exactly; one byte more needs a second.
  EXPECT_EQ(heap.blockSize(heap.alloc(kGranule - 2)), kGranule);
  EXPECT_EQ(heap.blockSize(heap.alloc(kGranule - 1)), 2 * kGranule);
  for (void* p : {zero, one}) EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % kGranule, 0u);
}

TEST(SegmentHeap, LargestRequestPerBuild) {
  for (std::uint16_t capacity : {kTerminalSegmentCapacity, kDesktopSegmentCapacity}) {
    SCOPED_TRACE(capacity);
    SegmentHeap heap(capacity);
    // 65502 for the terminal capacity and 65518 for the desktop one. One byte more rounds up to
    // 65520 and 65536, past the room of a segment.
    std::uint16_t largest = heap.largestRequest();
    void* p = heap.alloc(largest);
    ASSERT_NE(p, nullptr);
    std::memset(p, 0xAB, largest);
    EXPECT_EQ(heap.alloc(static_cast<std::uint16_t>(largest + 1)), nullptr);
    EXPECT_EQ(heap.alloc(0xFFFF), nullptr);
    // The refused requests must not have added a segment.
    EXPECT_EQ(heap.stats().segments, 1);
  }
}

TEST(SegmentHeapDeath, MustAllocOfTooLargeRequestIsFatal) {
  EXPECT_EXIT(mustAlloc(static_cast<std::uint16_t>(theHeap().largestRequest() + 1)),
              ::testing::ExitedWithCode(1), "Out of memory\\.");
}

// Shows on standard error what the box would show, for a death test to match.
void echoBox(const char* caption, const char* text, bool withCancel) {
  std::fprintf(stderr, "[%s|%s|%s]", caption, text, withCancel ? "OK Cancel" : "OK");
}

TEST(SegmentHeapDeath, RefusedRequestsOfferCancelAndSystemFailuresOkAlone) {
  struct Huge : HeapObject {
    // More than a 16-bit size can express, so the refusal has to come before any narrowing.
    char bytes[70000];
  };
  // Set in the parent so that each death test's child has it too, and reset at the end so that
  // later tests do not print through echoBox.
  setMemoryFailurePresenter(echoBox);
  EXPECT_EXIT(mustAlloc(static_cast<std::uint16_t>(theHeap().largestRequest() + 1)),
              ::testing::ExitedWithCode(1), "\\[FATAL\\|Out of memory\\.\\|OK Cancel\\]");
  EXPECT_EXIT(delete new Huge, ::testing::ExitedWithCode(1),
              "\\[FATAL\\|Out of memory\\.\\|OK Cancel\\]");
  EXPECT_EXIT(fatalMemoryError("Out of memory."), ::testing::ExitedWithCode(1),
              "\\[FATAL\\|Out of memory\\.\\|OK\\]");
  setMemoryFailurePresenter(nullptr);
}

TEST(SegmentHeap, AdjacentBlocksFreedInAnyOrderCoalesceIntoOne) {
  // The orders cover a join with the block below, with the block above, and, when the middle one
  // goes last, with both at once.
  const std::vector<std::vector<int>> orders = {{0, 2, 1}, {2, 0, 1}, {0, 1, 2},
                                                {2, 1, 0}, {1, 0, 2}, {1, 2, 0}};
  for (const auto& order : orders) {
    SegmentHeap heap(kTerminalSegmentCapacity);
    // The blocks take 16, 48 and 112 bytes, so the single entry left must hold 176.
    void* blocks[3] = {heap.alloc(10), heap.alloc(40), heap.alloc(100)};
    heap.alloc(1);  // keeps the three away from the tail
    std::uint32_t sum = 0;
    for (void* b : blocks) sum += heap.blockSize(b);
    for (int i : order) heap.free(blocks[i]);
    HeapStats stats = heap.stats();
    EXPECT_EQ(stats.freeBlocks, 1);
    EXPECT_EQ(stats.largestFree, sum);
  }
}

TEST(SegmentHeap, FreedBlockIsReusedFirstFitAndSplit) {
  SegmentHeap heap(kTerminalSegmentCapacity);
  void* big = heap.alloc(200);
  heap.alloc(1);
  std::uint16_t bigSize = heap.blockSize(big);
  heap.free(big);
  // The freed block has 208 bytes and this request takes 32 from its front, so the address is the
  // same and 176 remain.
  void* small = heap.alloc(20);
  EXPECT_EQ(small, big);
  HeapStats stats = heap.stats();
  EXPECT_EQ(stats.freeBlocks, 1);
  EXPECT_EQ(stats.largestFree, bigSize - heap.blockSize(small));
  // An exact fit removes the entry.
  void* rest = heap.alloc(static_cast<std::uint16_t>(stats.largestFree - 2));
  EXPECT_EQ(static_cast<char*>(rest), static_cast<char*>(small) + heap.blockSize(small));
  EXPECT_EQ(heap.stats().freeBlocks, 0);
}

TEST(SegmentHeap, BlocksOfDifferentSegmentsStayApart) {
  SegmentHeap heap(kTerminalSegmentCapacity);
  // 32016 and 33408 bytes after the lead of 14 bring used to 65438. The 93 bytes left cannot hold
  // the 208 of c.
  void* a = heap.alloc(32000);
  void* b = heap.alloc(33400);  // the first segment's tail, under 100 bytes left
  void* c = heap.alloc(200);    // the first block of the second segment
  ASSERT_EQ(heap.stats().segments, 2);
  heap.free(b);
  heap.free(c);
  // Joins a with b, its neighbour in the first segment, while c keeps an entry of its own.
  heap.free(a);
  EXPECT_EQ(heap.stats().freeBlocks, 2);
}

TEST(SegmentHeap, RequestLargerThanEveryFreeBlockIsServedFromTheTail) {
  SegmentHeap heap(kTerminalSegmentCapacity);
  std::vector<void*> small;
  for (int i = 0; i < 20; ++i) small.push_back(heap.alloc(30));
  // Ten entries of 32 bytes stay apart because every second block is still in use. On equal sizes
  // the scan keeps the lowest as the largest, which is why the last check expects the first block.
  for (std::size_t i = 0; i < small.size(); i += 2) heap.free(small[i]);
  HeapStats before = heap.stats();
  void* large = heap.alloc(1000);  // scans once, finds nothing, caches the largest
  EXPECT_EQ(heap.stats().freeBlocks, before.freeBlocks);
  EXPECT_GT(large, small.back());
  void* again = heap.alloc(1000);  // cache known and too small: straight to the tail
  EXPECT_GT(again, large);
  // A request that fits the cached block takes it.
  EXPECT_EQ(heap.alloc(30), small[0]);
}

TEST(SegmentHeap, KnownCacheFollowsInsertions) {
  SegmentHeap heap(kTerminalSegmentCapacity);
  void* a = heap.alloc(100);
  heap.alloc(1);
  void* d = heap.alloc(20);
  heap.alloc(1);
  void* b = heap.alloc(500);
  heap.alloc(1);
  void* e = heap.alloc(2000);
  heap.alloc(1);
  heap.free(a);
  heap.free(b);
  // The list holds a with 112 bytes and b with 512, so the scan for 1008 fails and records index
  // 1.
  heap.alloc(1000);  // no fit: caches b, the largest
  // A smaller block freed below b moves b's index up; the cache must follow.
  heap.free(d);
  // An index left at 1 would now name d, a block of 32 bytes, for a request that needs 512.
  EXPECT_EQ(heap.alloc(500), b);
  heap.alloc(1000);  // caches a, the largest left
  // A larger block freed becomes the cache, and is taken before a first fit.
  heap.free(e);
  // The first entry, a, would fit exactly, but a known cache is used without a scan.
  EXPECT_EQ(heap.alloc(100), e);
}

TEST(SegmentHeap, FreeListArrayMovesInSteps) {
  SegmentHeap heap(kTerminalSegmentCapacity);
  std::vector<void*> blocks;
  // Blocks 2001 and 2002 are never freed, so the last block freed, 2000, has a used neighbour on
  // both sides.
  for (int i = 0; i < 2003; ++i) blocks.push_back(heap.alloc(1));
  // Every other block, so none coalesce.
  std::vector<void*> freed;
  for (std::size_t i = 0; i < 2002 && freed.size() < 1001; i += 2) {
    heap.free(blocks[i]);
    freed.push_back(blocks[i]);
    if (freed.size() == 1000) {
      // The array is exactly full here; the next insertion is the one that grows it.
      EXPECT_EQ(heap.freeListCapacity(), 1000u);
    }
  }
  EXPECT_EQ(heap.stats().freeBlocks, 1001);
  EXPECT_EQ(heap.freeListCapacity(), 2000u);
  heap.alloc(1);  // takes the first entry exactly
  EXPECT_EQ(heap.stats().freeBlocks, 1000);
  EXPECT_EQ(heap.freeListCapacity(), 1000u);
  // Each request fits an entry exactly and removes it. Taking the last one releases the array,
  // hence the capacity of 0.
  for (std::size_t i = 0; i < 1000; ++i) heap.alloc(1);
  EXPECT_EQ(heap.stats().freeBlocks, 0);
  EXPECT_EQ(heap.freeListCapacity(), 0u);
}

TEST(SegmentHeap, ReallocKeepsTheSmallerOfOldDataAndNewSize) {
  SegmentHeap heap(kTerminalSegmentCapacity);
  auto* p = static_cast<char*>(heap.alloc(40));
  for (int i = 0; i < 40; ++i) p[i] = static_cast<char>(i);
  auto* smaller = static_cast<char*>(heap.realloc(p, 10));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(smaller[i], i);
  auto* larger = static_cast<char*>(heap.realloc(smaller, 300));
  // The copy takes the 14 data bytes of the old block, but only the first 10 have known values.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(larger[i], i);
  EXPECT_EQ(heap.realloc(larger, 0xFFFF), nullptr);
  EXPECT_EQ(larger[9], 9);  // a refused request leaves the old block
  auto* fresh = static_cast<char*>(heap.realloc(nullptr, 5));
  EXPECT_NE(fresh, nullptr);
}

TEST(SegmentHeap, StatsCountTailAndFreeBytes) {
  SegmentHeap heap(kTerminalSegmentCapacity);
  // A segment is taken at the first request, not when the heap is made.
  EXPECT_EQ(heap.stats().segments, 0);
  void* a = heap.alloc(100);
  heap.alloc(1);
  HeapStats stats = heap.stats();
  // 65531 - 14 - 112 - 16 = 65389 bytes.
  std::uint32_t tail =
      kTerminalSegmentCapacity - SegmentHeap::kSegmentLead - heap.blockSize(a) - kGranule;
  EXPECT_EQ(stats.tailFree, tail);
  EXPECT_EQ(stats.totalFree, tail);
  heap.free(a);
  stats = heap.stats();
  // The freed block counts as free but does not return to the tail, which stays as it was.
  EXPECT_EQ(stats.totalFree, tail + 112);
  EXPECT_EQ(stats.largestFree, 112);
}

TEST(HeapFunctions, ZeroedAndDuplicated) {
  auto* zeroed = static_cast<unsigned char*>(heapAllocZeroed(7, 9));
  for (int i = 0; i < 63; ++i) EXPECT_EQ(zeroed[i], 0);
  // 300 x 300 would wrap to 24464 bytes in 16 bits.
  EXPECT_EQ(heapAllocZeroed(300, 300), nullptr);
  char* copy = heapStrDup("viewer");
  EXPECT_STREQ(copy, "viewer");
  heapFree(copy);
  heapFree(zeroed);
  // Relies on a system that offers /proc/meminfo.
  EXPECT_GT(systemFreeMemory(), 0u);
}

#ifdef ZT_SANITIZE
TEST(SegmentHeapDeath, SanitizerSeesOverrunAndUseAfterFree) {
  // A request of 20 gets a block of 32, so byte 20 lies inside the block; it is caught only
  // because alloc leaves the padding poisoned. The volatile pointer keeps the compiler from
  // dropping the write.
  EXPECT_DEATH(
      {
        auto* p = static_cast<volatile char*>(heapAlloc(20));
        p[20] = 1;
      },
      "AddressSanitizer");
  EXPECT_DEATH(
      {
        auto* p = static_cast<volatile char*>(heapAlloc(20));
        heapFree(const_cast<char*>(p));
        p[0] = 1;
      },
      "AddressSanitizer");
}
#endif

}  // namespace
}  // namespace zt
