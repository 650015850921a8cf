/*
 * Compares each kind of search with a byte-by-byte loop over the same text, checking the starts,
 * their number, the bytes searched and that nothing is written past the room.
 */
#include "engine/index/line_feeds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace zt {
namespace {

// Line feeds in every density the search meets, against rooms that end
// inside a mask, at its end and just past it, with each kind of compares
// the processor has.
TEST(FindLineStarts, MatchesAPlainSearchAndStaysInsideTheRoom) {
  const FeedCompares kinds[] = {FeedCompares::kPlain, FeedCompares::kSse2, FeedCompares::kAvx2,
                                FeedCompares::kAvx512};
  // The fixed seed gives the same texts on each run.
  std::mt19937 random(3);
  auto bytes = [&](std::size_t n, unsigned feedsIn) {
    std::string text(n, 'x');
    for (char& c : text) c = random() % feedsIn == 0 ? '\n' : 'x';
    return text;
  };
  const std::string texts[] = {std::string(5000, '\n'), std::string(5000, 'x'), bytes(5000, 2),
                               bytes(5000, 20),         bytes(4099, 80),        std::string("\n")};
  // The wide loops need more than 64 free places. On the text of line feeds alone, room 64 skips
  // them, while 65 lets one block through and leaves one place for the careful loop.
  const std::size_t rooms[] = {1, 2, 3, 4, 5, 63, 64, 65, 128, 129, 2047, 100000};
  // No start can equal the guard, since the smallest is kBase + 1.
  constexpr std::int64_t kGuard = -7;
  constexpr std::int64_t kBase = 1000;
  for (const std::string& text : texts) {
    std::vector<std::int64_t> expected;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n') expected.push_back(kBase + static_cast<std::int64_t>(i) + 1);
    }
    for (std::size_t room : rooms) {
      for (FeedCompares kind : kinds) {
        if (!hasFeedCompares(kind)) continue;
        SCOPED_TRACE(static_cast<int>(kind));
        std::vector<std::int64_t> out(room + 8, kGuard);
        std::size_t searched = 0;
        std::size_t found =
            findLineStartsWith(kind, text.data(), text.size(), kBase, out.data(), room, searched);
        const std::size_t want = std::min(room, expected.size());
        ASSERT_EQ(found, want) << text.size() << " room " << room;
        for (std::size_t i = 0; i < found; ++i) ASSERT_EQ(out[i], expected[i]) << room << " " << i;
        // Checked from `room`, not `found`, because the places between may hold leftover stores.
        for (std::size_t i = room; i < out.size(); ++i) ASSERT_EQ(out[i], kGuard) << room;
        // A start less the base is its line feed's index plus one, the bytes searched when the
        // room filled: 1001 - 1000 = 1 for a feed at index 0.
        std::size_t end = found == expected.size()
                              ? text.size()
                              : static_cast<std::size_t>(out[found - 1] - kBase);
        ASSERT_EQ(searched, end) << room;
      }
    }
  }
}

}  // namespace
}  // namespace zt
