/*
 * Exercises the list in both item modes, checking order, cursor position and the size limit.
 * Pointer-mode tests store addresses of local ints and compare the values behind them, so a
 * misplaced pointer shows up as a wrong number. A subclass records which items are freed, and
 * death tests cover additions to a full list.
 */
#include "support/collection.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace zt {
namespace {

// Expects each item to lead to an int, so it suits the pointer lists here but not the Record list.
std::vector<int> valuesOf(const Collection& c) {
  std::vector<int> values;
  for (std::uint16_t i = 0; i < c.count(); ++i) values.push_back(*static_cast<int*>(c.at(i)));
  return values;
}

TEST(Collection, AddAndRemoveKeepOrder) {
  int a = 1, b = 2, c = 3;
  Collection list;
  EXPECT_EQ(list.current(), nullptr);
  list.add(&a);
  list.add(&b);
  list.add(&c);
  EXPECT_EQ(list.count(), 3);
  EXPECT_EQ(valuesOf(list), (std::vector<int>{1, 2, 3}));

  list.setCursor(1);
  list.removeCurrent();
  EXPECT_EQ(valuesOf(list), (std::vector<int>{1, 3}));
  // The cursor stayed at 1, where c moved down into the place of b.
  EXPECT_EQ(list.current(), &c);

  // Removing the last item pulls the cursor back onto the new last one.
  list.removeCurrent();
  EXPECT_EQ(list.cursor(), 0);
  EXPECT_EQ(list.current(), &a);
  list.removeCurrent();
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(list.current(), nullptr);
  list.removeCurrent();  // empty: nothing happens
  EXPECT_EQ(list.count(), 0);

  // The storage was released when the list became empty, so this add has to allocate it anew.
  list.add(&b);
  EXPECT_EQ(valuesOf(list), (std::vector<int>{2}));
}

TEST(Collection, InsertItemAtEachPlace) {
  int v[5] = {0, 1, 2, 3, 4};
  Collection list;
  list.insertItem(0, &v[2]);  // empty: appends
  list.insertItem(0, &v[0]);
  // The list is {0, 2} here, so one item has to move up. The insertion of 3 below does the same
  // with 4.
  list.insertItem(1, &v[1]);
  list.insertItem(3, &v[4]);  // at the end: appends
  list.insertItem(3, &v[3]);
  // Far past the end still means append, which is why 4 appears twice.
  list.insertItem(99, &v[4]);
  EXPECT_EQ(valuesOf(list), (std::vector<int>{0, 1, 2, 3, 4, 4}));
  list.setAt(0, &v[3]);
  list.setAt(6, &v[3]);  // past the end: ignored
  EXPECT_EQ(valuesOf(list), (std::vector<int>{3, 1, 2, 3, 4, 4}));
  EXPECT_EQ(list.at(6), nullptr);
}

struct CursorCase {
  const char* name;
  std::uint16_t start;
  // A member pointer lets one loop run all four moves over the same three-item list.
  void (Collection::*move)();
  std::uint16_t expected;
};

TEST(Collection, CursorMovesStayInRange) {
  const CursorCase cases[] = {
      {"next in the middle", 1, &Collection::next, 2},
      {"next at the last", 2, &Collection::next, 2},
      {"prev at the first", 0, &Collection::prev, 0},
      {"prev in the middle", 2, &Collection::prev, 1},
      {"nextWrap at the last", 2, &Collection::nextWrap, 0},
      {"nextWrap in the middle", 0, &Collection::nextWrap, 1},
      {"prevWrap at the first", 0, &Collection::prevWrap, 2},
      {"prevWrap in the middle", 1, &Collection::prevWrap, 0},
  };
  // The values do not matter; only the number of items affects the cursor.
  int v[3] = {};
  for (const auto& c : cases) {
    Collection list;
    for (int& x : v) list.add(&x);
    list.setCursor(c.start);
    (list.*c.move)();
    EXPECT_EQ(list.cursor(), c.expected) << c.name;
  }
  // Without items each move must leave the cursor at 0; prevWrap in particular must not compute
  // count - 1.
  Collection empty;
  for (auto move :
       {&Collection::next, &Collection::prev, &Collection::nextWrap, &Collection::prevWrap}) {
    (empty.*move)();
    EXPECT_EQ(empty.cursor(), 0);
  }
}

struct Record {
  char tag[6];
};

TEST(Collection, ValueModeCopiesItems) {
  Collection list(false, sizeof(Record));
  EXPECT_FALSE(list.isPointerMode());
  Record r{"one"};
  list.add(&r);
  // The same record is overwritten after each add. If the list kept its address instead of a copy,
  // all the items would read "xxx" at the end.
  std::strcpy(r.tag, "two");
  list.add(&r);
  std::strcpy(r.tag, "zero");
  list.insertItem(0, &r);
  std::strcpy(r.tag, "xxx");
  ASSERT_EQ(list.count(), 3);
  EXPECT_STREQ(static_cast<Record*>(list.at(0))->tag, "zero");
  EXPECT_STREQ(static_cast<Record*>(list.at(1))->tag, "one");
  EXPECT_STREQ(static_cast<Record*>(list.at(2))->tag, "two");
  list.setCursor(1);
  list.removeCurrent();
  // Removing "one" at index 1 shifts "two" down by one whole record to the cursor.
  EXPECT_STREQ(static_cast<Record*>(list.current())->tag, "two");
}

class FreeRecorder : public Collection {
 public:
  std::vector<int> freed;

 protected:
  // Reads the item through at(index), so this works only if deleteCurrent calls it before taking
  // the item out.
  void freeItem(std::uint16_t index) override { freed.push_back(*static_cast<int*>(at(index))); }
};

TEST(Collection, DeleteCurrentFreesOnlyTheCursorsItem) {
  int v[3] = {10, 20, 30};
  FreeRecorder list;
  for (int& x : v) list.add(&x);
  list.setCursor(1);
  list.deleteCurrent();
  // The cursor is on 30 after the deletion. Taking it out must leave the record of freed items at
  // 20 alone.
  list.removeCurrent();  // taken out, not freed
  EXPECT_EQ(list.freed, (std::vector<int>{20}));
  EXPECT_EQ(valuesOf(list), (std::vector<int>{10}));
}

TEST(CollectionDeath, AddingPastOneBlockIsOutOfMemory) {
  struct Case {
    bool pointerMode;
    std::uint16_t itemSize;
  };
  // Pointer mode replaces the item size of 0 with that of a pointer. At 1000 bytes at most 65
  // items fit in 65535, and at 40000 only one.
  for (Case c : {Case{true, 0}, Case{false, 1000}, Case{false, 40000}}) {
    Collection list(c.pointerMode, c.itemSize);
    // In value mode add reads itemSize bytes from here; in pointer mode only the address is
    // stored.
    std::vector<char> item(list.itemSize(), 'q');
    const std::uint16_t max = list.maxCount();
    ASSERT_GT(max, 0);
    EXPECT_LE(std::uint32_t{max} * list.itemSize(), 65535u);
    for (std::uint16_t i = 0; i < max; ++i) list.add(item.data());
    ASSERT_EQ(list.count(), max);
    // Every item survives up to the limit.
    if (c.pointerMode) {
      EXPECT_EQ(list.at(static_cast<std::uint16_t>(max - 1)), item.data());
    } else {
      EXPECT_EQ(
          std::memcmp(list.at(static_cast<std::uint16_t>(max - 1)), item.data(), list.itemSize()),
          0);
    }
    // The death test runs the call in a child process, so this list is still full and usable for
    // the next check.
    EXPECT_EXIT(list.add(item.data()), ::testing::ExitedWithCode(1), "Out of memory\\.");
    // insertItem meets the limit through add, before any item has moved.
    EXPECT_EXIT(list.insertItem(0, item.data()), ::testing::ExitedWithCode(1), "Out of memory\\.");
  }
}

}  // namespace
}  // namespace zt
