/*
 * Checks the code page in both directions. Sample codes are compared as UTF-8 and codes 1-255 are
 * tested for control characters and repeated glyphs; the two reverse lookups must then lead from
 * the glyphs back to the codes.
 */
#include "support/code_page_437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace zt {
namespace {

std::string utf8(std::uint8_t code) {
  char out[4];
  // The length is passed because four bytes leave no room for a terminator after the longest
  // glyph.
  return std::string(out, codePage437Utf8(code, out));
}

TEST(CodePage437Test, FrameShadeAndPictureGlyphs) {
  struct Case {
    std::uint8_t code;
    const char* glyph;
  } cases[] = {{201, "╔"}, {205, "═"}, {186, "║"}, {188, "╝"}, {218, "┌"}, {196, "─"},
               {179, "│"}, {217, "┘"}, {176, "░"}, {178, "▓"}, {240, "≡"}, {24, "↑"},
               {25, "↓"},  {18, "↕"},  {30, "▲"},  {31, "▼"},  {16, "►"},  {17, "◄"},
               {1, "☺"},   {127, "⌂"}, {0, " "},   {'A', "A"}, {130, "é"}, {255, "\u00A0"}};
  for (const Case& c : cases) EXPECT_EQ(utf8(c.code), c.glyph) << int(c.code);
}

TEST(CodePage437Test, NoCodeReachesTheTerminalAsAControlCharacter) {
  std::set<char32_t> seen;
  // Starts at 1 because code 0 shares its blank with code 32 and would count as a repeat.
  for (int code = 1; code < 256; ++code) {
    char32_t glyph = codePage437Glyph(static_cast<std::uint8_t>(code));
    // Rules out 0x00-0x1F and 0x7F-0x9F; the no-break space of code 255, 0xA0, just passes.
    EXPECT_FALSE(glyph < 0x20 || (glyph >= 0x7F && glyph < 0xA0)) << code;
    EXPECT_TRUE(seen.insert(glyph).second) << "glyph used twice, code " << code;
  }
}

TEST(CodePage437Test, UpperHalfMapsBackAndLowerGlyphsDoNot) {
  for (int code = 128; code < 256; ++code)
    EXPECT_EQ(codePage437Upper(codePage437Glyph(static_cast<std::uint8_t>(code))), code);
  EXPECT_EQ(codePage437Upper(U'☺'), 0);  // code 1: a control character
  EXPECT_EQ(codePage437Upper(U'A'), 0);
  EXPECT_EQ(codePage437Upper(U'€'), 0);
}

TEST(CodePage437Test, EveryGlyphMapsBackToItsCode) {
  for (int code = 1; code < 256; ++code)
    EXPECT_EQ(codePage437Code(codePage437Glyph(static_cast<std::uint8_t>(code))), code);
  // Two codes draw a blank, and the lookup answers 32 for it, so code 0 does not map back to
  // itself.
  EXPECT_EQ(codePage437Code(codePage437Glyph(0)), ' ');
  EXPECT_EQ(codePage437Code(U'€'), -1);
  EXPECT_EQ(codePage437Code(U'中'), -1);
}

}  // namespace
}  // namespace zt
