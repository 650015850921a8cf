/*
 * Compares the finder with a byte-by-byte search on thousands of random texts, in both case modes
 * and from random starting points.
 */
#include "viewer/byte_finder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace zt {
namespace {

bool sameAnyCase(char a, char b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return lower(a) == lower(b);
}

// The reference answer, kept free of block steps and of the finder's letter folding, so that the
// two do not share a mistake.
const char* naiveFind(const std::string& hay, std::size_t from, const std::string& run,
                      bool anyCase) {
  for (std::size_t p = from; p + run.size() <= hay.size(); ++p) {
    bool all = true;
    for (std::size_t i = 0; i < run.size() && all; ++i)
      all = anyCase ? sameAnyCase(hay[p + i], run[i]) : hay[p + i] == run[i];
    if (all) return hay.data() + p;
  }
  return nullptr;
}

// Random texts over a small alphabet put occurrences at every distance
// from the ends and from the 32-byte steps.
TEST(ByteFinder, FindsWhatAPlainScanFinds) {
  // The fixed seed repeats the same texts on each run, so a reported round can be found again.
  std::mt19937 random(7);
  // '@' and '`', like '[' and '{', differ by 0x20 as the two cases of a letter do, but are no
  // letters.
  const char alphabet[] = {'a', 'A', 'b', 'B', '@', '`', '\0', '\n', '{', '['};
  for (int round = 0; round < 3000; ++round) {
    std::string hay(random() % 200, ' ');
    for (char& c : hay) c = alphabet[random() % std::size(alphabet)];
    std::string run(1 + random() % 5, ' ');
    for (char& c : run) c = alphabet[random() % std::size(alphabet)];
    bool anyCase = random() % 2;
    std::size_t from = hay.empty() ? 0 : random() % hay.size();
    ByteFinder finder(run.data(), run.size(), anyCase);
    EXPECT_EQ(finder.find(hay.data() + from, hay.data() + hay.size()),
              naiveFind(hay, from, run, anyCase))
        << "round " << round;
  }
}

}  // namespace
}  // namespace zt
