#include "engine/format/line_formatter.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace zt {
namespace {

struct FormatResult {
  std::string line;
  int consumed;
};

// The data is copied into a block of exactly its length, so that a read
// past it shows under the sanitizer.
FormatResult format(const char* fmt, const std::string& bytes, std::size_t room = 1024) {
  std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
  std::vector<char> out(room, '#');
  int consumed = formatLine(out.data(), out.size(), fmt, data.empty() ? nullptr : data.data(),
                            static_cast<std::uint16_t>(data.size()));
  return {std::string(out.data()), consumed};
}

struct LineCase {
  const char* format;
  std::string data;
  const char* expected;
  int consumed;
};

void checkCases(const std::vector<LineCase>& cases) {
  for (const auto& c : cases) {
    FormatResult result = format(c.format, c.data);
    EXPECT_EQ(result.line, c.expected) << c.format;
    EXPECT_EQ(result.consumed, c.consumed) << c.format;
  }
}

TEST(FormatLine, Conversions) {
  checkCases({
      {"%02HX", "\xab", "ab", 1},
      {"%HX|%Hx", "\x0f\xff", "f|ff", 2},
      {"%x", "\x34\x12", "1234", 2},
      {"%lx", "\x78\x56\x34\x12", "12345678", 4},
      {"%d", "\xff\xff", "-1", 2},
      {"%Hd", "\xff", "255", 1},
      {"%ld", "\xff\xff\xff\xff", "-1", 4},
      {"%Ld", std::string("\x00\x00\x00\x80", 4), "-2147483648", 4},
      {"%u", "\xff\xff", "65535", 2},
      {"%lu", "\xff\xff\xff\xff", "4294967295", 4},
      {"%o", std::string("\x08\x00", 2), "10", 2},
      {"%hb", "\x05", "101", 1},
      {"%b", std::string("\x00\x80", 2), "1000000000000000", 2},
      {"%c%c", std::string("A\0", 2), "A ", 2},
      {"%p", "\x34\x12\x78\x56", "5678:1234", 4},
      {"%p", std::string(4, '\0'), "0:0", 4},
      {"%s|", std::string("abc\0", 4), "abc|", 4},
      {"%.2s|", std::string("abc\0x", 5), "ab|", 4},
      {"%.*s|",
       std::string("\x02\x00"
                   "abc\0",
                   6),
       "ab|", 6},
      {"%*s",
       std::string("\x03\x00"
                   "ab\0",
                   5),
       " ab", 5},
      {"100%% %z", "", "100% z", 0},
      {"<%c>", "", "< >", 1},  // no data at all: blank
  });
}

TEST(FormatLine, Fields) {
  checkCases({
      {"%5d", "\xff\xff", "   -1", 2},
      {"%05d", "\xff\xff", "-0001", 2},
      {"%-5u", "\xff\xff", "65535", 2},
      {"%-5Hu|", "\x07", "7    |", 1},
      {"%|6HX", "\x0f", "  f   ", 1},
      {"%|05Hd", "\x07", "00700", 1},
      {"%-04Hd", "\x01", "1000", 1},        // zeros pad wherever the field pads
      {"%05-", "", "0000-", 0},             // only a number's sign goes before them
      {"%-|06d", "\xfe\xff", "-00002", 2},  // a negative number keeps its zeros
      {"%-05d|", "\xff\xff", "-0001|", 2},  // between the sign and the digits
      {"%|07ld|", "\xfd\xff\xff\xff", "-000003|", 4},
      {"%1d", "\x10\x27", "10000", 2},  // a narrower width cuts nothing
      {"%*HX", std::string("\x04\x00\x0b", 3), "   b", 3},
      {"%5c|%3s|", std::string("x\0", 2), "    x|   |", 2},
  });
}

TEST(FormatLine, Rewinds) {
  checkCases({
      {"%c%c%2r%HX%HX", "AB", "AB4142", 2},
      {"%c%c%c%*r%c", std::string("ABC\x04\x00", 5), "ABCB", 2},
      // Before the data there is nothing to show either.
      {"%4r[%c]", "A", "[ ]", -3},
      {"%2r%c%c%c", "AB", "  A", 1},
  });
}

TEST(FormatLine, ExhaustedDataShowsBlanks) {
  checkCases({
      {"%02HX %02HX|%c%c|", "A", "41   |  |", 4},
      {"%05HX|", "", "     |", 1},
      {"%|7d|", "\x01", "       |", 2},
      {"%-8lx|", "\x01\x02\x03", "        |", 4},
      {"%s|", "abc", "   |", 4},      // no zero byte within the data
      {"%c%c%%", "A", "A  ", 2},      // past the end, even a plain character
      {"%*s|", "\x05", "     |", 3},  // a width half outside the data
  });
}

TEST(FormatLine, BadFormatsStayInBounds) {
  checkCases({
      {"ab%", "", "ab", 0},
      {"ab%-|0*.*l", "", "ab", 4},
      {"%99999999999999r%c", "A", " ", -65534},
      {"%.99999999s|", std::string("ab\0", 3), "ab|", 3},
  });
  // The destination is cut, and terminated, at its size.
  EXPECT_EQ(format("abcdef", "", 4).line, "abc");
  EXPECT_EQ(format("%60000d", std::string("\x01\x00", 2), 10).line, "         ");
  EXPECT_EQ(format("%*s",
                   std::string("\xff\xff"
                               "abc\0",
                               6),
                   3)
                .line,
            "  ");
  char untouched[2] = {'x', 'y'};
  EXPECT_EQ(formatLine(untouched, 0, "abc", nullptr, 0), 0);
  EXPECT_EQ(untouched[0], 'x');
}

TEST(AppendNumber, Radices) {
  struct Case {
    std::int32_t value;
    unsigned radix;
    const char* expected;
  };
  const Case cases[] = {
      {0, 10, "0"},         {-42, 10, "-42"},     {INT32_MIN, 10, "-2147483648"},
      {-1, 16, "ffffffff"}, {255, 2, "11111111"}, {-1, 2, "11111111111111111111111111111111"},
      {35, 36, "z"},        {511, 8, "777"},      {5, 1, ""},
      {5, 37, ""},
  };
  for (const auto& c : cases) {
    char out[kNumberRoom];
    char* end = appendNumber(c.value, out, c.radix);
    EXPECT_STREQ(out, c.expected) << c.value << " in " << c.radix;
    EXPECT_EQ(end, out + std::strlen(out));
  }
}

}  // namespace
}  // namespace zt
