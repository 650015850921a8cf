// Moving a view through its file by lines, pages, columns and the scroll
// bars' thumbs.  Each operation fills the rectangle to repaint and answers
// non-zero when the view changed.
#include <algorithm>

#include "shell/progress_window.h"
#include "viewer/view_rows.h"
#include "viewer/view_window.h"

namespace zt {
namespace {

constexpr int kPageColumns = 8;
// Columns the whole horizontal bar stands for: each of its 100 steps is 10 columns, so position 37
// gives column 370.
constexpr int kHorizontalRange = 1000;
constexpr WORD kThumbRange = 100;
// Lines asked of the index at a time while looking for an offset: small
// first, so that a near offset scans little, and doubling from there.
constexpr std::int64_t kFirstScanStep = 256;
// A power of two, as is the first step, so the doubling lands exactly on it after 12 rounds.
constexpr std::int64_t kLargestScanStep = 1 << 20;

std::int16_t columnAfter(std::int16_t column, int step) {
  // Added as int, since 32767 + 1 does not fit the 16-bit column; the sum is then cut to 0 to
  // INT16_MAX.
  int moved = column + step;
  return static_cast<std::int16_t>(moved < 0 ? 0 : moved > INT16_MAX ? INT16_MAX : moved);
}

}  // namespace

void ViewWindow::followFile() {
  if (position_.fileError) return;
  if (position_.textSource) position_.textSource->followFile();
  if (topOffset() < 0) position_.topLine = lastPageTopFrom(position_.topLine);
}

int ViewWindow::textRows() {
  int rows = wholeRows() - guideRows();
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
    LineIndex& index = *position_.textSource;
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
  const std::int64_t top = position_.topLine;
  if (top == 0 || position_.fileError) return false;
  const std::int64_t rows = textRows();
  const std::int64_t size = fileSize();
  if (dumpMode()) return size > 0 && top + rows - 1 == (size - 1) / recordLength();
  // A line not known within a row's look-ahead is none that End shows:
  // End meets the end of the file.
  LineIndex& index = *position_.textSource;
  std::int64_t bottom = index.lineOffsetWithin(top + rows - 1, kRowLookAhead);
  if (bottom < 0 || bottom >= size) return false;
  std::int64_t after = index.lineOffsetWithin(top + rows, kRowLookAhead);
  return after == -1 || after >= size;
}

bool ViewWindow::goToOffset(std::int64_t offset, bool readStream) {
  if (position_.fileError) return true;
  followFile();
  readStream = readStream && streamPending();
  if (dumpMode()) {
    if (readStream && offset >= fileSize()) {
      auto* progress = new ProgressWindow("Scanning");
      bool copied = copyStreamTo(offset, *progress);
      progress->destroy(true);
      if (!copied) {
        stream()->forgetWanted();
        return false;
      }
      if (offset > fileSize()) offset = fileSize();
    }
    position_.topLine = offset / recordLength();
    if (offset >= fileSize()) position_.topLine = lastPageTopFrom(position_.topLine);
    return true;
  }
  LineIndex& index = *position_.textSource;
  ProgressWindow* progress = nullptr;
  bool stopped = false;
  for (std::int64_t step = kFirstScanStep; index.entry(index.entryCount() - 1) < offset;) {
    if (!progress) progress = new ProgressWindow("Scanning");
    std::int64_t known = index.entryCount();
    index.lineOffset(known - 1 + step, progress);
    stopped = progress->stopRequested();
    if (stopped) break;
    // The end of the file, or of what has come of a stream.
    if (index.entryCount() == known && !(readStream && awaitStream(*progress))) {
      stopped = progress->stopRequested();
      break;
    }
    if (step < kLargestScanStep) step *= 2;
  }
  if (progress) progress->destroy(true);
  position_.topLine = index.lineHolding(offset);
  if (stopped) {
    if (StreamCopy* copy = stream()) copy->forgetWanted();
    return false;
  }
  if (offset >= fileSize()) position_.topLine = lastPageTopFrom(position_.topLine);
  return true;
}

// The left column moves to the page step at or before the hit's first
// cell, as Ctrl+Right from the first column reaches it, when that cell
// lies outside the view.
void ViewWindow::scrollToHit() {
  std::int64_t column = hitColumn();
  if (column < 0) return;
  // A dump row shows its line from the view's second column on.
  const int shown = std::max(1, dumpMode() ? visibleColumns() - 1 : visibleColumns());
  if (column >= leftColumn_ && column < leftColumn_ + shown) return;
  std::int64_t left = column / kPageColumns * kPageColumns;
  leftColumn_ = static_cast<std::int16_t>(std::min<std::int64_t>(left, INT16_MAX));
}

// The view moved: every row is painted anew, without the hit's mark.
WORD ViewWindow::wholeView(RECT& repaint) {
  dropHit();
  GetClientRect(window(), &repaint);
  return 1;
}

WORD ViewWindow::lineDown(RECT& repaint) {
  stopFollowing();
  if (position_.fileError) return 1;
  std::int64_t next = position_.topLine + 1;
  std::int64_t offset = dumpMode() ? position_.dumpSource->recordOffset(next)
                                   : position_.textSource->lineOffset(next);
  if (offset < 0) return 0;
  position_.topLine = next;
  if (unknownRowsShown_ || !position_.hit.empty()) return wholeView(repaint);
  scrollUpBelow(guideRows());
  GetClientRect(window(), &repaint);
  repaint.top = (visibleRows() - 1) * characterHeight();
  return 1;
}

WORD ViewWindow::lineUp(RECT& repaint) {
  stopFollowing();
  if (position_.topLine == 0) return 0;
  --position_.topLine;
  if (!position_.hit.empty()) return wholeView(repaint);
  scrollDownBelow(guideRows());
  GetClientRect(window(), &repaint);
  repaint.top = guideRows() * characterHeight();
  repaint.bottom = repaint.top + characterHeight();
  return 1;
}

WORD ViewWindow::pageDown(RECT& repaint) {
  stopFollowing();
  if (position_.fileError) return 1;
  std::int64_t next = position_.topLine + visibleRows();
  std::int64_t offset = dumpMode() ? position_.dumpSource->recordOffset(next)
                                   : position_.textSource->lineOffset(next);
  if (offset < 0) return 0;
  position_.topLine = next;
  return wholeView(repaint);
}

WORD ViewWindow::pageUp(RECT& repaint) {
  stopFollowing();
  if (position_.topLine == 0) return 0;
  position_.topLine -= visibleRows();
  if (position_.topLine < 0) position_.topLine = 0;
  return wholeView(repaint);
}

// End (the thumb at the bottom) on a stream that goes on reads the rest
// of it.
WORD ViewWindow::verticalThumb(RECT& repaint, WORD position) {
  stopFollowing();
  if (position_.fileError) return 1;
  const std::int64_t before = position_.topLine;
  std::int64_t offset =
      fileSize() / kThumbRange * position + fileSize() % kThumbRange * position / kThumbRange;
  if (position >= kThumbRange && streamPending()) offset = kStreamEnd;
  if (!goToOffset(offset, true)) {
    position_.topLine = before;
  }
  return wholeView(repaint);
}

WORD ViewWindow::columnRight(RECT& repaint) {
  stopFollowing();
  leftColumn_ = columnAfter(leftColumn_, 1);
  return wholeView(repaint);
}

WORD ViewWindow::columnLeft(RECT& repaint) {
  stopFollowing();
  if (leftColumn_ == 0) return 0;
  leftColumn_ = columnAfter(leftColumn_, -1);
  return wholeView(repaint);
}

WORD ViewWindow::pageRight(RECT& repaint) {
  stopFollowing();
  leftColumn_ = columnAfter(leftColumn_, kPageColumns);
  return wholeView(repaint);
}

WORD ViewWindow::pageLeft(RECT& repaint) {
  stopFollowing();
  if (leftColumn_ == 0) return 0;
  leftColumn_ = columnAfter(leftColumn_, -kPageColumns);
  return wholeView(repaint);
}

WORD ViewWindow::horizontalThumb(RECT& repaint, WORD position) {
  stopFollowing();
  leftColumn_ = columnAfter(0, position * kHorizontalRange / kThumbRange);
  return wholeView(repaint);
}

}  // namespace zt
