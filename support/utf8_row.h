// The row a line of UTF-8 text shows on a text screen, cell by cell.
//
// A character takes one cell, an East Asian wide character two (the second
// a continuation), and a combining mark none: it is drawn on the character
// before it.  What cannot be shown as itself gets a visible stand-in, so
// that no control code reaches a terminal and nothing reorders a row: a
// byte that starts no valid sequence, a C0 control and DEL show as their
// code-page-437 glyphs (as every byte does in the other mode), and C1
// controls, format characters (the bidirectional controls among them),
// the line and paragraph separators and unassigned code points as U+FFFD.
// A mark with no character before it (at the start of the line, after a
// tab or after a stand-in) is drawn on a blank of its own.  Tabs become the
// blanks up to the next multiple of the tab spacing; a spacing below 1
// leaves a tab as its glyph.
//
// Every byte of the text a row shows belongs to exactly one of its cells:
// a character's cell holds its bytes and those of its marks, a tab's first
// cell holds the tab, and the continuation of a wide character and the
// further blanks of a tab hold none.
#pragma once

#include <cstddef>
#include <cstdint>

#include "support/utf8.h"

namespace zt {

// The combining marks a cell draws; further marks on one character are
// taken with it but not drawn.
inline constexpr int kCellMarks = 2;

enum class CellShape : std::uint8_t {
  kNarrow,
  kWide,          // a wide character: this cell and the next, its continuation
  kContinuation,  // the second cell of the wide character before it
};

struct RowCell {
  char32_t glyph = U' ';            // never a control, format character or mark
  char32_t marks[kCellMarks] = {};  // drawn on the glyph; 0 after the last
  CellShape shape = CellShape::kNarrow;
  std::uint32_t bytes = 0;  // of the text, from the end of the cell before
};

// Lays out the row of a line's text that starts at column `startColumn` and
// is `width` cells wide.  A character that the start column or the right
// edge cuts in two shows as blanks: the half of a wide character that is
// in the row is a blank holding its bytes, and a tab cut by the start
// column shows the blanks of it that are in the row, the first holding
// the tab.
class Utf8Row {
 public:
  // `bytes` is the text from the start of the line, `count` bytes (its
  // line end not among them); it is only read, and must outlive the row.
  // A sequence cut by the end of the bytes is bytes that start none.
  Utf8Row(const char* bytes, std::size_t count, int tabSpacing, long startColumn, int width);

  // The next cell of the row; false after the last.
  bool next(RowCell& cell);
  // Where the bytes of the row's first cell start.
  std::size_t begin() const { return begin_; }
  // Past the bytes of the cells given so far.
  std::size_t end() const { return end_; }

 private:
  const unsigned char* bytes_;
  std::size_t count_;
  int tabSpacing_;
  int left_;            // cells the row still has room for
  long column_ = 0;     // the line's column at `at_`
  std::size_t at_ = 0;  // the next byte to lay out
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  // The cells still to be given of the unit laid out last: the first of
  // one the start column cuts, the continuation of a wide character, the
  // further blanks of a tab.
  RowCell first_;
  bool hasFirst_ = false;
  bool continuation_ = false;
  long blanks_ = 0;
};

// The bytes of the next piece of a wrapped line at the start of `bytes`
// (`count` bytes of the line's text): the most whole characters, each with
// its marks, that take at most `cells` cells, tabs laid out from the
// piece's start; at least one character, so a wide character in a piece
// of one cell stands alone.  0 only when `count` is 0.  Bytes that stop
// before the line's end may stop the piece early, inside a sequence or
// before a mark: a piece that takes them all is only whole when they
// reach the line's end.
std::size_t utf8PieceLength(const char* bytes, std::size_t count, int cells, int tabSpacing);

// Writes the text of a cell as UTF-8 (room for kCellTextBytes): its glyph
// and marks, nothing for a continuation.  Laying such texts out again,
// cell after cell, gives the same cells.
inline constexpr int kCellTextBytes = 4 * (1 + kCellMarks);
inline int rowCellText(const RowCell& cell, char* out) {
  if (cell.shape == CellShape::kContinuation) return 0;
  if (cell.glyph < 0x80 && cell.marks[0] == 0) {
    out[0] = static_cast<char>(cell.glyph);
    return 1;
  }
  int length = encodeUtf8(cell.glyph, out);
  for (char32_t mark : cell.marks) {
    if (mark == 0) break;
    length += encodeUtf8(mark, out + length);
  }
  return length;
}

}  // namespace zt
