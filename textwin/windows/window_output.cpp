/*
 * Turns window-relative positions into screen cells and drops those outside the window's visible
 * rectangle. The writers add the window's corner, return early when the row is out of view, and
 * then write in the current draw colours, so SetClassColours has to come before them.
 */
#include "textwin/windows/window_output.h"

#include <algorithm>

#include "support/utf8_row.h"
#include "textwin/scheme/colour_scheme.h"
#include "textwin/screen/screen.h"

namespace zt {

void WindowPutChar(const TextWindow* window, std::uint8_t character, int x, int y) {
  int column = window->left + x;
  int row = window->top + y;
  if (!RectContains(VisibleRect(window, true), column, row)) return;
  // Built only once a cell is sure to be written, and alive until the return, so it spans the
  // write.
  MousePointerHidden hidden;
  PutCell(row, column, character, DrawForeground(), DrawBackground());
}

void WindowPutString(const TextWindow* window, const char* text, int x, int y) {
  // A count of -1 means no limit: the text ends at its zero.
  WindowPutString(window, text, -1, x, y);
}

void WindowPutString(const TextWindow* window, const char* text, int count, int x, int y) {
  TextRect visible = VisibleRect(window, true);
  int row = window->top + y;
  if (row < visible.top || row > visible.bottom) return;
  int column = window->left + x;
  MousePointerHidden hidden;
  for (int i = 0; text[i] && (count < 0 || i < count); ++i, ++column) {
    // Hidden characters on the left still advance the column, so the rest of the text keeps its
    // place.
    if (column < visible.left) continue;
    if (column > visible.right) break;
    PutCell(row, column, static_cast<std::uint8_t>(text[i]), DrawForeground(), DrawBackground());
  }
}

void WindowPutUtf8String(const TextWindow* window, const char* text, std::size_t count, int cells,
                         int x, int y) {
  TextRect visible = VisibleRect(window, true);
  int row = window->top + y;
  if (row < visible.top || row > visible.bottom) return;
  int column = window->left + x;
  // Cuts the layout at the right edge: with visible.right 79 and column 75, at most 5 cells
  // remain. Cells hidden on the left still count, as the layout starts at `column`.
  cells = std::min(cells, visible.right - column + 1);
  if (cells <= 0) return;
  MousePointerHidden hidden;
  ScreenBackend& screen = currentScreen();
  std::uint8_t attribute = makeAttribute(DrawForeground(), DrawBackground());
  Utf8Row layout(text, count, 0, 0, cells);
  RowCell cell;
  for (; layout.next(cell); ++column) {
    if (column < visible.left) continue;
    // The first half lies outside: the second shows as a blank.
    if (cell.shape == CellShape::kContinuation && column == visible.left) cell = RowCell{};
    screen.setCell(column, row, makeGlyphCell(cell.glyph, attribute, cell.shape, cell.marks[0]));
  }
}

// Takes only the colours from the window; the rectangle is passed on as given, without clipping to
// it.
void WindowScrollLine(const TextWindow* window, int left, int top, int right, int bottom, int up) {
  const ColourScheme& scheme = theColourScheme();
  std::uint8_t attribute = makeAttribute(scheme.colour(window->windowClass, kSlotNormalFg),
                                         scheme.colour(window->windowClass, kSlotNormalBg));
  ScrollRect(left, top, right, bottom, up == 1, attribute);
}

void SetClassColours(int windowClass, int foregroundSlot, int backgroundSlot) {
  const ColourScheme& scheme = theColourScheme();
  SetDrawColours(scheme.colour(windowClass, foregroundSlot),
                 scheme.colour(windowClass, backgroundSlot));
}

}  // namespace zt
