#include "support/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace zt {
namespace {

Utf8Decoded decode(const std::string& bytes) {
  return decodeUtf8(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

TEST(Utf8Test, DecodesShortestFormsAndRefusesEveryOtherKindByItsFirstByte) {
  struct Case {
    const char* bytes;
    char32_t code;  // the byte itself when not valid
    int length;
    bool valid;
    bool cut;
  } cases[] = {
      {"A", U'A', 1, true, false},
      {"\xC3\xA9", U'é', 2, true, false},
      {"\xE4\xB8\xAD", U'中', 3, true, false},
      {"\xF0\x9F\x98\x80", U'😀', 4, true, false},
      {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4, true, false},
      {"\xEF\xBF\xBD", 0xFFFD, 3, true, false},
      {"\x80", 0x80, 1, false, false},              // lone continuation byte
      {"\xBF\x80", 0xBF, 1, false, false},          // lone continuation byte
      {"\xC0\x80", 0xC0, 1, false, false},          // over-long NUL
      {"\xC1\xBF", 0xC1, 1, false, false},          // over-long 7F
      {"\xE0\x9F\xBF", 0xE0, 1, false, false},      // over-long 7FF
      {"\xF0\x8F\xBF\xBF", 0xF0, 1, false, false},  // over-long FFFF
      {"\xED\xA0\x80", 0xED, 1, false, false},      // surrogate D800
      {"\xED\xBF\xBF", 0xED, 1, false, false},      // surrogate DFFF
      {"\xF4\x90\x80\x80", 0xF4, 1, false, false},  // 110000
      {"\xF5\x80\x80\x80", 0xF5, 1, false, false},  // no lead byte above F4
      {"\xFF", 0xFF, 1, false, false},
      {"\xC3", 0xC3, 1, false, true},  // cut by the end
      {"\xE4\xB8", 0xE4, 1, false, true},
      {"\xF0\x9F\x98", 0xF0, 1, false, true},
      {"\xE4\xB8"
       "A",
       0xE4, 1, false, false},            // cut by another character
      {"\xC3\n", 0xC3, 1, false, false},  // cut by a line end
  };
  for (const Case& c : cases) {
    Utf8Decoded got = decode(c.bytes);
    EXPECT_EQ(got.code, c.code) << c.bytes;
    EXPECT_EQ(got.length, c.length) << c.bytes;
    EXPECT_EQ(got.valid, c.valid) << c.bytes;
    EXPECT_EQ(got.cut, c.cut) << c.bytes;
  }
}

TEST(Utf8Test, EncodingDecodesBackForEveryScalarValueAndReplacesTheRest) {
  for (char32_t code = 0; code <= 0x10FFFF; ++code) {
    if (code >= 0xD800 && code <= 0xDFFF) continue;
    char out[4];
    int length = encodeUtf8(code, out);
    Utf8Decoded back =
        decodeUtf8(reinterpret_cast<const unsigned char*>(out), static_cast<std::size_t>(length));
    ASSERT_TRUE(back.valid && back.code == code && back.length == length)
        << static_cast<unsigned>(code);
  }
  for (char32_t code : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}}) {
    char out[4];
    EXPECT_EQ(std::string(out, encodeUtf8(code, out)), "\xEF\xBF\xBD")
        << static_cast<unsigned>(code);
  }
}

TEST(Utf8Test, TextNeedsEverySequenceValidAndOneOfSeveralBytes) {
  struct Case {
    std::string bytes;
    bool cutByEnd;
    bool text;
  } cases[] = {
      {"plain ASCII only", false, false},
      {"", false, false},
      {"Caf\xC3\xA9", false, true},
      {std::string("a\0\xC3\xA9\0b", 6), false, true},  // NULs are text
      {"Caf\xC3\xA9 \xE9t\xE9", false, false},          // Latin-1 after
      {"\xE9t\xE9 Caf\xC3\xA9", false, false},
      {"Caf\xC3\xA9 \xE4\xB8", true, true},  // cut by the end of a longer file
      {"Caf\xC3\xA9 \xE4\xB8", false, false},
      {"ab \xE4\xB8", true, false},  // the cut one is the only one
      {"Caf\xC3\xA9 \xE4"
       "A",
       true, false},                               // cut, but not by the end
      {"\xED\xA0\x80\xED\xB0\x80", false, false},  // a surrogate pair
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isUtf8Text(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size(),
                         c.cutByEnd),
              c.text)
        << c.bytes;
  }
}

}  // namespace
}  // namespace zt
