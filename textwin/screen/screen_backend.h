// What a display under the text-mode screen must offer: a grid of cells,
// a hardware-style cursor, a bell and a flush.  The screen operations
// (textwin/screen/screen.h) work only through this interface, so nothing
// above them knows whether a terminal or an in-memory grid is underneath.
#pragma once

#include <cstdint>

namespace zt {

// A cell as video memory holds it: character in the low byte (code page
// 437), attribute in the high byte (foreground in bits 0-3, background in
// bits 4-6, bit 7 never set by the screen operations).
using Cell = std::uint16_t;

constexpr std::uint8_t makeAttribute(int foreground, int background) {
  return static_cast<std::uint8_t>((foreground | background * 16) & 0x7F);
}
constexpr Cell makeCell(std::uint8_t character, std::uint8_t attribute) {
  return static_cast<Cell>(character | attribute << 8);
}
constexpr std::uint8_t cellCharacter(Cell cell) { return static_cast<std::uint8_t>(cell); }
constexpr std::uint8_t cellAttribute(Cell cell) { return static_cast<std::uint8_t>(cell >> 8); }
constexpr int attributeForeground(std::uint8_t attribute) { return attribute & 0x0F; }
constexpr int attributeBackground(std::uint8_t attribute) { return attribute >> 4 & 0x07; }

// Cursor shapes: start scan line in the high byte, end line in the low
// byte; bit 5 of the start byte hides the cursor.
inline constexpr std::uint16_t kCursorUnderline = 0x0607;
inline constexpr std::uint16_t kCursorBlock = 0x0106;
inline constexpr std::uint16_t kCursorHiddenBit = 0x2000;

// A blank cell in light grey on black: what a fresh screen holds.
inline constexpr Cell kBlankCell = makeCell(' ', makeAttribute(7, 0));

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
