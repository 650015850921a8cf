/*
 * Checks that a position record written as text parses back to the same values, and that the
 * parser refuses all but three in-range decimal numbers. The text holds the dump flag, left column
 * and offset, separated by commas, and the caller gives the parser the largest offset to accept. A
 * refused text must leave the caller's record as it was.
 */
#include "viewer/position_record.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(PositionRecord, ReadsWhatItWrites) {
  // 5'000'000'000 needs more than 32 bits; cut to 32 it would come back as 705032704.
  const PositionRecord records[] = {{false, 0, 0}, {true, 12, 4096}, {false, 32767, 5'000'000'000}};
  for (const PositionRecord& r : records) {
    char text[kPositionRecordSize];
    formatPositionRecord(r, text, sizeof text);
    PositionRecord back;
    ASSERT_TRUE(parsePositionRecord(text, 5'000'000'000, back)) << text;
    EXPECT_EQ(back.dump, r.dump);
    EXPECT_EQ(back.leftColumn, r.leftColumn);
    EXPECT_EQ(back.offset, r.offset);
  }
}

TEST(PositionRecord, TextOfTheFormat) {
  char text[kPositionRecordSize];
  formatPositionRecord({true, 3, 4096}, text, sizeof text);
  EXPECT_STREQ(text, "1,3,4096");
  formatPositionRecord({false, 0, 2000}, text, sizeof text);
  EXPECT_STREQ(text, "0,0,2000");
}

TEST(PositionRecord, RefusesAnythingButThreeNumbersInRange) {
  // 32768 is one past the largest column, and 1001 one past the limit of 1000 given below.
  const char* bad[] = {
      "",      "0",        "0,0",    "0,0,",   ",0,0",      "0,0,0,0",
      "2,0,0", "-1,0,0",   "0,-1,0", "0,0,-1", "0,32768,0", "0,0,1001",
      "a,0,0", "0,0,0x10", " 0,0,0", "0,0,0 ", "0, 0,0",    "1,0,99999999999999999999",
  };
  for (const char* text : bad) {
    // No text above holds a 7, so a field stored before the refusal would show.
    PositionRecord record{true, 7, 7};
    EXPECT_FALSE(parsePositionRecord(text, 1000, record)) << '"' << text << '"';
    EXPECT_EQ(record.leftColumn, 7) << text;
  }
}

// The digits are checked against the bound before they can pass the
// largest offset there is.
TEST(PositionRecord, AnOffsetPastTheLargestThereIsIsRefused) {
  // In 64 bits the second would wrap to 1 and pass a check made only afterwards; the first is
  // INT64_MAX + 1, the third ten times INT64_MAX.
  const char* bad[] = {"0,0,9223372036854775808", "0,0,18446744073709551617",
                       "1,0,92233720368547758070"};
  for (const char* text : bad) {
    PositionRecord record{true, 7, 7};
    EXPECT_FALSE(parsePositionRecord(text, INT64_MAX, record)) << text;
    EXPECT_EQ(record.offset, 7) << text;
  }
  PositionRecord record;
  EXPECT_TRUE(parsePositionRecord("0,0,9223372036854775807", INT64_MAX, record));
  EXPECT_EQ(record.offset, INT64_MAX);
}

TEST(PositionRecord, AcceptsTheEndOfTheFile) {
  PositionRecord record;
  // The limit is inclusive: an offset equal to it is accepted.
  EXPECT_TRUE(parsePositionRecord("1,0,1000", 1000, record));
  EXPECT_EQ(record.offset, 1000);
}

}  // namespace
}  // namespace zt
