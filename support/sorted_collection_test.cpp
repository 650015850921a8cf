/*
 * ItemCollection supplies the two hooks SortedCollection calls: compare orders by key, and
 * onDuplicate notes the index and gives whatever answer the test has set. The tests insert
 * pointers to items they own, then read back the keys, the noted indexes and the cursor. Because
 * the collection holds pointers, an items vector must be complete before the first insertion.
 */
#include "support/sorted_collection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace zt {
namespace {

// The tag takes no part in the order; it tells apart two items with equal keys.
struct Item {
  int key;
  char tag;
};

class ItemCollection : public SortedCollection {
 public:
  // Non-zero stores an equal item, as the base class does by default; 0 drops it.
  int duplicateAnswer = 1;
  std::vector<std::uint16_t> duplicateAt;

  std::vector<int> keys() const {
    std::vector<int> out;
    for (std::uint16_t i = 0; i < count(); ++i) out.push_back(item(i)->key);
    return out;
  }
  Item* item(std::uint16_t i) const { return static_cast<Item*>(at(i)); }

 protected:
  int compare(const void* a, const void* b) const override {
    // The difference gives the sign wanted, 1 against 5 being -4. It cannot overflow with the
    // small keys used here.
    return static_cast<const Item*>(a)->key - static_cast<const Item*>(b)->key;
  }
  // Nothing is disposed of on a 0 answer, because the items belong to the tests.
  int onDuplicate(std::uint16_t index, void*) override {
    duplicateAt.push_back(index);
    return duplicateAnswer;
  }
};

TEST(SortedCollection, InsertSortedOrdersItems) {
  struct Case {
    std::vector<int> inserted;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {{5, 1, 3}, {1, 3, 5}},       {{1, 2, 3, 4}, {1, 2, 3, 4}},
      {{4, 3, 2, 1}, {1, 2, 3, 4}}, {{2, 9, 4, 7, 0, 8}, {0, 2, 4, 7, 8, 9}},
      {{3, 3, 1, 3}, {1, 3, 3, 3}},
  };
  for (const auto& c : cases) {
    std::vector<Item> items;
    // Filled completely first: a push_back after insertSorted could move the items and leave the
    // list with dangling pointers.
    for (int k : c.inserted) items.push_back({k, 0});
    ItemCollection list;
    for (auto& item : items) EXPECT_TRUE(list.insertSorted(&item));
    EXPECT_EQ(list.keys(), c.expected);
  }
}

TEST(SortedCollection, RandomInsertionsStaySorted) {
  std::mt19937 random(7);
  std::vector<Item> items(500);
  // 500 items share 60 possible keys, so at least 440 insertions meet an equal key. The fixed seed
  // makes each run the same.
  for (auto& item : items) item.key = static_cast<int>(random() % 60);
  ItemCollection list;
  for (auto& item : items) list.insertSorted(&item);
  std::vector<int> expected;
  for (const auto& item : items) expected.push_back(item.key);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(list.keys(), expected);
}

TEST(SortedCollection, DuplicateHandling) {
  Item items[] = {{5, 'a'}, {1, 'b'}, {3, 'c'}, {3, 'd'}};
  ItemCollection list;
  for (int i = 0; i < 3; ++i) list.insertSorted(&items[i]);

  list.duplicateAnswer = 0;
  EXPECT_FALSE(list.insertSorted(&items[3]));
  EXPECT_EQ(list.keys(), (std::vector<int>{1, 3, 5}));
  // The list was 1, 3, 5, so the second 3 was matched at index 1.
  EXPECT_EQ(list.duplicateAt, (std::vector<std::uint16_t>{1}));

  // Stored anyway, an equal item goes before the one it equals.
  list.duplicateAnswer = 1;
  // The same item can be offered again, since the refused insertion left it out of the list.
  EXPECT_TRUE(list.insertSorted(&items[3]));
  ASSERT_EQ(list.keys(), (std::vector<int>{1, 3, 3, 5}));
  EXPECT_EQ(list.item(1)->tag, 'd');
  EXPECT_EQ(list.item(2)->tag, 'c');
}

TEST(SortedCollection, FindAndFindIndex) {
  ItemCollection list;
  Item key{4, 0};
  // An empty collection has nothing to compare and still answers cleanly.
  EXPECT_EQ(list.find(&key), nullptr);
  EXPECT_EQ(list.findIndex(&key), -1);

  std::vector<Item> items;
  for (int k : {10, 20, 30, 40, 50, 60, 70}) items.push_back({k, 0});
  for (auto& item : items) list.insertSorted(&item);
  for (std::uint16_t i = 0; i < static_cast<std::uint16_t>(items.size()); ++i) {
    key.key = items[i].key;
    EXPECT_EQ(list.find(&key), &items[i]);
    EXPECT_EQ(list.cursor(), i);
    EXPECT_EQ(list.findIndex(&key), i);
  }
  // One key below all the items, two between neighbours and one above them all.
  for (int absent : {5, 15, 45, 75}) {
    key.key = absent;
    EXPECT_EQ(list.find(&key), nullptr) << absent;
    EXPECT_EQ(list.findIndex(&key), -1) << absent;
    // Even for 75 the cursor rests on the last item compared and not one past the end.
    EXPECT_LT(list.cursor(), list.count());
  }
}

}  // namespace
}  // namespace zt
