/*
 * Compares whole titles, padding included, and checks the percentages where a file is empty, has
 * shrunk or is too large for 32 bits.
 */
#include "viewer/status_line.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(StatusLine, ThousandByteFileAtItsStartAndHalfWay) {
  // One byte of room makes the formatter grow the line itself.
  CharBuf line(1);
  formatStatusLine(line, 0, 0, 0, 1000, "/tmp/a b.txt");
  EXPECT_STREQ(line.data(), "     1#    1>   0%    1000 Bytes  /tmp/a b.txt");
  formatStatusLine(line, 9, 94, 500, 1000, "/tmp/a b.txt");
  EXPECT_STREQ(line.data(), "    10#   95>  50%    1000 Bytes  /tmp/a b.txt");
}

TEST(StatusLine, FiguresBeyond32Bits) {
  CharBuf line(1);
  const std::int64_t size = 10'000'000'000;
  // The top line, 3000000001 once counted from 1, has ten digits: the width of 6 pads short
  // figures and cuts none.
  formatStatusLine(line, 3'000'000'000, 0, 7'500'000'000, size, "/big");
  EXPECT_STREQ(line.data(), "3000000001#    1>  75% 10000000000 Bytes  /big");
}

TEST(StatusLine, ALongNameIsKeptWhole) {
  std::string name(5000, 'n');
  CharBuf line(1);
  formatStatusLine(line, 0, 0, 0, 1, name.c_str());
  std::string text = line.data();
  // Without this, a shorter text would make the unsigned subtraction below wrap.
  ASSERT_GT(text.size(), name.size());
  EXPECT_EQ(text.substr(text.size() - name.size()), name);
}

TEST(Percent, GuardsEmptyAndShrunkFiles) {
  EXPECT_EQ(percentInto(0, 0), 0);
  EXPECT_EQ(percentInto(10, 0), 0);
  EXPECT_EQ(percentInto(1500, 1000), 100);
  EXPECT_EQ(percentInto(999, 1000), 99);
  // This offset is above INT64_MAX / 100, so it takes the 128-bit path; the result truncates to
  // 99.
  EXPECT_EQ(percentInto(INT64_MAX - 1, INT64_MAX), 99);
}

TEST(ScrollPositions, VerticalTruncatesHorizontalSpansAThousandColumns) {
  EXPECT_EQ(verticalScrollPosition(0, 1000), 0);
  EXPECT_EQ(verticalScrollPosition(999, 1000), 99);
  EXPECT_EQ(verticalScrollPosition(500, 0), 0);
  EXPECT_EQ(verticalScrollPosition(6'000'000'000, 12'000'000'000), 50);
  EXPECT_EQ(horizontalScrollPosition(250), 25);
  EXPECT_EQ(horizontalScrollPosition(0), 0);
}

}  // namespace
}  // namespace zt
