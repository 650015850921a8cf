// Where a window stands: the base procedure's EV_MOVE, EV_SIZE,
// EV_MAXIMIZE, EV_MINIMIZE and EV_RESTORE.  A moved window takes its
// client cells along as a copy; a maximized window fills its parent's
// client area (the screen without a parent); a minimized one becomes a
// 10 x 3 title-only icon in the next free slot from the bottom-right of its
// parent; restoring returns to the rectangle of the normal state.
#pragma once

#include "textwin/windows/text_window.h"

namespace zt {

inline constexpr int kIconWidth = 10;
inline constexpr int kIconHeight = 3;

// A window that would pass the right or bottom screen edge is pulled back
// to leave one column and one row free.
void MoveWindowBase(TextWindow* window, int left, int top);
// Absolute right and bottom edges; a window with a shadow keeps off the
// last column and row.  Maximized children follow the new client area.
void SizeWindowBase(TextWindow* window, int right, int bottom);
void MaximizeWindowBase(TextWindow* window);
void MinimizeWindowBase(TextWindow* window);
void RestoreWindowBase(TextWindow* window);

struct CellPosition {
  int column;
  int row;
};
// The top-left corner the window takes when minimized: the first slot,
// from the right of the parent's bottom row of slots and then row by row
// upwards, that no minimized sibling occupies.  Without a parent, the
// bottom-right corner of the screen.
CellPosition IconSlot(const TextWindow* window);

}  // namespace zt
