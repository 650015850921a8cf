// Text pictures of a screen back end, for tests: one line per row, each
// ending in "\n", trailing blanks kept so columns line up.  Every cell is
// written as its glyph in UTF-8, with its mark after it; the continuation
// of a wide character adds nothing, as a terminal shows it.
//
// With colours, a tag "{fb}" stands before the first cell of the row and
// before every cell whose attribute differs from the cell before it: f and
// b are the foreground and background as hexadecimal digits ("{70}" light
// grey on black, "{f1}" white on blue, "{80}" a shadow).
#pragma once

#include <string>

#include "support/utf8.h"
#include "textwin/screen/screen_backend.h"

namespace zt {

inline std::string dumpScreen(const ScreenBackend& screen, int left, int top, int right, int bottom,
                              bool colours = false) {
  static const char hex[] = "0123456789abcdef";
  std::string text;
  for (int row = top; row <= bottom; ++row) {
    int last = -1;
    for (int column = left; column <= right; ++column) {
      Cell cell = screen.cell(column, row);
      int attribute = cellAttribute(cell);
      if (colours && attribute != last) {
        text += '{';
        text += hex[attributeForeground(attribute)];
        text += hex[attribute >> 4 & 0x0F];
        text += '}';
        last = attribute;
      }
      if (cellShape(cell) == CellShape::kContinuation) continue;
      char glyph[8];
      int length = encodeUtf8(cellGlyph(cell), glyph);
      if (cellMark(cell) != 0) length += encodeUtf8(cellMark(cell), glyph + length);
      text.append(glyph, static_cast<std::size_t>(length));
    }
    text += '\n';
  }
  return text;
}

inline std::string dumpScreen(const ScreenBackend& screen, bool colours = false) {
  return dumpScreen(screen, 0, 0, screen.columns() - 1, screen.rows() - 1, colours);
}

}  // namespace zt
