/*
 * Stores the cursor position exactly as given, even when it lies off the grid.
 */
#include "textwin/screen/memory_screen.h"

namespace zt {

MemoryScreen::MemoryScreen(int rows, int columns) : grid_(rows, columns) {}

void MemoryScreen::setCursorPosition(int column, int row) {
  cursorColumn_ = column;
  cursorRow_ = row;
}

}  // namespace zt
