/*
 * Checks charClass twice: against a list of chosen code points, and against the range table for
 * every code point up to U+10FFFF. The second walk ties the separate paths inside charClass to one
 * table, and another test does the same for kMarkLeads, the lookup by first byte.
 */
#include "support/unicode_width.h"

#include <gtest/gtest.h>

#include <string>

#include "support/unicode_width_ranges.h"
#include "support/utf8.h"

namespace zt {
namespace {

// The last two entries lie above U+10FFFF and must be hidden without reaching the range search.
TEST(UnicodeWidthTest, ClassesOfCodePointsThatTerminalsAndTextDiffer) {
  struct Case {
    char32_t code;
    CharClass kind;
  } cases[] = {
      {U'A', CharClass::kNarrow},       {U'é', CharClass::kNarrow},
      {0x00A0, CharClass::kNarrow},     {U'─', CharClass::kNarrow},
      {U'א', CharClass::kNarrow},       {U'ب', CharClass::kNarrow},  // right-to-left letters
      {U'中', CharClass::kWide},        {U'가', CharClass::kWide},
      {U'あ', CharClass::kWide},        {0xFF21, CharClass::kWide},  // fullwidth A
      {0x3000, CharClass::kWide},       {U'😀', CharClass::kWide},
      {0x20000, CharClass::kWide},      {0x0301, CharClass::kMark},
      {0x0300, CharClass::kMark},       {0x036F, CharClass::kMark},
      {0x20DD, CharClass::kMark},       {0xFE0F, CharClass::kMark},  // enclosing, variation
      {0x1160, CharClass::kMark},       {0xE0100, CharClass::kMark},
      {0x0000, CharClass::kHidden},     {0x001B, CharClass::kHidden},
      {0x007F, CharClass::kHidden},     {0x0085, CharClass::kHidden},
      {0x009B, CharClass::kHidden},     {0x00AD, CharClass::kHidden},
      {0x200B, CharClass::kHidden},     {0x200D, CharClass::kHidden},
      {0x200E, CharClass::kHidden},     {0x202E, CharClass::kHidden},  // bidirectional controls
      {0x2066, CharClass::kHidden},     {0x2069, CharClass::kHidden},
      {0x061C, CharClass::kHidden},     {0x2028, CharClass::kHidden},
      {0x2029, CharClass::kHidden},     {0xFEFF, CharClass::kHidden},
      {0xD800, CharClass::kHidden},     {0xFFFF, CharClass::kHidden},  // unassigned
      {0xE0001, CharClass::kHidden},    {0x110000, CharClass::kHidden},
      {0xFFFFFFFF, CharClass::kHidden},
  };
  for (const Case& c : cases)
    EXPECT_EQ(charClass(c.code), c.kind) << std::hex << static_cast<unsigned>(c.code);
  // Pinned so that a table made from other data has to be noticed here.
  EXPECT_EQ(std::string(unicodeVersion()), "14.0.0");
}

// Rebuilds the lookup by encoding each mark and noting its first byte: U+0301 is CC 81, so 0xCC is
// set.
TEST(UnicodeWidthTest, TheFirstBytesOfMarksAreThoseOfTheMarksForms) {
  bool leads[256] = {};
  for (const UnicodeRange& range : kUnicodeRanges) {
    if (range.kind != CharClass::kMark) continue;
    for (char32_t code = range.first; code <= range.last; ++code) {
      // Four bytes hold the longest UTF-8 form; only the first is read, so no NUL is needed.
      char form[4];
      encodeUtf8(code, form);
      // Without the cast, a byte from 0x80 up could be a negative index where char is signed.
      leads[static_cast<unsigned char>(form[0])] = true;
    }
  }
  // Equality for all 256 bytes catches a missing lead as well as one set needlessly.
  for (int lead = 0; lead < 256; ++lead) EXPECT_EQ(kMarkLeads[lead], leads[lead]) << lead;
  EXPECT_FALSE(kMarkLeads[0xE4]);  // no mark among the ideographs U+4000-U+4FFF
}

// The ranges have to ascend, because the walk goes forward only. Whatever lies between two of them
// is expected to be narrow.
TEST(UnicodeWidthTest, EveryCodePointHasTheClassOfItsRange) {
  char32_t code = 0;
  // Goes on from where the last call stopped, as code is captured by reference; end itself is not
  // checked.
  auto expectUpTo = [&](char32_t end, CharClass kind) {
    for (; code < end; ++code)
      ASSERT_EQ(charClass(code), kind) << std::hex << static_cast<unsigned>(code);
  };
  for (const UnicodeRange& range : kUnicodeRanges) {
    expectUpTo(range.first, CharClass::kNarrow);
    // The range includes its last code point, hence the + 1.
    expectUpTo(range.last + 1, range.kind);
  }
  // Covers what is left after the last range, up to U+10FFFF.
  expectUpTo(0x110000, CharClass::kNarrow);
}

}  // namespace
}  // namespace zt
