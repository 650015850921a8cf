// How a code point stands on a text screen: in one cell, in two, on the
// character before it, or not as itself at all.  From a table made once
// from the Unicode database (support/unicode_width_ranges.h), so every
// machine lays text out alike.
#pragma once

#include <cstdint>

namespace zt {

enum class CharClass : std::uint8_t {
  kNarrow,  // one cell
  kWide,    // two cells: East Asian wide and fullwidth characters
  kMark,    // no cell: a combining mark, drawn on the character before it
  kHidden,  // a control, format character, separator or unassigned code
            // point: shown by a stand-in glyph, never as itself
};

// Code points above U+10FFFF and surrogates are hidden.
CharClass charClass(char32_t code);

// The Unicode version of the table.
const char* unicodeVersion();

}  // namespace zt
