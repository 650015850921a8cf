#include "support/byte_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace zt {
namespace {

char lowerLetter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Every place in turn, each byte compared on its own.
const char* plainSearch(const std::string& text, std::size_t from, const std::string& run,
                        bool anyCase) {
  for (std::size_t p = from; p + run.size() <= text.size(); ++p) {
    bool all = true;
    for (std::size_t i = 0; i < run.size() && all; ++i)
      all = anyCase ? lowerLetter(text[p + i]) == lowerLetter(run[i]) : text[p + i] == run[i];
    if (all) return text.data() + p;
  }
  return nullptr;
}

struct RandomCase {
  const char* name;
  std::string alphabet;
  std::size_t longestText;
  std::size_t longestRun;
  bool anyCase;
};

// Random texts over small alphabets, so that first and last bytes agree
// often without the run being there, put occurrences at every distance
// from the ends and from the steps of the wide compares.  Some alphabets
// hold bytes that differ from a letter or from each other only in bit
// 0x20 ('@' '`', '[' '{', 0xc1 0xe1), which no case folds.
TEST(ByteSearch, FindsWhatAPlainSearchFinds) {
  const RandomCase cases[] = {
      {"two letters", "ab", 300, 40, false},
      {"letters, line feed, zero", std::string("abc\n\0", 5), 300, 40, false},
      {"long runs", "ab", 400, 140, false},
      {"cases and neighbours", std::string("aAbB@`\0\n{[", 10), 200, 5, false},
      {"cases and neighbours, any case", std::string("aAbB@`\0\n{[", 10), 200, 5, true},
      {"letters, any case", "aAbB", 300, 40, true},
      {"high bytes, any case",
       "\xc1\xe1"
       "aA",
       300, 12, true},
      {"no letters, any case", "@`[{", 300, 12, true},
  };
  for (const RandomCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::mt19937 random(99);
    int found = 0;
    const int rounds = 3000;
    for (int round = 0; round < rounds; ++round) {
      std::string text(random() % (c.longestText + 1), ' ');
      for (char& b : text) b = c.alphabet[random() % c.alphabet.size()];
      std::string run(1 + random() % c.longestRun, ' ');
      for (char& b : run) b = c.alphabet[random() % c.alphabet.size()];
      // Now and then a run taken from the text itself, often at its end.
      if (text.size() >= run.size() && random() % 3 == 0) {
        std::size_t room = text.size() - run.size();
        run = text.substr(random() % 2 ? room : random() % (room + 1), run.size());
      }
      std::size_t from = random() % (text.size() + 1);
      const char* expected = plainSearch(text, from, run, c.anyCase);
      const char* begin = text.data() + from;
      const char* end = text.data() + text.size();
      const char* got = c.anyCase ? searchBytesAnyCase(begin, end, run.data(), run.size())
                                  : searchBytes(begin, end, run.data(), run.size());
      ASSERT_EQ(got, expected) << "round " << round << ": text of " << text.size() << " from "
                               << from << ", run of " << run.size();
      if (got) ++found;
    }
    // Both outcomes are well represented.
    EXPECT_GT(found, rounds / 10);
    EXPECT_LT(found, rounds * 9 / 10);
  }
}

// The range ends where it is told, even where the bytes after it would
// complete the run.
TEST(ByteSearch, StopsAtTheEndOfTheRange) {
  std::string text(100, 'x');
  text.replace(60, 6, "needle");
  for (bool anyCase : {false, true}) {
    for (const char* run : {"needle", "NEEDLE", "e"}) {
      std::size_t length = std::char_traits<char>::length(run);
      std::size_t at = length == 1 ? 61 : 60;
      bool findable = anyCase || run[0] == 'n' || length == 1;
      for (std::size_t end = 55; end <= 100; ++end) {
        const char* e = text.data() + end;
        const char* hit = anyCase ? searchBytesAnyCase(text.data(), e, run, length)
                                  : searchBytes(text.data(), e, run, length);
        EXPECT_EQ(hit, findable && end >= at + length ? text.data() + at : nullptr)
            << run << " any case " << anyCase << " end " << end;
      }
    }
  }
  EXPECT_EQ(searchBytes(text.data(), text.data(), "x", 1), nullptr);
  EXPECT_EQ(searchBytesAnyCase(text.data(), text.data(), "X", 1), nullptr);
}

}  // namespace
}  // namespace zt
