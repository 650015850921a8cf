#include "memory/virtual/virtual_array.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "memory/virtual/back_end_cases.h"

namespace zt {
namespace {

using testing::BackEndCase;

// Only for arrays of 4-byte items, since getItem copies a whole item into the local value. A
// missing item is reported with its index but does not stop the test.
std::uint32_t get32(VirtualArray& array, std::uint64_t index) {
  std::uint32_t value = 0;
  EXPECT_TRUE(array.getItem(index, &value)) << index;
  return value;
}

// Each test gets a fresh memory. The arrays are locals of the test body, so they are destroyed,
// and free their pages, before the memory goes.
class VirtualArrayTest : public ::testing::TestWithParam<BackEndCase> {
 protected:
  std::unique_ptr<VirtualMemory> vm_ = testing::makeBackEnd(GetParam());
};

TEST_P(VirtualArrayTest, NewArrayIsEmpty) {
  VirtualArray array(4, *vm_);
  std::uint32_t value = 0xDEADBEEF;
  EXPECT_EQ(array.count(), 0u);
  EXPECT_FALSE(array.getItem(0, &value));
  EXPECT_EQ(value, 0xDEADBEEF);
  EXPECT_EQ(array.pageCount(), 0u);
}

TEST_P(VirtualArrayTest, PageBytesAreWholeItems) {
  struct Case {
    std::uint16_t itemSize;
    std::uint16_t pageBytes;
  };
  // The 16378 data bytes are cut to whole items: 4094 * 4 = 16376, 5459 * 3 = 16377, 3 * 5000 =
  // 15000.
  for (Case c : {Case{4, 16376}, Case{3, 16377}, Case{8, 16376}, Case{1, 16378},
                 Case{kVmMaxData, 16378}, Case{5000, 15000}}) {
    VirtualArray array(c.itemSize, *vm_);
    EXPECT_EQ(array.pageBytes(), c.pageBytes) << c.itemSize;
  }
}

TEST_P(VirtualArrayTest, StoringAnItemMakesEveryPageUpToIt) {
  VirtualArray array(4, *vm_);
  // Page 0 holds items 0 to 4093, so 4094 is the first item of page 1 and storing it makes both
  // pages.
  std::uint32_t last = 4094, beforeIt = 4093;
  array.putItem(4094, &last);
  EXPECT_EQ(array.pageCount(), 2u);
  EXPECT_EQ(array.count(), 4095u);
  array.putItem(4093, &beforeIt);
  EXPECT_EQ(array.pageCount(), 2u);
  EXPECT_EQ(get32(array, 4093), 4093u);
  EXPECT_EQ(get32(array, 4094), 4094u);
}

TEST_P(VirtualArrayTest, CountIsOneMoreThanTheHighestIndexStored) {
  VirtualArray array(4, *vm_);
  std::uint32_t value = 10;
  array.putItem(10, &value);
  EXPECT_EQ(array.count(), 11u);
  std::uint32_t unset;
  EXPECT_TRUE(array.getItem(5, &unset));  // unspecified bytes, but there
  EXPECT_FALSE(array.getItem(11, &unset));
  EXPECT_EQ(get32(array, 10), 10u);
  value = 3;
  array.putItem(3, &value);
  EXPECT_EQ(array.count(), 11u);
}

TEST_P(VirtualArrayTest, AlternatingPagesKeepsWhatWasStored) {
  VirtualArray array(4, *vm_);
  for (std::uint32_t round = 0; round < 5; ++round) {
    std::uint32_t a = round, b = 1000 + round;
    array.putItem(7, &a);
    // Item 4101 is on page 1 and item 7 on page 0, so each access here changes the page, and a
    // value survives only by being written back and read again.
    array.putItem(4094 + 7, &b);
    EXPECT_EQ(get32(array, 7), round);
    EXPECT_EQ(get32(array, 4094 + 7), 1000 + round);
  }
}

// Many pages filled in order and then read and rewritten at random, as the
// line index does, against a plain vector.
TEST_P(VirtualArrayTest, RandomAccessOverManyPagesMatchesAModel) {
  for (std::uint16_t itemSize : {std::uint16_t{8}, std::uint16_t{3}, std::uint16_t{1000}}) {
    VirtualArray array(itemSize, *vm_);
    std::mt19937 random(itemSize);
    // With 8-byte items this is 40 full pages and 17 items on the next. With 1000-byte items a
    // page holds 16, so the 17 fill one more page and start another.
    const std::uint64_t items = 40 * (kVmMaxData / itemSize) + 17;
    std::vector<std::vector<char>> model(items, std::vector<char>(itemSize));
    for (std::uint64_t i = 0; i < items; ++i) {
      for (char& c : model[i]) c = static_cast<char>(random());
      array.putItem(i, model[i].data());
    }
    std::vector<char> back(itemSize);
    for (int step = 0; step < 2000; ++step) {
      std::uint64_t i = random() % items;
      // One step in three stores a new value and the others read, so changed pages keep being
      // replaced in the buffer by pages chosen at random.
      if (step % 3 == 0) {
        for (char& c : model[i]) c = static_cast<char>(random());
        array.putItem(i, model[i].data());
      } else {
        ASSERT_TRUE(array.getItem(i, back.data()));
        ASSERT_EQ(back, model[i]) << "item " << i << " of size " << itemSize;
      }
    }
    for (std::uint64_t i = 0; i < items; ++i) {
      ASSERT_TRUE(array.getItem(i, back.data()));
      ASSERT_EQ(back, model[i]) << "item " << i << " of size " << itemSize;
    }
  }
}

// Runs of items appended in place, across page ends and around items
// stored one by one, must leave what the same items stored one by one
// leave: the same count, pages and values.
TEST_P(VirtualArrayTest, AppendedRunsMatchSingleItems) {
  VirtualArray runs(8, *vm_);
  VirtualArray singles(8, *vm_);
  std::mt19937 random(3);
  auto both = [&](std::uint64_t index, std::uint64_t value) {
    runs.putItem(index, &value);
    singles.putItem(index, &value);
  };
  both(0, 7);
  // A page holds 2047 items. After item 0, the run of 2046 fills page 0 exactly. The run of 5000
  // starts at item 4098, the fifth of page 2, and takes three turns: 2043, 2047 and 910 items.
  for (std::uint64_t n : {2046u, 1u, 2047u, 5000u, 3u, 2048u, 1u}) {
    for (std::uint64_t left = n; left > 0;) {
      std::uint64_t room = 0;
      char* to = runs.appendRoom(room);
      ASSERT_GE(room, 1u);
      ASSERT_LE(room, 2047u);
      // A run may not go past the room answered; what is left over needs another appendRoom, which
      // moves on to the next page.
      std::uint64_t here = left < room ? left : room;
      for (std::uint64_t i = 0; i < here; ++i) {
        std::uint64_t value = random();
        std::memcpy(to + i * 8, &value, 8);
        singles.putItem(singles.count(), &value);
      }
      runs.appended(here);
      left -= here;
    }
    ASSERT_EQ(runs.count(), singles.count()) << n;
    ASSERT_EQ(runs.pageCount(), singles.pageCount()) << n;
    // An item stored one by one between the runs, and one read back from
    // an earlier page, move the buffered page away from the end.
    both(runs.count(), random());
    std::uint64_t first = 0;
    // Item 0 is on page 0, so the next appendRoom has to bring the page at the end back with the
    // items already stored there.
    ASSERT_TRUE(runs.getItem(0, &first));
    ASSERT_EQ(first, 7u);
  }
  for (std::uint64_t i = 0; i < singles.count(); ++i) {
    // Different starting values, so that two reads that copied nothing could not compare equal.
    std::uint64_t a = 0, b = 1;
    ASSERT_TRUE(runs.getItem(i, &a));
    ASSERT_TRUE(singles.getItem(i, &b));
    ASSERT_EQ(a, b) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(BackEnds, VirtualArrayTest, ::testing::ValuesIn(testing::kBackEnds),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(VirtualArrayPages, DestroyGivesEveryPageBack) {
  PagedVirtualMemory vm(2 * kVmPageSize);
  std::uint64_t mark;
  {
    VirtualArray array(8, vm);
    std::uint64_t value = 1;
    array.putItem(std::uint64_t{5} * 2047, &value);
    EXPECT_EQ(array.pageCount(), 6u);
    mark = vm.highWaterMark();
  }
  EXPECT_EQ(vm.freeList().count(), 6u);
  VirtualArray again(8, vm);
  std::uint64_t value = 2;
  again.putItem(std::uint64_t{5} * 2047, &value);
  EXPECT_EQ(vm.highWaterMark(), mark);
  EXPECT_EQ(vm.freeList().count(), 0u);
}

// Lookups spread over a filled array, most of whose pages lie in the
// scratch file, as lookups in a finished line index are: a page only read
// goes nowhere when the next one is brought in, so nothing is written.
TEST(VirtualArrayPages, LookupsThatOnlyReadWriteNothing) {
  for (std::uint32_t region : {0u, 2 * kVmPageSize}) {
    PagedVirtualMemory vm(region);
    VirtualArray array(8, vm);
    const std::uint64_t items =
        std::uint64_t{200} * 2047;  // some 3 MB, past the scratch file's tail buffer
    for (std::uint64_t i = 0; i < items; ++i) array.putItem(i, &i);
    std::uint64_t value = 1;
    // The last page was changed: it goes back here, before the count starts.
    ASSERT_TRUE(array.getItem(0, &value));
    ASSERT_EQ(value, 0u);
    std::mt19937 random(region + 5);
    const std::uint64_t before = vm.scratchBytesWritten();
    for (int step = 0; step < 500; ++step) {
      std::uint64_t i = random() % items;
      ASSERT_TRUE(array.getItem(i, &value));
      ASSERT_EQ(value, i) << region;
    }
    EXPECT_EQ(vm.scratchBytesWritten() - before, 0u) << region;
  }
}

// More pages than a 16-bit page count allows.  The pages live in a sparse
// scratch file: only their headers and the two pages used are written.
TEST(VirtualArrayPages, GrowsPastSixteenThousandPages) {
  PagedVirtualMemory vm(0);
  VirtualArray array(1, vm);
  const std::uint64_t perPage = array.pageBytes();
  const std::uint64_t far = 20000 * perPage + 5;
  char first = 'f', chunkEdge = 'e', last = 'l';
  array.putItem(0, &first);
  array.putItem(far, &last);
  // At 4096 addresses to a chunk, 20001 pages need five chunks, so the directory has grown four
  // times with its earlier entries still in use.
  EXPECT_EQ(array.pageCount(), 20001u);
  array.putItem(4096 * perPage - 1, &chunkEdge);  // last item of the first table chunk
  char c = 0;
  ASSERT_TRUE(array.getItem(far, &c));
  EXPECT_EQ(c, 'l');
  ASSERT_TRUE(array.getItem(0, &c));
  EXPECT_EQ(c, 'f');
  ASSERT_TRUE(array.getItem(4096 * perPage - 1, &c));
  EXPECT_EQ(c, 'e');
  EXPECT_EQ(array.count(), far + 1);
}

}  // namespace
}  // namespace zt
