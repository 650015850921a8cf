/*
 * Keeps the text drawn in each window as rows of characters, so that tests can read what a view
 * shows. Drawing writes into the rows, erasing blanks them and scrolling moves them, on a grid set
 * by the cell of the latest text. Nothing is changed while recording is off, and erasing and
 * scrolling wait until a first text has set the cell.
 */
#include "adapter/qt/text_recording.h"

#include <algorithm>

#include "adapter/qt/device_context.h"
#include "adapter/qt/window_record.h"

namespace zt::qt {
namespace {

bool recording = false;

struct RecordCell {
  int width;
  int height;
};

// The cell the window's text was last drawn in: rows are counted in it.
const RecordCell* cellFor(const WindowRecord* window) {
  // One cell shared by all calls: the pointer is good until the next call overwrites it.
  static RecordCell cell;
  if (!recording || !window || window->recordedCellHeight <= 0) return nullptr;
  cell = {window->recordedCellWidth, window->recordedCellHeight};
  return &cell;
}

// Blanks the columns from `from` up to but without `to`, and never lengthens the row.
void blank(std::string& row, std::size_t from, std::size_t to) {
  if (from >= row.size()) return;
  to = std::min(to, row.size());
  std::fill(row.begin() + static_cast<std::ptrdiff_t>(from),
            row.begin() + static_cast<std::ptrdiff_t>(to), ' ');
}

}  // namespace

void setTextRecording(bool on) { recording = on; }

bool textRecording() { return recording; }

std::vector<std::string> recordedRows(HWND window) {
  WindowRecord* record = liveRecord(window);
  return record ? record->recordedRows : std::vector<std::string>{};
}

// The length must not be negative here; TextOut has already measured such text.
void recordText(WindowRecord* window, int x, int y, const char* text, int length,
                const FontCell& cell) {
  if (!recording || !window || x < 0 || y < 0 || cell.width <= 0 || cell.height <= 0) return;
  window->recordedCellWidth = cell.width;
  window->recordedCellHeight = cell.height;
  auto row = static_cast<std::size_t>(y / cell.height);
  auto column = static_cast<std::size_t>(x / cell.width);
  auto& rows = window->recordedRows;
  if (rows.size() <= row) rows.resize(row + 1);
  std::string& line = rows[row];
  auto end = column + static_cast<std::size_t>(length);
  // A gap before the text is filled with blanks: five characters at column 6 of an empty row make
  // it 11 long.
  if (line.size() < end) line.resize(end, ' ');
  std::copy(text, text + length, line.begin() + static_cast<std::ptrdiff_t>(column));
}

void eraseRecorded(WindowRecord* window, const QRect& area) {
  const RecordCell* cell = cellFor(window);
  if (!cell) return;
  auto& rows = window->recordedRows;
  int first = area.top() / cell->height;
  int last = (area.bottom()) / cell->height;
  auto from = static_cast<std::size_t>(std::max(0, area.left() / cell->width));
  // QRect's right edge is inclusive, so one is added for an exclusive end: pixels 0 to 99 with
  // cells 8 wide give 99 / 8 + 1 = 13, and the partly covered cell is blanked too.
  auto to = static_cast<std::size_t>(std::max(0, area.right() / cell->width + 1));
  for (int r = std::max(first, 0); r <= last && r < static_cast<int>(rows.size()); ++r) {
    blank(rows[static_cast<std::size_t>(r)], from, to);
  }
}

// Whole rows move with the pixels; the rows uncovered are blank until
// they are painted again.
void scrollRecorded(WindowRecord* window, const QRect& area, int dy) {
  const RecordCell* cell = cellFor(window);
  // A move by part of a row has no counterpart in whole rows, so the record stays as it is.
  if (!cell || dy % cell->height != 0) return;
  auto& rows = window->recordedRows;
  // Only rows wholly inside the area move, so the top rounds up and the bottom down: an area 660
  // high from 0 with rows of 16 gives rows 0 to 40.
  int first = (area.top() + cell->height - 1) / cell->height;
  int last = (area.bottom() + 1) / cell->height - 1;
  if (last < first) return;
  if (static_cast<int>(rows.size()) <= last) rows.resize(static_cast<std::size_t>(last) + 1);
  int shift = dy / cell->height;
  // Collected apart, so that no row is overwritten before it has been read, whichever way they
  // move.
  std::vector<std::string> moved(static_cast<std::size_t>(last - first + 1));
  for (int r = first; r <= last; ++r) {
    // Moving up one row gives a shift of -1, so row 0 takes row 1, and the last row finds no
    // source and stays empty.
    int from = r - shift;
    if (from >= first && from <= last)
      moved[static_cast<std::size_t>(r - first)] = rows[static_cast<std::size_t>(from)];
  }
  for (int r = first; r <= last; ++r)
    rows[static_cast<std::size_t>(r)] = moved[static_cast<std::size_t>(r - first)];
}

}  // namespace zt::qt
