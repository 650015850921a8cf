/*
 * Holds the number readers and writers to tables of texts and values. The read table runs one way,
 * while each row of the write table is written, compared and read back in the same base, so a
 * change to either direction shows. The fixed and truncation tests work mostly at the ends of the
 * float and 32-bit ranges, where clamping takes over.
 */
#include "tools/calculator_numbers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

namespace zt {
namespace {

struct ReadCase {
  const char* text;
  int base;
  std::int32_t value;
};

// The digits add up unsigned and the sum is then taken as signed: "ffffff01" is 4294967041, which
// less 2^32 gives -255. Binary "1021" gives the bits 1, 0, 0, 1, which is 9.
const ReadCase kReadCases[] = {
    {"", 10, 0},
    {"x", 16, 0},
    {"123", 10, 123},
    {"  -8", 10, -8},
    {"+7", 10, 7},
    {"12N", 10, 12},  // reading stops at the first non-digit
    {"2147483648", 10, INT32_MIN},
    {"4294967296", 10, 0},  // wraps modulo 2^32
    {"ffffff01", 16, -255},
    {"FfN", 16, 255},
    {"-1", 16, -1},
    {"37777777777", 8, -1},
    {"78", 8, 7},
    {"1021", 2, 9},  // any digit but 1 is a zero bit
    {"11111111111111111111111111111111", 2, -1},
    {"100000000000000000000000000000000", 2, 0},  // 33 bits: the top one shifts out
    {"10<", 2, 2},
    {" 1", 2, 0},  // binary reads digits from the very start
};

TEST(CalculatorNumbersTest, ReadsIntegersByBase) {
  for (const ReadCase& c : kReadCases) {
    EXPECT_EQ(readInteger(c.text, c.base), c.value) << c.text << " in base " << c.base;
  }
}

struct WriteCase {
  std::int32_t value;
  int base;
  const char* text;
};

const WriteCase kWriteCases[] = {
    {0, 10, "0"},
    {-8, 10, "-8"},
    {INT32_MIN, 10, "-2147483648"},
    {-255, 16, "ffffff01"},
    {254, 16, "fe"},
    {-1, 8, "37777777777"},
    {2, 2, "00000000000000000000000000000010"},
    {INT32_MIN, 2, "10000000000000000000000000000000"},
};

TEST(CalculatorNumbersTest, WritesIntegersByBase) {
  for (const WriteCase& c : kWriteCases) {
    char text[kNumberTextSize];
    writeInteger(c.value, c.base, text);
    EXPECT_STREQ(text, c.text) << c.value << " in base " << c.base;
    // INT32_MIN survives base 10 too: its digits reach 2147483648 unsigned, and negating that
    // modulo 2^32 gives the same pattern.
    EXPECT_EQ(readInteger(text, c.base), c.value) << "round trip of " << text;
  }
}

TEST(CalculatorNumbersTest, ReadsAndWritesFixedNumbers) {
  EXPECT_EQ(readFixed(""), 0.0f);
  EXPECT_EQ(readFixed("."), 0.0f);
  EXPECT_EQ(readFixed("2.5N"), 2.5f);
  EXPECT_EQ(readFixed(" -0.25"), -0.25f);
  EXPECT_EQ(readFixed("1.2.3"), 1.2f);
  EXPECT_EQ(readFixed("1e5"), 1.0f);  // no exponents: "e" is no digit here
  // 10^60 fits a double, so the clamp to FLT_MAX catches it; 10^400 does not, and its non-zero
  // whole part picks the largest value. The tiny number below is out of range too, but without a
  // whole part it becomes 0.
  EXPECT_EQ(readFixed(("1" + std::string(60, '0')).c_str()), FLT_MAX);
  EXPECT_EQ(readFixed(("-1" + std::string(400, '0')).c_str()), -FLT_MAX);
  EXPECT_EQ(readFixed(("0." + std::string(400, '0') + "1").c_str()), 0.0f);

  char text[kNumberTextSize];
  writeFixed(10.0f, text);
  EXPECT_STREQ(text, "10.000000");
  writeFixed(-0.1f, text);
  EXPECT_STREQ(text, "-0.100000");
  // The longest digits a float can give: 39, the point and 6 decimals make 46 characters, 47 with
  // a minus.
  writeFixed(FLT_MAX, text);
  EXPECT_STREQ(text, "340282346638528859811704183484516925440.000000");
}

TEST(CalculatorNumbersTest, TruncationStaysInTheIntegerRange) {
  EXPECT_EQ(truncateToInteger(2.7f), 2);
  EXPECT_EQ(truncateToInteger(-2.7f), -2);
  EXPECT_EQ(truncateToInteger(2147483520.0f), 2147483520);  // the largest float below 2^31
  EXPECT_EQ(truncateToInteger(2147483648.0f), INT32_MAX);
  EXPECT_EQ(truncateToInteger(-2147483648.0f), INT32_MIN);
  EXPECT_EQ(truncateToInteger(-1e30f), INT32_MIN);
  EXPECT_EQ(truncateToInteger(FLT_MAX), INT32_MAX);
  EXPECT_EQ(truncateToInteger(std::nanf("")), 0);
  EXPECT_EQ(truncateToInteger(INFINITY), INT32_MAX);
}

}  // namespace
}  // namespace zt
