// The hit a view marks: drawn over its rows in the selection's colours
// until the next scroll or command takes it away.
#include <algorithm>
#include <cstring>

#include "support/char_buf.h"
#include "support/utf8_row.h"
#include "viewer/view_rows.h"
#include "viewer/view_window.h"

namespace zt {

// Each run is ended by a zero in place for its TextOut, then given its
// byte back.  A UTF-8 row's text is laid out again to find the column of
// each run: the row's cells come out the same.
void ViewWindow::paintMarks(char* shown, const char* cells, int column, int row) {
  const auto length = std::strlen(shown);
  std::size_t runStart = length;  // length: no run open
  int runColumn = 0;
  auto cell = [&](std::size_t from, int cellColumn) {
    if (cells[from] && runStart == length) {
      runStart = from;
      runColumn = cellColumn;
    } else if (!cells[from] && runStart != length) {
      const char after = shown[from];
      shown[from] = '\0';
      selectedTextOut(shown + runStart, column + runColumn, row);
      shown[from] = after;
      runStart = length;
    }
  };
  // A row of ASCII alone comes out the same either way.
  if (position_.utf8 && !dumpMode()) {
    Utf8Row layout(shown, length, 0, 0, INT32_MAX);
    RowCell laid;
    for (int cellColumn = 0; layout.next(laid); ++cellColumn)
      if (laid.bytes > 0) cell(layout.end() - laid.bytes, cellColumn);
  } else {
    for (std::size_t at = 0; at < length; ++at) cell(at, static_cast<int>(at));
  }
  if (runStart != length) selectedTextOut(shown + runStart, column + runColumn, row);
}

bool ViewWindow::dropHit() {
  if (position_.hit.empty()) return false;
  position_.hit = {};
  return true;
}

void ViewWindow::commandArrives() {
  if (dropHit()) invalidateAll();
}

std::int64_t ViewWindow::hitColumn() {
  const ByteRange& hit = position_.hit;
  if (hit.empty() || position_.fileError) return -1;
  if (position_.textSource) {
    LineIndex& index = *position_.textSource;
    std::int64_t start = index.lineOffset(index.lineHolding(hit.offset));
    if (start < 0 || start > hit.offset) return -1;
    auto before = static_cast<std::size_t>(
        std::min<std::int64_t>(hit.offset - start, static_cast<std::int64_t>(kTextRowBytes)));
    if (!position_.utf8) {
      CharBuf bytes(static_cast<std::uint16_t>(before + 1));
      std::size_t got = index.readAt(start, bytes.data(), before);
      return textColumnAfter(bytes.data(), got, tabSpacing_);
    }
    // The hit's own character too, whose cell the mark starts in.
    CharBuf bytes(static_cast<std::uint16_t>(before + kCellTextBytes + 1));
    std::size_t got = index.readAt(start, bytes.data(), before + kCellTextBytes);
    return utf8ColumnOf(bytes.data(), got, tabSpacing_, before);
  }
  RecordIndex& index = *position_.dumpSource;
  const std::uint16_t length = recordLength();
  const std::int64_t offset = hit.offset / length * length;
  CharBuf data(length);
  CharBuf line(static_cast<std::uint16_t>(kLineLimit));
  CharBuf cells(static_cast<std::uint16_t>(kLineLimit));
  std::size_t got = index.readAt(offset, data.data(), length);
  formatMarkedDumpLine(lineTemplate_, offset, reinterpret_cast<const std::uint8_t*>(data.data()),
                       static_cast<std::uint16_t>(got), hit, line.data(), cells.data());
  const char* marks = cells.data();
  const char* end = marks + std::strlen(line.data());
  const char* first = std::find(marks, end, 1);
  return first < end ? first - marks : -1;
}

}  // namespace zt
