/*
 * Copies a screen rectangle row by row on construction and can write it back in place or
 * displaced. The copy is never refreshed, so it shows the screen as it was at construction.
 */
#include "textwin/windows/save_under.h"

#include "memory/heap/segment_heap.h"
#include "textwin/screen/screen.h"

namespace zt {

SaveUnder::SaveUnder(const TextRect& rect) : rect_(rect) {
  // Both edges belong to the rectangle: rows 3 to 5 make a height of 3.
  int height = rect.bottom - rect.top + 1;
  int width = rect.right - rect.left + 1;
  rows_ = static_cast<Cell**>(mustAlloc(static_cast<std::uint16_t>(height * sizeof(Cell*))));
  for (int i = 0; i < height; ++i) {
    rows_[i] = static_cast<Cell*>(mustAlloc(static_cast<std::uint16_t>(width * sizeof(Cell))));
    SaveRect(rect.left, rect.top + i, rect.right, rect.top + i, rows_[i]);
  }
}

SaveUnder::~SaveUnder() {
  // The rows go first, since their pointers are read from the table freed last.
  for (int i = 0; i <= rect_.bottom - rect_.top; ++i) heapFree(rows_[i]);
  heapFree(rows_);
}

void SaveUnder::restore() const {
  for (int i = 0; i <= rect_.bottom - rect_.top; ++i) {
    RestoreRect(rect_.left, rect_.top + i, rect_.right, rect_.top + i, rows_[i]);
  }
}

void SaveUnder::restoreMoved(int dx, int dy, const TextRect& clip) const {
  MousePointerHidden hidden;
  for (int i = 0; i <= rect_.bottom - rect_.top; ++i) {
    int row = rect_.top + i + dy;
    if (row < clip.top || row > clip.bottom) continue;
    for (int j = 0; j <= rect_.right - rect_.left; ++j) {
      int column = rect_.left + j + dx;
      // The clip judges the target cell, while i and j still index the saved one.
      if (column >= clip.left && column <= clip.right) WriteCell(column, row, rows_[i][j]);
    }
  }
}

}  // namespace zt
