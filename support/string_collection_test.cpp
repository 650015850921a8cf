#include "support/string_collection.h"

#include <gtest/gtest.h>

#include "memory/heap/segment_heap.h"

namespace zt {
namespace {

TEST(StringCollection, OwnsItsBuffers) {
  heapFree(mustAlloc(16));  // the heap has a segment before measuring
  const HeapStats before = heapStats();
  auto* list = new StringCollection;
  list->addCopy("alpha");
  list->addCopy("beta");
  auto* big = new CharBuf(300);
  big->data()[0] = 0;
  list->add(big);
  list->addCopy("gamma");
  ASSERT_EQ(list->count(), 4);
  EXPECT_STREQ(list->at(1)->data(), "beta");

  list->setCursor(1);
  list->deleteCurrent();
  EXPECT_EQ(list->count(), 3);
  EXPECT_EQ(list->at(2)->capacity(), 6);
  EXPECT_EQ(list->current(), big);
  delete list;
  // Every buffer, its storage and the collection's own storage came back.
  ASSERT_EQ(heapStats().segments, before.segments);
  EXPECT_EQ(heapStats().totalFree, before.totalFree);
}

}  // namespace
}  // namespace zt
