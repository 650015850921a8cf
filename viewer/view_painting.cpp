// Painting of a view: each row reads only the bytes it shows, so no file
// content decides how much is read or allocated.
#include <cstdio>
#include <cstring>

#include "engine/index/piece_rule.h"
#include "support/char_buf.h"
#include "support/utf8_row.h"
#include "viewer/line_text.h"
#include "viewer/status_line.h"
#include "viewer/view_rows.h"
#include "viewer/view_window.h"

namespace zt {
namespace {

constexpr char kFileErrorText[] = "A file error ocurred or file is zero length.";
// One row each for the hundreds, the tens and the units.
constexpr int kGuideRows = 3;
// The widest row a view paints; a client area of a few cells still shows
// one column.
constexpr int kWidestRow = 4096;

// Code page 437's middle dot: a row of them is no row of a file's text,
// nor the end of one, nor a scroll bar's track.
constexpr char kUnknownRowFill = '\xFA';

bool isAscii(const char* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    if (static_cast<unsigned char>(bytes[i]) >= 0x80) return false;
  return true;
}

// Keeps a row between 1 and 4096 cells, so that the width plus its terminator fits the 16-bit size
// a CharBuf takes.
int rowWidth(int columns) { return columns < 1 ? 1 : columns > kWidestRow ? kWidestRow : columns; }

}  // namespace

// The shift between client rows and lines of text: with guides on, the top line stands in client
// row 3. A dump has no guides, whatever the setting.
int ViewWindow::guideRows() const { return !dumpMode() && guides_ ? kGuideRows : 0; }

WORD ViewWindow::paint() {
  // A stream that ended without a byte is a file of length zero.
  if (StreamCopy* copy = stream(); copy && copy->ended() && copy->copied() == 0)
    position_.fileError = 1;
  followFile();
  const RECT& area = paintRect();
  int height = characterHeight() > 0 ? characterHeight() : 1;
  int first = area.top / height;
  int end = (area.bottom + height - 1) / height;
  int rows = visibleRows();
  if (end > rows) end = rows;
  paintRows(first > 0 ? first - 1 : 0, end);
  if (!position_.fileError) setScrollPositions();
  takeUpStream();
  return 1;
}

void ViewWindow::paintRows(int first, int end) {
  if (position_.fileError) {
    textOut(kFileErrorText, 0, 0);
    return;
  }
  int guideCount = guideRows();
  if (guideCount > 0 && first < guideCount) {
    paintGuides();
    first = guideCount;
  }
  if (dumpMode()) {
    paintDumpRows(first, end);
  } else {
    paintTextRows(first, end);
  }
  // After the rows: those of a stream may have copied more of it.
  paintStatusLine();
}

void ViewWindow::paintGuides() {
  int columns = rowWidth(visibleColumns());
  auto size = static_cast<std::uint16_t>(columns + 1);
  CharBuf hundreds(size);
  CharBuf tens(size);
  CharBuf units(size);
  makeGuideRows(leftColumn_, columns, hundreds.data(), tens.data(), units.data());
  textOut(hundreds.data(), 0, 0);
  textOut(tens.data(), 0, 1);
  textOut(units.data(), 0, 2);
}

void ViewWindow::paintStatusLine() {
  CharBuf line(1);
  std::int64_t offset = topOffset();
  formatStatusLine(line, position_.topLine, leftColumn_, offset > 0 ? offset : 0, fileSize(),
                   fileName());
  SetWindowText(window(), line.data());
}

// At the end the thumb is at the bottom, though the top line's offset is
// short of the file size by the rows shown.
void ViewWindow::setScrollPositions() {
  std::int64_t offset = topOffset();
  int vertical = standsAtTheEnd() ? 100 : verticalScrollPosition(offset, fileSize());
  SetScrollPos(window(), SB_VERT, vertical, 1);
  SetScrollPos(window(), SB_HORZ, horizontalScrollPosition(leftColumn_), 1);
}

// A line whose end lies beyond the look-ahead leaves the rows below it
// unknown: another line may follow it, or the file may end there; so does
// the end of what has come of a stream that goes on.
void ViewWindow::paintTextRows(int first, int end) {
  StreamCopy* copy = stream();
  LineIndex& index = *position_.textSource;
  const bool utf8 = position_.utf8;
  const int guideCount = guideRows();
  const int columns = rowWidth(visibleColumns());
  const std::size_t wanted =
      utf8 ? utf8RowReadLength(leftColumn_, columns) : textRowReadLength(leftColumn_, columns);
  const int rowBytes = utf8 ? columns * kCellTextBytes : columns;
  // One byte more than a row shows: whether a CR that ends the bytes
  // shown is part of a line end.
  CharBuf bytes(static_cast<std::uint16_t>(wanted + 2));
  CharBuf row(static_cast<std::uint16_t>(rowBytes + 1));
  CharBuf cells(static_cast<std::uint16_t>(rowBytes + 1));
  const ByteRange& hit = position_.hit;
  if (first <= guideCount && end >= visibleRows()) unknownRowsShown_ = false;
  UINT codePage = CP_OEMCP;  // the context's
  int unknownFrom = -1;
  std::int64_t start =
      index.lineOffsetWithin(position_.topLine + first - guideCount, kRowLookAhead);
  for (int i = first - guideCount; i < end - guideCount; ++i) {
    if (start == LineIndex::kNotYetKnown) {
      unknownFrom = i + guideCount;
      break;
    }
    const bool pending = copy && !copy->ended();
    if (start < 0) {
      if (pending) paintUnknownRows(i + guideCount, end);
      break;
    }
    std::int64_t next = index.lineOffsetWithin(position_.topLine + i + 1, kRowLookAhead);
    if (pending && next < 0 && start >= copy->copied()) {
      paintUnknownRows(i + guideCount, end);
      break;
    }
    std::size_t count = wanted;
    if (next >= 0 && next - start < static_cast<std::int64_t>(count))
      count = static_cast<std::size_t>(next - start);
    if (count > 0) {
      index.seek(start, SEEK_SET);
      std::size_t got = index.read(bytes.data(), count + 1);
      bool lineFeedAfter = got > count && bytes.data()[count] == '\n';
      if (got > count) got = count;
      // The read, not the line, ends the bytes: a character it cuts is not shown.
      if (utf8 && got == wanted && (next < 0 || next - start > static_cast<std::int64_t>(count)))
        got = withoutCutSequence(bytes.data(), got);
      RowMark mark{hit.offset - start, hit.end() - start, cells.data()};
      bool marked = !hit.empty() && mark.from < static_cast<std::int64_t>(got) && mark.to > 0;
      // Bytes below 0x80 make the same cells in either code page, at a
      // fraction of the cost.
      const bool utf8Row = utf8 && !isAscii(bytes.data(), got);
      if ((utf8Row ? CP_UTF8 : CP_OEMCP) != codePage) {
        codePage = utf8Row ? CP_UTF8 : CP_OEMCP;
        SetTextCodePage(paintContext(), codePage);
      }
      // The text itself, laid out by TextOut, where it makes the same cells.
      const std::size_t text = lineExtent(bytes.data(), got, lineFeedAfter).textLength;
      if (utf8Row && !marked && leftColumn_ == 0 && utf8TextAsItIs(bytes.data(), text)) {
        bytes.data()[text] = '\0';
        textOut(bytes.data(), 0, i + guideCount);
      } else {
        auto* make = utf8Row ? makeUtf8TextRow : makeTextRow;
        make(bytes.data(), got, lineFeedAfter, tabSpacing_, leftColumn_, columns, row.data(),
             marked ? &mark : nullptr);
        if (row.data()[0] != '\0') textOut(row.data(), 0, i + guideCount);
        if (marked) paintMarks(row.data(), cells.data(), 0, i + guideCount);
      }
    }
    start = next;
  }
  if (codePage != CP_OEMCP) SetTextCodePage(paintContext(), CP_OEMCP);
  if (unknownFrom >= 0) paintUnknownRows(unknownFrom, end);
}

void ViewWindow::paintUnknownRows(int first, int end) {
  unknownRowsShown_ = true;
  const int columns = rowWidth(visibleColumns());
  CharBuf dots(static_cast<std::uint16_t>(columns + 1));
  std::memset(dots.data(), kUnknownRowFill, static_cast<std::size_t>(columns));
  dots.data()[columns] = '\0';
  for (int r = first; r < end; ++r) textOut(dots.data(), 0, r);
}

void ViewWindow::paintDumpRows(int first, int end) {
  RecordIndex& index = *position_.dumpSource;
  const std::uint16_t length = recordLength();
  index.setRecordLength(length);
  const int columns = rowWidth(visibleColumns());
  CharBuf data(length);
  CharBuf line(static_cast<std::uint16_t>(kLineLimit));
  CharBuf cells(static_cast<std::uint16_t>(kLineLimit));
  const ByteRange& hit = position_.hit;
  // The dump reads records by their offsets: a stream is asked at once for
  // the bytes the rows show.
  StreamCopy* copy = stream();
  if (copy) copy->supply((position_.topLine + end) * static_cast<std::int64_t>(length));
  const bool pending = copy && !copy->ended();
  for (int r = first; r < end; ++r) {
    std::int64_t offset = index.recordOffset(position_.topLine + r);
    if (pending && (offset < 0 || offset >= copy->copied())) {
      paintUnknownRows(r, end);
      break;
    }
    if (offset < 0) break;
    index.seek(offset, SEEK_SET);
    std::size_t got = index.read(data.data(), length);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.data());
    bool marked =
        !hit.empty() && hit.offset < offset + static_cast<std::int64_t>(got) && hit.end() > offset;
    if (marked) {
      formatMarkedDumpLine(lineTemplate_, offset, bytes, static_cast<std::uint16_t>(got), hit,
                           line.data(), cells.data());
    } else {
      formatDumpLine(lineTemplate_, static_cast<std::uint64_t>(offset), bytes,
                     static_cast<std::uint16_t>(got), line.data(), kLineLimit);
    }
    char* shown = dumpRowText(line.data(), kLineLimit, leftColumn_, columns);
    if (!shown) continue;
    textOut(shown, 1, r);
    if (marked) paintMarks(shown, cells.data() + (shown - line.data()), 1, r);
  }
}

}  // namespace zt
