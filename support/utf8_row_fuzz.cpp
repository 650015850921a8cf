// Lays out arbitrary bytes as rows of UTF-8 text.  The input is three
// bytes of settings (tab spacing, start column, width), then the line.
// Every row must account for each byte it shows in exactly one cell (a
// continuation or a further blank of a tab holds none), stay within its
// width and show no control; the pieces of a wrapped line must tile it,
// each shown whole in a row of its cells.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "support/unicode_width.h"
#include "support/utf8_row.h"

namespace {

void check(bool holds) {
  if (!holds) __builtin_trap();
}

bool shownAsItself(char32_t glyph) {
  zt::CharClass kind = zt::charClass(glyph);
  return kind == zt::CharClass::kNarrow || kind == zt::CharClass::kWide;
}

// Lays out the row and checks it; answers the bytes its cells hold.
std::size_t layOutRow(const char* line, std::size_t count, int tabSpacing, long startColumn,
                      int width) {
  zt::Utf8Row row(line, count, tabSpacing, startColumn, width);
  zt::RowCell cell;
  int cells = 0;
  std::size_t held = 0;
  bool continuationDue = false;
  while (row.next(cell)) {
    ++cells;
    held += cell.bytes;
    check(continuationDue == (cell.shape == zt::CellShape::kContinuation));
    continuationDue = cell.shape == zt::CellShape::kWide;
    if (cell.shape == zt::CellShape::kContinuation) {
      check(cell.bytes == 0);
      continue;
    }
    check(shownAsItself(cell.glyph));
    for (char32_t mark : cell.marks)
      check(mark == 0 || zt::charClass(mark) == zt::CharClass::kMark);
    // The cell's text, laid out again, is the same cell.
    char text[zt::kCellTextBytes];
    int length = zt::rowCellText(cell, text);
    zt::Utf8Row again(text, static_cast<std::size_t>(length), tabSpacing, 0, 2);
    zt::RowCell same;
    check(again.next(same) && same.glyph == cell.glyph && same.shape == cell.shape);
    for (int i = 0; i < zt::kCellMarks; ++i) check(same.marks[i] == cell.marks[i]);
    check(again.end() == static_cast<std::size_t>(length));
  }
  check(!continuationDue);
  check(cells <= (width > 0 ? width : 0));
  check(row.begin() + held == row.end() && row.end() <= count);
  return held;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
  if (size < 3) return 0;
  int tabSpacing = input[0] % 10;
  long startColumn = input[1] % 40;
  int width = input[2] % 24;
  // Exactly the line's bytes, so a read past them shows.
  std::vector<char> line(input + 3, input + size);
  const char* bytes = line.data();
  std::size_t count = line.size();

  layOutRow(bytes, count, tabSpacing, startColumn, width);
  // A row wide enough for the whole line holds every byte once.
  int wide = static_cast<int>(count * static_cast<std::size_t>(tabSpacing > 2 ? tabSpacing : 2));
  check(layOutRow(bytes, count, tabSpacing, 0, wide) == count);

  if (width > 0) {
    std::size_t at = 0;
    while (at < count) {
      std::size_t piece = zt::utf8PieceLength(bytes + at, count - at, width, tabSpacing);
      check(piece > 0 && piece <= count - at);
      check(layOutRow(bytes + at, piece, tabSpacing, 0, width) == piece);
      at += piece;
    }
  }
  return 0;
}
