#include "engine/index/line_feeds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace zt {
namespace {

const FeedCompares kKinds[] = {FeedCompares::kPlain, FeedCompares::kSse2, FeedCompares::kAvx2,
                               FeedCompares::kAvx512};

// Texts of n bytes with a line feed in about one of `feedsIn` places.
std::string feedsIn(std::mt19937& random, std::size_t n, unsigned feedsIn) {
  std::string text(n, 'x');
  for (char& c : text) c = random() % feedsIn == 0 ? '\n' : 'x';
  return text;
}

// Line feeds in every density the search meets, against rooms that end
// inside a mask, at its end and just past it, with each kind of compares
// the processor has.
TEST(FindLineStarts, MatchesAPlainSearchAndStaysInsideTheRoom) {
  std::mt19937 random(3);
  auto bytes = [&](std::size_t n, unsigned feeds) { return feedsIn(random, n, feeds); };
  const std::string texts[] = {std::string(5000, '\n'), std::string(5000, 'x'), bytes(5000, 2),
                               bytes(5000, 20),         bytes(4099, 80),        std::string("\n")};
  const std::size_t rooms[] = {1, 2, 3, 4, 5, 63, 64, 65, 128, 129, 2047, 100000};
  constexpr std::int64_t kGuard = -7;
  constexpr std::int64_t kBase = 1000;
  for (const std::string& text : texts) {
    std::vector<std::int64_t> expected;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n') expected.push_back(kBase + static_cast<std::int64_t>(i) + 1);
    }
    for (std::size_t room : rooms) {
      for (FeedCompares kind : kKinds) {
        if (!hasFeedCompares(kind)) continue;
        SCOPED_TRACE(static_cast<int>(kind));
        std::vector<std::int64_t> out(room + 8, kGuard);
        std::size_t searched = 0;
        std::size_t found =
            findLineStartsWith(kind, text.data(), text.size(), kBase, out.data(), room, searched);
        const std::size_t want = std::min(room, expected.size());
        ASSERT_EQ(found, want) << text.size() << " room " << room;
        for (std::size_t i = 0; i < found; ++i) ASSERT_EQ(out[i], expected[i]) << room << " " << i;
        for (std::size_t i = room; i < out.size(); ++i) ASSERT_EQ(out[i], kGuard) << room;
        std::size_t end = found == expected.size()
                              ? text.size()
                              : static_cast<std::size_t>(out[found - 1] - kBase);
        ASSERT_EQ(searched, end) << room;
      }
    }
  }
}

// The wanted line feed in each of the four masks a step counts at once,
// at a mask's first and last byte, past the end of the bytes and with
// none wanted, against counting one by one.
TEST(SkipLineFeeds, StopsJustPastTheWantedLineFeed) {
  std::mt19937 random(5);
  const std::string texts[] = {std::string(1000, '\n'),   std::string(1000, 'x'),
                               feedsIn(random, 3000, 2),  feedsIn(random, 3000, 30),
                               feedsIn(random, 777, 200), std::string("\n")};
  for (const std::string& text : texts) {
    std::vector<std::size_t> after;  // just past each line feed
    for (std::size_t i = 0; i < text.size(); ++i)
      if (text[i] == '\n') after.push_back(i + 1);
    for (std::uint64_t wanted = 0; wanted <= after.size() + 2; ++wanted) {
      for (FeedCompares kind : kKinds) {
        if (!hasFeedCompares(kind)) continue;
        std::uint64_t found = 99;
        std::size_t searched = skipLineFeedsWith(kind, text.data(), text.size(), wanted, found);
        const std::uint64_t expected = std::min<std::uint64_t>(wanted, after.size());
        ASSERT_EQ(found, expected) << static_cast<int>(kind) << " wanted " << wanted;
        std::size_t end = wanted == 0              ? 0
                          : wanted <= after.size() ? after[wanted - 1]
                                                   : text.size();
        ASSERT_EQ(searched, end) << static_cast<int>(kind) << " wanted " << wanted;
      }
    }
  }
}

}  // namespace
}  // namespace zt
