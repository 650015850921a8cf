// Moving a view through its file by lines, pages, columns and the scroll
// bars' thumbs.  Each operation fills the rectangle to repaint and answers
// non-zero when the view changed.
#include "shell/progress_window.h"
#include "viewer/view_rows.h"
#include "viewer/view_window.h"

namespace zt {
namespace {

constexpr int kPageColumns = 8;
constexpr int kHorizontalRange = 1000;
constexpr WORD kThumbRange = 100;
// Lines asked of the index at a time while looking for an offset: small
// first, so that a near offset scans little, and doubling from there.
constexpr std::int64_t kFirstScanStep = 256;
constexpr std::int64_t kLargestScanStep = 1 << 20;

struct KeyScroll {
  WORD virtualKey;
  UINT message;
  WPARAM code;
  WORD position;
};

constexpr KeyScroll kKeyScrolls[] = {
    {0x21, WM_VSCROLL, SB_PAGEUP, 0},                   // Page Up
    {0x22, WM_VSCROLL, SB_PAGEDOWN, 0},                 // Page Down
    {0x23, WM_VSCROLL, SB_THUMBPOSITION, kThumbRange},  // End
    {0x24, WM_VSCROLL, SB_THUMBPOSITION, 0},            // Home
    {0x25, WM_HSCROLL, SB_LINEUP, 0},                   // Left
    {0x26, WM_VSCROLL, SB_LINEUP, 0},                   // Up
    {0x27, WM_HSCROLL, SB_LINEDOWN, 0},                 // Right
    {0x28, WM_VSCROLL, SB_LINEDOWN, 0},                 // Down
};

std::int16_t columnAfter(std::int16_t column, int step) {
  int moved = column + step;
  return static_cast<std::int16_t>(moved < 0 ? 0 : moved > INT16_MAX ? INT16_MAX : moved);
}

}  // namespace

void ViewWindow::followFile() {
  if (search_.fileError) return;
  if (search_.textSource) search_.textSource->followFile();
  if (topOffset() < 0) search_.topLine = lastPageTopFrom(search_.topLine);
}

int ViewWindow::textRows() {
  int rows = visibleRows() - guideRows();
  return rows < 1 ? 1 : rows;
}

std::int64_t ViewWindow::lastPageTopFrom(std::int64_t top) {
  const std::int64_t rows = textRows();
  const std::int64_t size = fileSize();
  std::int64_t last;  // the file's last line
  if (dumpMode()) {
    last = size > 0 ? (size - 1) / recordLength() : 0;
    if (top + rows - 1 <= last) return top;
  } else {
    LineIndex& index = *search_.textSource;
    if (top >= index.entryCount()) top = index.entryCount() - 1;
    std::int64_t bottom = index.lineOffset(top + rows - 1);
    if (bottom >= 0 && bottom < size) return top;
    last = bottom >= 0 ? top + rows - 1 : index.entryCount() - 1;
    // The empty position after a final line end is no line to show.
    if (last > 0 && index.entry(last) >= size) --last;
  }
  return last - rows + 1 > 0 ? last - rows + 1 : 0;
}

bool ViewWindow::standsAtTheEnd() {
  const std::int64_t top = search_.topLine;
  if (top == 0 || search_.fileError) return false;
  const std::int64_t rows = textRows();
  const std::int64_t size = fileSize();
  if (dumpMode()) return size > 0 && top + rows - 1 == (size - 1) / recordLength();
  // A line not known within a row's look-ahead is none that End shows:
  // End meets the end of the file.
  LineIndex& index = *search_.textSource;
  std::int64_t bottom = index.lineOffsetWithin(top + rows - 1, kRowLookAhead);
  if (bottom < 0 || bottom >= size) return false;
  std::int64_t after = index.lineOffsetWithin(top + rows, kRowLookAhead);
  return after == -1 || after >= size;
}

bool ViewWindow::goToOffset(std::int64_t offset) {
  if (search_.fileError) return true;
  followFile();
  if (dumpMode()) {
    search_.topLine = offset / recordLength();
    if (offset >= fileSize()) search_.topLine = lastPageTopFrom(search_.topLine);
    return true;
  }
  LineIndex& index = *search_.textSource;
  ProgressWindow* progress = nullptr;
  bool stopped = false;
  for (std::int64_t step = kFirstScanStep; index.entry(index.entryCount() - 1) < offset;) {
    if (!progress) progress = new ProgressWindow("Scanning");
    std::int64_t known = index.entryCount();
    index.lineOffset(known - 1 + step, progress);
    stopped = progress->stopRequested();
    if (stopped || index.entryCount() == known) break;  // or the end of the file
    if (step < kLargestScanStep) step *= 2;
  }
  if (progress) progress->destroy(true);
  search_.topLine = index.lineHolding(offset);
  if (stopped) return false;
  if (offset >= fileSize()) search_.topLine = lastPageTopFrom(search_.topLine);
  return true;
}

WORD ViewWindow::wholeView(RECT& repaint) {
  GetClientRect(window(), &repaint);
  return 1;
}

WORD ViewWindow::lineDown(RECT& repaint) {
  if (search_.fileError) return 1;
  std::int64_t next = search_.topLine + 1;
  std::int64_t offset =
      dumpMode() ? search_.dumpSource->recordOffset(next) : search_.textSource->lineOffset(next);
  if (offset < 0) return 0;
  search_.topLine = next;
  if (unknownRowsShown_) return wholeView(repaint);
  scrollUpBelow(guideRows());
  GetClientRect(window(), &repaint);
  repaint.top = (visibleRows() - 1) * characterHeight();
  return 1;
}

WORD ViewWindow::lineUp(RECT& repaint) {
  if (search_.topLine == 0) return 0;
  --search_.topLine;
  scrollDownBelow(guideRows());
  GetClientRect(window(), &repaint);
  repaint.top = guideRows() * characterHeight();
  repaint.bottom = repaint.top + characterHeight() - 1;
  return 1;
}

WORD ViewWindow::pageDown(RECT& repaint) {
  if (search_.fileError) return 1;
  std::int64_t next = search_.topLine + visibleRows();
  std::int64_t offset =
      dumpMode() ? search_.dumpSource->recordOffset(next) : search_.textSource->lineOffset(next);
  if (offset < 0) return 0;
  search_.topLine = next;
  return wholeView(repaint);
}

WORD ViewWindow::pageUp(RECT& repaint) {
  if (search_.topLine == 0) return 0;
  search_.topLine -= visibleRows();
  if (search_.topLine < 0) search_.topLine = 0;
  return wholeView(repaint);
}

WORD ViewWindow::verticalThumb(RECT& repaint, WORD position) {
  if (search_.fileError) return 1;
  const std::int64_t before = search_.topLine;
  if (!goToOffset(fileSize() / kThumbRange * position +
                  fileSize() % kThumbRange * position / kThumbRange)) {
    search_.topLine = before;
  }
  return wholeView(repaint);
}

WORD ViewWindow::columnRight(RECT& repaint) {
  leftColumn_ = columnAfter(leftColumn_, 1);
  return wholeView(repaint);
}

WORD ViewWindow::columnLeft(RECT& repaint) {
  if (leftColumn_ == 0) return 0;
  leftColumn_ = columnAfter(leftColumn_, -1);
  return wholeView(repaint);
}

WORD ViewWindow::pageRight(RECT& repaint) {
  leftColumn_ = columnAfter(leftColumn_, kPageColumns);
  return wholeView(repaint);
}

WORD ViewWindow::pageLeft(RECT& repaint) {
  if (leftColumn_ == 0) return 0;
  leftColumn_ = columnAfter(leftColumn_, -kPageColumns);
  return wholeView(repaint);
}

WORD ViewWindow::horizontalThumb(RECT& repaint, WORD position) {
  leftColumn_ = columnAfter(0, position * kHorizontalRange / kThumbRange);
  return wholeView(repaint);
}

WORD ViewWindow::keyDown(WORD virtualKey) {
  for (const KeyScroll& key : kKeyScrolls) {
    if (key.virtualKey != virtualKey) continue;
    PostMessage(window(), key.message, key.code, key.position);
    return 1;
  }
  return 0;
}

}  // namespace zt
