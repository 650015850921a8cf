#include "regex/literal_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

namespace zt {
namespace {

// Against std::string_view::find on texts of few letters, so that first
// and last bytes agree often without the literal being there, at every
// length around the widths of the wide compares.
TEST(LiteralSearch, AgreesWithPlainFind) {
  std::mt19937 random(99);
  int found = 0;
  for (int round = 0; round < 4000; ++round) {
    std::size_t size = random() % 300;
    std::string text(size, 'a');
    for (char& c : text) c = "abc\n\0"[random() % (round % 2 ? 2 : 5)];
    std::size_t length = 1 + random() % 40;
    std::string literal(length, 'a');
    for (char& c : literal) c = "abc\n\0"[random() % (round % 2 ? 2 : 5)];
    // Now and then a literal taken from the text itself, often at its end.
    if (size >= length && random() % 3 == 0) {
      std::size_t at = random() % 2 ? size - length : random() % (size - length + 1);
      literal = text.substr(at, length);
    }
    std::size_t from = size ? random() % (size + 1) : 0;
    std::string_view view(text);
    std::size_t expected = view.find(literal, from);
    const char* hit =
        findLiteral(text.data() + from, text.data() + size, literal.data(), literal.size());
    SCOPED_TRACE("text of " + std::to_string(size) + " from " + std::to_string(from) +
                 ", literal of " + std::to_string(length));
    if (expected == std::string_view::npos) {
      ASSERT_EQ(hit, nullptr);
    } else {
      ASSERT_NE(hit, nullptr);
      ASSERT_EQ(static_cast<std::size_t>(hit - text.data()), expected);
      ++found;
    }
  }
  // Both outcomes are well represented.
  EXPECT_GT(found, 500);
  EXPECT_LT(found, 3500);
}

// The range ends where it is told, even where the bytes after it would
// complete the literal.
TEST(LiteralSearch, StopsAtTheEndOfTheRange) {
  std::string text(100, 'x');
  text.replace(60, 6, "needle");
  for (std::size_t end = 60; end <= 100; ++end) {
    const char* hit = findLiteral(text.data(), text.data() + end, "needle", 6);
    EXPECT_EQ(hit, end >= 66 ? text.data() + 60 : nullptr) << end;
  }
  EXPECT_EQ(findLiteral(text.data(), text.data(), "x", 1), nullptr);
}

}  // namespace
}  // namespace zt
