#include "support/utf8_row.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zt {
namespace {

struct Laid {
  std::vector<std::string> cells;  // each cell's text, "" for a continuation
  std::vector<std::uint32_t> bytes;
};

Laid layOut(const std::string& line, int tabSpacing, long startColumn, int width) {
  Utf8Row row(line.data(), line.size(), tabSpacing, startColumn, width);
  Laid laid;
  RowCell cell;
  std::size_t held = 0;
  while (row.next(cell)) {
    char text[kCellTextBytes];
    laid.cells.emplace_back(text, rowCellText(cell, text));
    laid.bytes.push_back(cell.bytes);
    held += cell.bytes;
  }
  EXPECT_EQ(row.begin() + held, row.end()) << line;
  return laid;
}

TEST(Utf8RowTest, CellsOfCharactersWideCharactersMarksTabsAndStandIns) {
  struct Case {
    std::string line;
    int tabSpacing;
    long startColumn;
    int width;
    std::vector<std::string> cells;
    std::vector<std::uint32_t> bytes;
  } cases[] = {
      {"Caf\xC3\xA9", 8, 0, 10, {"C", "a", "f", "é"}, {1, 1, 1, 2}},
      {"Cafe\xCC\x81", 8, 0, 10, {"C", "a", "f", "e\xCC\x81"}, {1, 1, 1, 3}},
      {"a中b", 8, 0, 10, {"a", "中", "", "b"}, {1, 3, 0, 1}},
      // The right edge and the start column cut wide characters: blanks.
      {"中中中", 8, 0, 3, {"中", "", " "}, {3, 0, 3}},
      {"中中", 8, 1, 3, {" ", "中", ""}, {3, 3, 0}},
      {"😀", 8, 0, 1, {" "}, {4}},
      {"a中b", 8, 2, 5, {" ", "b"}, {3, 1}},
      // Tabs: the first blank holds the tab; a start column inside it
      // shows the rest; a spacing below 1 shows its glyph.
      {"a\tb", 4, 0, 8, {"a", " ", " ", " ", "b"}, {1, 1, 0, 0, 1}},
      {"a\tb", 4, 2, 4, {" ", " ", "b"}, {1, 0, 1}},
      {"中\tb", 4, 0, 8, {"中", "", " ", " ", "b"}, {3, 0, 1, 0, 1}},
      {"a\tb", 0, 0, 8, {"a", "○", "b"}, {1, 1, 1}},
      // Controls never reach the terminal: C0 and DEL as their glyphs,
      // C1, format characters and separators as a stand-in.
      {"\x1B[31m\x7F", 8, 0, 10, {"←", "[", "3", "1", "m", "⌂"}, {1, 1, 1, 1, 1, 1}},
      {std::string("a\0b", 3), 8, 0, 10, {"a", " ", "b"}, {1, 1, 1}},
      {"\xC2\x85\xC2\x9B", 8, 0, 10, {"\uFFFD", "\uFFFD"}, {2, 2}},
      {"a\u202Eb\u2066c\u200Fd",
       8,
       0,
       10,
       {"a", "\uFFFD", "b", "\uFFFD", "c", "\uFFFD", "d"},
       {1, 3, 1, 3, 1, 3, 1}},
      {"a\u2028b\u00AD", 8, 0, 10, {"a", "\uFFFD", "b", "\uFFFD"}, {1, 3, 1, 2}},
      // Right-to-left letters stay in the order of their bytes.
      {"שלום", 8, 0, 10, {"ש", "ל", "ו", "ם"}, {2, 2, 2, 2}},
      // Bytes of no valid sequence, one glyph each.
      {"\xC0\x80\xED\xA0\x80", 8, 0, 10, {"└", "Ç", "φ", "á", "Ç"}, {1, 1, 1, 1, 1}},
      {"\xF4\x90\x80\x80", 8, 0, 10, {"⌠", "É", "Ç", "Ç"}, {1, 1, 1, 1}},
      {"ab\xE4\xB8", 8, 0, 10, {"a", "b", "Σ", "╕"}, {1, 1, 1, 1}},
      {"\xE4\xB8"
       "a",
       8,
       0,
       10,
       {"Σ", "╕", "a"},
       {1, 1, 1}},
      // Marks: at most kCellMarks drawn, all taken; one with nothing
      // before it, or after a tab or a stand-in, on a blank of its own.
      {"a\xCC\x81\xCC\x82\xCC\x83z", 8, 0, 10, {"a\xCC\x81\xCC\x82", "z"}, {7, 1}},
      {"\xCC\x81"
       "a",
       8,
       0,
       10,
       {" \xCC\x81", "a"},
       {2, 1}},
      {"\t\xCC\x81", 2, 0, 10, {" ", " ", " \xCC\x81"}, {1, 0, 2}},
      {"\u202E\xCC\x81", 8, 0, 10, {"\uFFFD", " \xCC\x81"}, {3, 2}},
      {"中\xCC\x81x", 8, 0, 10, {"中\xCC\x81", "", "x"}, {5, 0, 1}},
      {"abc", 8, 5, 10, {}, {}},
      {"abc", 8, 0, 0, {}, {}},
      {"abc", 8, 1, 1, {"b"}, {1}},
  };
  for (const Case& c : cases) {
    Laid laid = layOut(c.line, c.tabSpacing, c.startColumn, c.width);
    EXPECT_EQ(laid.cells, c.cells) << c.line;
    EXPECT_EQ(laid.bytes, c.bytes) << c.line;
  }
}

TEST(Utf8RowTest, AHundredThousandMarksMakeOneCell) {
  std::string marks;
  for (int i = 0; i < 100000; ++i) marks += "\xCC\x81";
  for (const std::string& line : {"a" + marks + "b", marks + "b"}) {
    std::string base = line[0] == 'a' ? "a" : " ";
    Laid laid = layOut(line, 8, 0, 5);
    EXPECT_EQ(laid.cells, (std::vector<std::string>{base + "\xCC\x81\xCC\x81", "b"}));
    EXPECT_EQ(laid.bytes,
              (std::vector<std::uint32_t>{static_cast<std::uint32_t>(line.size() - 1), 1}));
    EXPECT_EQ(layOut(line, 8, 1, 5).cells, std::vector<std::string>{"b"});
    EXPECT_EQ(utf8PieceLength(line.data(), line.size(), 1, 8), line.size() - 1);
  }
}

TEST(Utf8RowTest, PiecesOfAWrappedLineTakeWholeCharactersUpToTheirCells) {
  struct Case {
    std::string line;
    int cells;
    int tabSpacing;
    std::size_t length;
  } cases[] = {
      {"abcdef", 4, 8, 4},
      {"abc", 4, 8, 3},
      {"", 4, 8, 0},
      {"ab中c", 3, 8, 2},  // the wide character would take cells 3 and 4
      {"ab中c", 4, 8, 5},
      {"中中", 1, 8, 3},  // alone in a piece too narrow for it
      {"e\xCC\x81"
       "e\xCC\x81",
       1, 8, 3},            // a mark goes with its character
      {"a\tb", 4, 4, 2},    // the tab starts inside; its blanks end there
      {"abc\td", 4, 2, 4},  // a tab at the last cell
      {"ab\tc", 3, 4, 3},   // a tab whose blanks pass the edge
      {"abcd\te", 4, 2, 4},
      {"\xE4\xB8", 1, 8, 1},  // a cut sequence is bytes of its own
      {"\xE4\xB8\xAD", 1, 8, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf8PieceLength(c.line.data(), c.line.size(), c.cells, c.tabSpacing), c.length)
        << c.line << " in " << c.cells;
  }
}

TEST(Utf8RowTest, EveryPieceShowsAllItsBytesInARowOfItsCells) {
  const std::string line = "Caf\xC3\xA9 \t中文 e\xCC\x81 😀 \xFF\x80 \u202E\t\x1B end";
  for (int cells = 1; cells <= 12; ++cells) {
    std::size_t at = 0;
    while (at < line.size()) {
      std::size_t piece = utf8PieceLength(line.data() + at, line.size() - at, cells, 4);
      ASSERT_GT(piece, 0u);
      Utf8Row row(line.data() + at, piece, 4, 0, cells);
      RowCell cell;
      while (row.next(cell)) {
      }
      EXPECT_EQ(row.end(), piece) << "piece at " << at << " in " << cells << " cells";
      at += piece;
    }
    EXPECT_EQ(at, line.size());
  }
}

}  // namespace
}  // namespace zt
