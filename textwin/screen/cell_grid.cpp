/*
 * Allocates, fills and resizes the cell grid; the constructor and destructor both go through
 * resize, so building and freeing follow one path.
 */
#include "textwin/screen/cell_grid.h"

#include <algorithm>

#include "memory/heap/segment_heap.h"

namespace zt {
namespace {

// A row must fit one heap block (8000 cells of 8 bytes), and so must the
// table of rows.
constexpr int kMaxColumns = 8000;
constexpr int kMaxRows = 8000;

Cell* newRow(int columns) {
  // The size is passed in 16 bits: 8000 cells take 64000 bytes and fit, while a count above 8191
  // would be cut by the cast.
  Cell* row = static_cast<Cell*>(mustAlloc(static_cast<std::uint16_t>(columns * sizeof(Cell))));
  std::fill(row, row + columns, kBlankCell);
  return row;
}

}  // namespace

CellGrid::CellGrid(int rows, int columns) { resize(rows, columns); }

CellGrid::~CellGrid() { resize(0, 0); }

void CellGrid::fill(Cell cell) {
  for (int row = 0; row < rows_; ++row) std::fill(cells_[row], cells_[row] + columns_, cell);
}

void CellGrid::resize(int rows, int columns) {
  rows = std::clamp(rows, 0, kMaxRows);
  columns = std::clamp(columns, 0, kMaxColumns);
  // A 5 x 0 request becomes 0 x 0, so cells_ is null exactly when rows_ is 0.
  if (rows == 0 || columns == 0) rows = columns = 0;
  Cell** table = nullptr;
  if (rows > 0) {
    table = static_cast<Cell**>(mustAlloc(static_cast<std::uint16_t>(rows * sizeof(Cell*))));
    for (int row = 0; row < rows; ++row) {
      table[row] = newRow(columns);
      if (row < rows_) std::copy_n(cells_[row], std::min(columns, columns_), table[row]);
    }
  }
  // The old rows are freed only after their cells have been copied above.
  for (int row = 0; row < rows_; ++row) heapFree(cells_[row]);
  if (cells_) heapFree(cells_);
  cells_ = table;
  rows_ = rows;
  columns_ = columns;
}

}  // namespace zt
