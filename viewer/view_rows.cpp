/*
 * Makes the characters a view paints from bytes already read: the column guide, text rows in
 * single-byte or UTF-8 form, and dump rows. For text, a read length function first tells how many
 * bytes a row can need; the matching row maker then drops the line end, expands tabs and keeps the
 * visible columns. Dump lines are formatted whole and cut afterwards, so their mark cells are
 * indexed by the uncut line. No state is kept between calls.
 */
#include "viewer/view_rows.h"

#include <cstdint>
#include <cstring>

#include "support/utf8_row.h"
#include "viewer/line_text.h"

namespace zt {
namespace {

char digit(int value) { return static_cast<char>('0' + value % 10); }

// The column after a byte laid out from `column`: a tab reaches the next
// stop.
long columnAfter(char c, long column, int tabSpacing) {
  return c == '\t' && tabSpacing > 0 ? (column / tabSpacing + 1) * tabSpacing : column + 1;
}

// A character whose source range is empty is the format's own text. For hex 41 42 with both bytes
// marked, the blank between them has no source; when the second byte's first digit comes, its
// start 1 equals markedEnd 1 and the blank is marked as well.
void markDumpLine(const SourceBytes* sources, std::size_t length, std::int64_t from,
                  std::int64_t to, char* cells) {
  std::size_t gap = length;            // the first of the text's characters after a marked one
  std::int64_t markedEnd = INT64_MIN;  // the end of the bytes that one shows
  for (std::size_t i = 0; i < length; ++i) {
    const SourceBytes& source = sources[i];
    cells[i] = 0;
    if (source.first == source.end) {
      if (gap == length && i > 0 && cells[i - 1]) gap = i;
      continue;
    }
    if (source.first < to && source.end > from) {
      cells[i] = 1;
      if (gap < i && source.first == markedEnd) std::memset(cells + gap, 1, i - gap);
      markedEnd = source.end;
    }
    // A character that shows bytes ends the run of own text, marked or not, so a later marked one
    // cannot fill back across it.
    gap = length;
  }
}

}  // namespace

void makeGuideRows(int leftColumn, int columns, char* hundreds, char* tens, char* units) {
  for (int k = 0; k < columns; ++k) {
    int n = leftColumn + k + 1;
    hundreds[k] = n >= 100 ? digit(n / 100) : ' ';
    tens[k] = n >= 10 ? digit(n / 10) : ' ';
    units[k] = digit(n);
  }
  hundreds[columns] = tens[columns] = units[columns] = '\0';
}

std::size_t textRowReadLength(int leftColumn, int columns) {
  std::size_t wanted = static_cast<std::size_t>(leftColumn > 0 ? leftColumn : 0) +
                       static_cast<std::size_t>(columns > 0 ? columns : 0);
  return wanted < kTextRowBytes ? wanted : kTextRowBytes;
}

void makeTextRow(const char* bytes, std::size_t count, bool lineFeedAfter, int tabSpacing,
                 int leftColumn, int columns, char* row, const RowMark* mark) {
  const std::size_t end = lineExtent(bytes, count, lineFeedAfter).textLength;
  const long first = leftColumn;
  const long last = first + columns;  // one past the last column shown
  long column = 0;
  int shown = 0;
  bool marked = false;  // the byte being laid out
  // Columns left of the view are counted but not stored, since tab stops depend on the column in
  // the whole line.
  auto put = [&](char c) {
    if (column >= first && column < last) {
      if (mark) mark->cells[shown] = marked ? 1 : 0;
      row[shown++] = c;
    }
    ++column;
  };
  for (std::size_t i = 0; i < end && column < last; ++i) {
    char c = bytes[i];
    if (mark) {
      auto at = static_cast<std::int64_t>(i);
      marked = at >= mark->from && at < mark->to;
    }
    if (c == '\t' && tabSpacing > 0) {
      // put moves the column, so the stop is fixed before the loop. With spacing 8 and left column
      // 6, a tab at column 0 stores just the blanks of columns 6 and 7.
      long stop = columnAfter(c, column, tabSpacing);
      while (column < stop && column < last) put(' ');
    } else {
      put(c == '\0' ? ' ' : c);
    }
  }
  row[shown] = '\0';
}

long textColumnAfter(const char* bytes, std::size_t count, int tabSpacing) {
  long column = 0;
  for (std::size_t i = 0; i < count; ++i) column = columnAfter(bytes[i], column, tabSpacing);
  return column;
}

std::size_t utf8RowReadLength(int leftColumn, int columns) {
  std::size_t cells = textRowReadLength(leftColumn, columns);
  // Dividing before the comparison keeps the product below the cap.
  return cells < kTextRowBytes / kCellTextBytes ? cells * kCellTextBytes : kTextRowBytes;
}

void makeUtf8TextRow(const char* bytes, std::size_t count, bool lineFeedAfter, int tabSpacing,
                     int leftColumn, int columns, char* row, const RowMark* mark) {
  const std::size_t end = lineExtent(bytes, count, lineFeedAfter).textLength;
  Utf8Row layout(bytes, end, tabSpacing, leftColumn, columns);
  std::size_t shown = 0;
  bool marked = false;  // the cell that holds bytes last
  RowCell cell;
  while (layout.next(cell)) {
    const std::size_t from = layout.end() - cell.bytes;
    // A cell without bytes of its own keeps the mark of the cell before it.
    if (mark && cell.bytes > 0) {
      auto first = static_cast<std::int64_t>(from);
      marked = first < mark->to && first + cell.bytes > mark->from;
    }
    const int length = rowCellText(cell, row + shown);
    if (mark) std::memset(mark->cells + shown, marked ? 1 : 0, static_cast<std::size_t>(length));
    shown += static_cast<std::size_t>(length);
  }
  row[shown] = '\0';
}

bool utf8TextAsItIs(const char* bytes, std::size_t count) {
  return !std::memchr(bytes, '\t', count) && !std::memchr(bytes, '\0', count);
}

long utf8ColumnOf(const char* bytes, std::size_t count, int tabSpacing, std::size_t at) {
  Utf8Row layout(bytes, count, tabSpacing, 0, INT32_MAX);
  long column = 0;
  RowCell cell;
  while (layout.next(cell)) {
    // The first cell that ends past `at` holds it: where x follows a two-byte letter, byte 1 gives
    // column 0 and byte 2 column 1.
    if (layout.end() > at) return column;
    ++column;
  }
  return column;
}

void formatMarkedDumpLine(const LineTemplate& view, std::int64_t offset, const std::uint8_t* data,
                          std::uint16_t length, const ByteRange& hit, char* line, char* cells) {
  SourceBytes sources[kLineLimit];
  formatDumpLine(view, static_cast<std::uint64_t>(offset), data, length, line, kLineLimit, sources);
  // The hit becomes relative to this line: bytes 20 to 24 in a line at 16 become 4 to 8, and a hit
  // begun in an earlier line gets a negative start.
  markDumpLine(sources, std::strlen(line), hit.offset - offset, hit.end() - offset, cells);
}

char* dumpRowText(char* line, std::size_t lineCapacity, int leftColumn, int columns) {
  std::size_t length = std::strlen(line);
  auto left = static_cast<std::size_t>(leftColumn > 0 ? leftColumn : 0);
  if (left >= length) return nullptr;
  // Left column 0 and 9 columns cut at 8, keeping eight characters; one column or fewer leaves an
  // empty string.
  std::size_t cut = left + static_cast<std::size_t>(columns > 1 ? columns - 1 : 0);
  if (cut < lineCapacity && cut < length) line[cut] = '\0';
  return line + left;
}

}  // namespace zt
