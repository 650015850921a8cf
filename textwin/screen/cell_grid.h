// A rows x columns grid of cells, one heap block per row so that a large
// terminal never needs a block beyond the heap's limit.  Coordinates
// outside the grid read as kBlankCell and are ignored on write.
#pragma once

#include "memory/heap/heap_object.h"
#include "textwin/screen/screen_backend.h"

namespace zt {

class CellGrid : public HeapObject {
 public:
  CellGrid(int rows, int columns);
  ~CellGrid();
  CellGrid(const CellGrid&) = delete;
  CellGrid& operator=(const CellGrid&) = delete;

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  bool contains(int column, int row) const {
    return column >= 0 && row >= 0 && column < columns_ && row < rows_;
  }
  Cell at(int column, int row) const {
    return contains(column, row) ? cells_[row][column] : kBlankCell;
  }
  void set(int column, int row, Cell cell) {
    if (contains(column, row)) cells_[row][column] = cell;
  }
  // Every cell becomes `cell`.
  void fill(Cell cell);
  // New size; the cells that stay inside keep their content, new ones are
  // blank.
  void resize(int rows, int columns);

 private:
  int rows_ = 0;
  int columns_ = 0;
  Cell** cells_ = nullptr;
};

}  // namespace zt
