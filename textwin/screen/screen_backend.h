// What a display under the text-mode screen must offer: a grid of cells,
// a hardware-style cursor, a bell and a flush.  The screen operations
// (textwin/screen/screen.h) work only through this interface, so nothing
// above them knows whether a terminal or an in-memory grid is underneath.
#pragma once

#include <cstdint>

#include "support/code_page_437.h"
#include "support/utf8_row.h"

namespace zt {

// A cell: the code point it shows in bits 0-20, its shape in bits 21-22
// (a CellShape: one cell, the first of a wide character's two, or the
// second), the attribute in bits 24-31 (foreground in bits 0-3, background
// in bits 4-6, bit 7 never set by the screen operations) and a combining
// mark drawn on the character in bits 32-52, 0 for none.  The glyphs of
// code page 437 are the case of the 256 codes that the frames, the
// controls and a view of bytes draw: such a code is kept as its glyph.
using Cell = std::uint64_t;

constexpr std::uint8_t makeAttribute(int foreground, int background) {
  return static_cast<std::uint8_t>((foreground | background * 16) & 0x7F);
}
constexpr Cell makeGlyphCell(char32_t glyph, std::uint8_t attribute,
                             CellShape shape = CellShape::kNarrow, char32_t mark = 0) {
  return (Cell{glyph} & 0x1FFFFF) | Cell{static_cast<std::uint8_t>(shape)} << 21 |
         Cell{attribute} << 24 | (Cell{mark} & 0x1FFFFF) << 32;
}
// A code-page-437 code shown as its glyph.
inline Cell makeCell(std::uint8_t character, std::uint8_t attribute) {
  return makeGlyphCell(codePage437Glyph(character), attribute);
}
constexpr char32_t cellGlyph(Cell cell) { return static_cast<char32_t>(cell & 0x1FFFFF); }
constexpr CellShape cellShape(Cell cell) { return static_cast<CellShape>(cell >> 21 & 3); }
constexpr char32_t cellMark(Cell cell) { return static_cast<char32_t>(cell >> 32 & 0x1FFFFF); }
constexpr std::uint8_t cellAttribute(Cell cell) { return static_cast<std::uint8_t>(cell >> 24); }
constexpr Cell withAttribute(Cell cell, std::uint8_t attribute) {
  return (cell & ~(Cell{0xFF} << 24)) | Cell{attribute} << 24;
}
// The code page 437 code whose glyph the cell shows, 0 when none has it.
inline std::uint8_t cellCharacter(Cell cell) {
  int code = codePage437Code(cellGlyph(cell));
  return static_cast<std::uint8_t>(code < 0 ? 0 : code);
}
constexpr int attributeForeground(std::uint8_t attribute) { return attribute & 0x0F; }
constexpr int attributeBackground(std::uint8_t attribute) { return attribute >> 4 & 0x07; }

// Cursor shapes: start scan line in the high byte, end line in the low
// byte; bit 5 of the start byte hides the cursor.
inline constexpr std::uint16_t kCursorUnderline = 0x0607;
inline constexpr std::uint16_t kCursorBlock = 0x0106;
inline constexpr std::uint16_t kCursorHiddenBit = 0x2000;

// A blank cell in light grey on black: what a fresh screen holds.
inline constexpr Cell kBlankCell = makeGlyphCell(U' ', makeAttribute(7, 0));

class ScreenBackend {
 public:
  virtual int rows() const = 0;
  virtual int columns() const = 0;

  // Cells outside the grid read as kBlankCell, and writes to them are
  // dropped: the terminal can shrink under a window that is being drawn.
  virtual Cell cell(int column, int row) const = 0;
  virtual void setCell(int column, int row, Cell cell) = 0;

  // Cursor position in screen cells; the back end keeps whatever it is
  // given, even off the screen, and shows the cursor only on the screen.
  virtual void setCursorPosition(int column, int row) = 0;
  virtual int cursorColumn() const = 0;
  virtual int cursorRow() const = 0;
  virtual void setCursorShape(std::uint16_t shape) = 0;
  virtual std::uint16_t cursorShape() const = 0;

  // On: attribute bit 7 blinks; off: it selects bright backgrounds.
  virtual void setBlink(bool on) = 0;
  virtual void bell() = 0;
  // Makes everything written so far visible.
  virtual void flush() = 0;

 protected:
  virtual ~ScreenBackend() = default;
};

}  // namespace zt
