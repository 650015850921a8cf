// A list as long as a list can be: a new key is dropped, the keys it holds
// still take new values, and nothing ends the program.
#include <gtest/gtest.h>

#include <string>

#include "support/keyed/keyed_strings.h"

namespace zt {
namespace {

TEST(KeyedStringsFull, ANewKeyIsDroppedAndAKnownOneStillTakesItsValue) {
  KeyedStrings list;
  const std::uint16_t limit = list.maxCount();
  for (unsigned i = 0; i < limit; ++i) list.put(("/file" + std::to_string(i)).c_str(), "0,0,0");
  ASSERT_EQ(list.count(), limit);

  list.put("/one more", "0,0,1");
  list.putIfAbsent("/listed", "");
  list.put("/file7", "0,0,70");
  EXPECT_EQ(list.count(), limit);
  EXPECT_EQ(list.lookup("/one more"), nullptr);
  EXPECT_EQ(list.lookup("/listed"), nullptr);
  ASSERT_NE(list.lookup("/file7"), nullptr);
  EXPECT_STREQ(list.lookup("/file7")->data(), "0,0,70");
}

}  // namespace
}  // namespace zt
