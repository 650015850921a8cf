// The texts of a view's rows, made from the bytes of the file; each is
// NUL-terminated and holds only what the row shows, so no row ever needs
// more than its width of memory, however long the line.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/format/line_template.h"
#include "engine/index/line_index.h"
#include "viewer/byte_range.h"

namespace zt {

// The most bytes of one line a text row looks at, as the longest line
// length the line index reports.
inline constexpr std::size_t kTextRowBytes = LineIndex::kLongestLine;

// How far the view reads on from the last line known to find the line of
// a row (LineIndex::lineOffsetWithin), so that a line longer than that
// costs a screen no more: the rows below it wait until its end is asked
// for.  Above a row's bytes, so that a row's line is whole when its end is
// not yet known.
inline constexpr std::int64_t kRowLookAhead = 65536;
static_assert(kRowLookAhead > static_cast<std::int64_t>(kTextRowBytes) + 1);

// The three guide rows of `columns` characters (each buffer holds columns
// + 1) for the columns from `leftColumn` on, numbered from 1: the hundreds
// digit (from 100), the tens digit (from 10) and the units digit.  Above
// 999 the hundreds row shows the hundreds digit alone.
void makeGuideRows(int leftColumn, int columns, char* hundreds, char* tens, char* units);

// Bytes of a line to read for a row showing columns up to `leftColumn` +
// `columns`: every byte takes at least one column.
std::size_t textRowReadLength(int leftColumn, int columns);

// The bytes a row marks, [from, to) counted from the first byte the row
// is made from (either end may lie outside the row), and where the row
// tells which of its cells show them: `cells`, one byte for each column
// of the row, 1 under a marked cell and 0 under the others.
struct RowMark {
  std::int64_t from = 0;
  std::int64_t to = 0;
  char* cells = nullptr;
};

// The row of a text line from the first `count` bytes of the line read
// from its start: its text (line_text.h), where `lineFeedAfter` tells that
// the file's byte after them is a line feed.  A lone carriage return shows
// as every other byte does.  Tabs become the blanks up to the next multiple
// of `tabSpacing` (a spacing below 1 leaves them), zero bytes become
// blanks.  `row` (columns + 1 bytes) receives the columns from `leftColumn`
// on, at most `columns` of them; empty when the line is not that long.
// With a mark, each cell a marked byte makes is marked: all the blanks of
// a tab.
void makeTextRow(const char* bytes, std::size_t count, bool lineFeedAfter, int tabSpacing,
                 int leftColumn, int columns, char* row, const RowMark* mark = nullptr);

// The column where the byte after the first `count` bytes of a line
// begins, its tabs expanded as makeTextRow expands them.
long textColumnAfter(const char* bytes, std::size_t count, int tabSpacing);

// The bytes of a line to read for a UTF-8 row up to `leftColumn` +
// `columns`: room for every cell to hold a character with its marks.
std::size_t utf8RowReadLength(int leftColumn, int columns);

// makeTextRow for UTF-8 text: the cells from `leftColumn` on laid out by
// Utf8Row (support/utf8_row.h), at most `columns` of them, written into
// `row` (columns * kCellTextBytes + 1 bytes) as the UTF-8 text of each
// cell in turn, so that TextOut in CP_UTF8 lays them out as the same
// cells.  A zero byte shows as a blank.  With a mark, `cells` gets one byte
// for each byte of the row's text: 1 under the bytes of a cell that shows
// a marked byte of the line, and of the blanks and continuation after it.
void makeUtf8TextRow(const char* bytes, std::size_t count, bool lineFeedAfter, int tabSpacing,
                     int leftColumn, int columns, char* row, const RowMark* mark = nullptr);

// Whether the first `count` bytes of a UTF-8 line's text, drawn as they
// are by TextOut in CP_UTF8, give the cells makeUtf8TextRow makes of them
// from column 0: they hold no tab, whose stops the view sets, and no zero
// byte, which would end the text.
bool utf8TextAsItIs(const char* bytes, std::size_t count);

// The column of the cell that shows the byte at `at` of the first `count`
// bytes of a UTF-8 line (count when `at` is past them): where a mark on
// that byte starts.
long utf8ColumnOf(const char* bytes, std::size_t count, int tabSpacing, std::size_t at);

// formatDumpLine of the dump line at `offset`, `length` bytes of `data`,
// into `line` (kLineLimit bytes), and in `cells` (as many) 1 under each
// character that shows one of the `hit`'s bytes, and under the format's
// own text between two such characters that show bytes one after the
// other (the blanks between the hex digits of a run of bytes); 0 under
// the others.
void formatMarkedDumpLine(const LineTemplate& view, std::int64_t offset, const std::uint8_t* data,
                          std::uint16_t length, const ByteRange& hit, char* line, char* cells);

// The part of a formatted dump line a row shows (from column 1 of the
// view): from `leftColumn` on, cut to `columns` - 1 characters.  Null when
// the line is not longer than the left column.  Cuts `line` in place.
char* dumpRowText(char* line, std::size_t lineCapacity, int leftColumn, int columns);

}  // namespace zt
