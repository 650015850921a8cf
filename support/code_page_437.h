// Code page 437, the glyphs both programs draw a file's bytes in: every
// code 0-255 has a visible glyph (the glyphs of codes 1-31 and 127
// included), so no byte ever reaches a terminal as a control code and a
// binary file looks the same on the text screen and on the desktop.
#pragma once

#include <cstdint>

namespace zt {

// The Unicode glyph of a code; code 0 is a blank.
char32_t codePage437Glyph(std::uint8_t code);

// The code 128-255 whose glyph is `glyph`, or 0 when none has it.  Codes
// below 128 are not answered: their glyphs stand for control characters.
std::uint8_t codePage437Upper(char32_t glyph);

// The code whose glyph is `glyph` (a blank is 0x20), or -1 when none has it.
int codePage437Code(char32_t glyph);

// Writes the glyph of `code` as UTF-8 into `out` (room for 4 bytes) and
// answers the number of bytes.
int codePage437Utf8(std::uint8_t code, char* out);

}  // namespace zt
