/*
 * Works out which screen cells a window, its client area and its visible part take up. All
 * rectangles include their right and bottom edges, and an empty one is a normal result that
 * callers test with RectIsEmpty. VisibleRect builds on the others, cutting the window's rectangle
 * by each ancestor's client area and then by the screen.
 */
#include "textwin/windows/text_window.h"

#include <algorithm>

#include "memory/heap/segment_heap.h"
#include "textwin/screen/screen.h"
#include "textwin/windows/owned_text.h"
#include "textwin/windows/save_under.h"

namespace zt {

TextWindow::TextWindow() { text.data()[0] = '\0'; }

// Frees only what the window owns. Deleting the save-under copy does not put its cells back on the
// screen, and linked windows are left untouched.
TextWindow::~TextWindow() {
  FreeOwnedText(title);
  delete saveUnder;
  if (lineTable) heapFree(lineTable);
}

int BorderWidth(const TextWindow* window) { return (window->style & TS_BORDER) ? 1 : 0; }

int ClientTopOffset(const TextWindow* window) {
  std::uint16_t style = window->style;
  // A border adds no row here, because the title takes the place of the top border row.
  if ((style & TS_TITLE) && (style & TS_MENU_BAR)) return 2;
  return (style & (TS_TITLE | TS_MENU_BAR | TS_BORDER)) ? 1 : 0;
}

TextRect WindowRect(const TextWindow* window) {
  return {window->left, window->top, window->right, window->bottom};
}

TextRect ClientRect(const TextWindow* window) {
  auto b = static_cast<std::int16_t>(BorderWidth(window));
  return {static_cast<std::int16_t>(window->left + b),
          static_cast<std::int16_t>(window->top + ClientTopOffset(window)),
          static_cast<std::int16_t>(window->right - b),
          static_cast<std::int16_t>(window->bottom - b)};
}

bool RectsOverlap(const TextRect& a, const TextRect& b) {
  // Sharing a single column or row of cells is enough: right 5 meets left 5.
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

bool RectContains(const TextRect& rect, int column, int row) {
  return column >= rect.left && column <= rect.right && row >= rect.top && row <= rect.bottom;
}

TextRect IntersectRects(const TextRect& a, const TextRect& b) {
  // Columns 0 to 3 and 5 to 9 give left 5 and right 3, which RectIsEmpty recognises.
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

bool RectIsEmpty(const TextRect& rect) { return rect.right < rect.left || rect.bottom < rect.top; }

TextRect VisibleRect(const TextWindow* window, bool withShadow) {
  TextRect rect = WindowRect(window);
  if (withShadow && (window->style & TS_SHADOW)) {
    // Grown before the cuts, so the shadow is clipped like the window itself.
    ++rect.right;
    ++rect.bottom;
  }
  if (!(window->style & TS_POPUP)) {
    for (const TextWindow* up = window->parent; up; up = up->parent) {
      rect = IntersectRects(rect, ClientRect(up));
    }
  }
  TextRect screen{0, 0, static_cast<std::int16_t>(ScreenColumns() - 1),
                  static_cast<std::int16_t>(ScreenRows() - 1)};
  return IntersectRects(rect, screen);
}

}  // namespace zt
