#include "regex/search_pattern.h"

#include <gtest/gtest.h>

#include <cstring>

namespace zt {
namespace {

struct ChainCase {
  const char* pattern;
  const char* literal;  // null: none
};

// The literal that every match passes: the longest on the only branch's
// chain, whether or not the pattern is anchored, and none off the chain.
TEST(SearchPattern, ChainLiteralIsTheLongestEveryMatchPasses) {
  const ChainCase cases[] = {
      {"abc", "abc"},       {"x*abc", "abc"},   {"^ab.cdef", "cdef"}, {"^abc", "abc"},
      {"ab.cd", "ab"},      {"x*ab*cd", "cd"},  {"[0-9]+x", "x"},     {"(abc)d", "d"},
      {"x*(ab|cde)f", "f"}, {"a|bcd", nullptr}, {"x*a?", nullptr},    {"(abc)*", nullptr},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.pattern);
    SearchPattern pattern(c.pattern);
    ASSERT_NE(pattern.program(), nullptr);
    if (!c.literal) {
      EXPECT_EQ(pattern.chainLiteral(), nullptr);
      EXPECT_EQ(pattern.chainLiteralLength(), 0u);
      continue;
    }
    ASSERT_NE(pattern.chainLiteral(), nullptr);
    EXPECT_STREQ(pattern.chainLiteral(), c.literal);
    EXPECT_EQ(pattern.chainLiteralLength(), std::strlen(c.literal));
  }
}

}  // namespace
}  // namespace zt
