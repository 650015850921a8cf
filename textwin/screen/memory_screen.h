// The in-memory back end: a cell grid with cursor state and a count of
// bells and flushes, for tests and for anything that draws without a
// terminal.  textwin/screen/screen_dump.h turns its cells into text.
#pragma once

#include "memory/heap/heap_object.h"
#include "textwin/screen/cell_grid.h"
#include "textwin/screen/screen_backend.h"

namespace zt {

class MemoryScreen : public ScreenBackend, public HeapObject {
 public:
  MemoryScreen(int rows, int columns);

  int rows() const override { return grid_.rows(); }
  int columns() const override { return grid_.columns(); }
  Cell cell(int column, int row) const override { return grid_.at(column, row); }
  void setCell(int column, int row, Cell cell) override { grid_.set(column, row, cell); }
  void setCursorPosition(int column, int row) override;
  int cursorColumn() const override { return cursorColumn_; }
  int cursorRow() const override { return cursorRow_; }
  void setCursorShape(std::uint16_t shape) override { cursorShape_ = shape; }
  std::uint16_t cursorShape() const override { return cursorShape_; }
  void setBlink(bool on) override { blink_ = on; }
  void bell() override { ++bells_; }
  void flush() override { ++flushes_; }

  // As a terminal being resized: cells that stay keep their content.
  void resize(int rows, int columns) { grid_.resize(rows, columns); }
  void fill(Cell cell) { grid_.fill(cell); }

  bool blink() const { return blink_; }
  int bells() const { return bells_; }
  int flushes() const { return flushes_; }

 private:
  CellGrid grid_;
  int cursorColumn_ = 0;
  int cursorRow_ = 0;
  std::uint16_t cursorShape_ = kCursorUnderline;
  bool blink_ = true;
  int bells_ = 0;
  int flushes_ = 0;
};

}  // namespace zt
