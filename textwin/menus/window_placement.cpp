#include "textwin/menus/window_placement.h"

#include <algorithm>

#include "support/collection.h"
#include "textwin/screen/screen.h"
#include "textwin/windows/event_codes.h"
#include "textwin/windows/event_dispatch.h"
#include "textwin/windows/save_under.h"
#include "textwin/windows/window_life.h"
#include "textwin/windows/window_lists.h"

namespace zt {
namespace {

// Sets the show/hide suppression for its lifetime.
class Suppressed {
 public:
  Suppressed() : before_(ShowHideSuppressed()) { SetShowHideSuppressed(true); }
  ~Suppressed() { SetShowHideSuppressed(before_); }
  Suppressed(const Suppressed&) = delete;
  Suppressed& operator=(const Suppressed&) = delete;

 private:
  bool before_;
};

void setRect(TextWindow* window, int left, int top, int right, int bottom) {
  window->left = static_cast<std::int16_t>(left);
  window->top = static_cast<std::int16_t>(top);
  window->right = static_cast<std::int16_t>(right);
  window->bottom = static_cast<std::int16_t>(bottom);
  window->width = static_cast<std::int16_t>(right - left + 1);
  window->height = static_cast<std::int16_t>(bottom - top + 1);
  if (window->state == kStateNormal) window->restore = WindowRect(window);
  window->layoutKnown = false;
}

// Inside the border; below the title row when there is no border.
TextRect innerRect(const TextWindow* window) {
  int b = BorderWidth(window);
  int t = std::max(b, (window->style & TS_TITLE) ? 1 : 0);
  return {static_cast<std::int16_t>(window->left + b), static_cast<std::int16_t>(window->top + t),
          static_cast<std::int16_t>(window->right - b),
          static_cast<std::int16_t>(window->bottom - b)};
}

// A window hidden only because an ancestor is keeps the cells it covered
// in its save-under copy; once it has moved they belong elsewhere.  It
// takes a fresh copy when it is shown again over the redrawn ancestor.
void forgetStaleSaveUnder(TextWindow* window) {
  delete window->saveUnder;
  window->saveUnder = nullptr;
}

// Hides the shown children, top first, and answers them bottom first: they
// are shown again after the move, each drawing itself and taking a new
// save-under copy, instead of being carried along in the client cells.
Collection* hideShownChildren(TextWindow* window) {
  auto* hidden = new Collection;
  for (TextWindow* w = StackTop(); w; w = w->zPrev) {
    if (w->parent == window && IsShown(w)) {
      SendEvent(w, EV_HIDE);
      hidden->insertItem(0, w);
    }
  }
  return hidden;
}

}  // namespace

void MoveWindowBase(TextWindow* window, int left, int top) {
  if (left + window->width > ScreenColumns()) left = ScreenColumns() - window->width - 1;
  if (top + window->height > ScreenRows()) top = ScreenRows() - window->height - 1;
  if (left == window->left && top == window->top) return;
  int dx = left - window->left;
  int dy = top - window->top;
  bool shown = IsShown(window) && !ShowHideSuppressed();
  Collection* children = nullptr;
  SaveUnder* cells = nullptr;
  if (shown) {
    children = hideShownChildren(window);
    TextRect client = IntersectRects(innerRect(window), VisibleRect(window, false));
    if (!RectIsEmpty(client)) cells = new SaveUnder(client);
    SendEvent(window, EV_HIDE);
  } else {
    forgetStaleSaveUnder(window);
  }
  setRect(window, left, top, left + window->width - 1, top + window->height - 1);
  for (TextWindow* w = StackBottom(); w; w = w->zNext) {
    if (w->parent == window) SendEvent(w, EV_MOVE, w->left + dx, w->top + dy);
  }
  if (!shown) return;
  window->style |= TS_VISIBLE;
  if (!window->saveUnder) {
    TextRect saved = VisibleRect(window, true);
    if (!RectIsEmpty(saved)) window->saveUnder = new SaveUnder(saved);
  }
  SendEvent(window, EV_DRAW_FRAME);
  if (cells)
    cells->restoreMoved(dx, dy, IntersectRects(innerRect(window), VisibleRect(window, false)));
  delete cells;
  for (std::uint16_t i = 0; i < children->count(); ++i) {
    SendEvent(static_cast<TextWindow*>(children->at(i)), EV_SHOW);
  }
  delete children;
}

void SizeWindowBase(TextWindow* window, int right, int bottom) {
  if (window->style & TS_SHADOW) {
    if (right == ScreenColumns() - 1) --right;
    if (bottom == ScreenRows() - 1) --bottom;
  }
  if (right == window->right && bottom == window->bottom) return;
  bool shown = IsShown(window) && !ShowHideSuppressed();
  if (shown) {
    SendEvent(window, EV_HIDE);
  } else {
    forgetStaleSaveUnder(window);
  }
  setRect(window, window->left, window->top, right, bottom);
  TextRect client = ClientRect(window);
  for (TextWindow* w = StackBottom(); w; w = w->zNext) {
    if (w->parent == window && w->state == kStateMaximized) {
      SendEvent(w, EV_SIZE, client.right, client.bottom);
    }
  }
  if (shown) SendEvent(window, EV_SHOW);
}

void MaximizeWindowBase(TextWindow* window) {
  if (window->state == kStateMaximized) return;
  TextRect target = window->parent ? ClientRect(window->parent)
                                   : TextRect{0, 0, static_cast<std::int16_t>(ScreenColumns() - 1),
                                              static_cast<std::int16_t>(ScreenRows() - 1)};
  window->savedState = window->state;
  window->state = kStateMaximized;
  SendEvent(window, EV_HIDE);
  {
    Suppressed suppressed;
    SendEvent(window, EV_MOVE, target.left, target.top);
    SendEvent(window, EV_SIZE, target.right, target.bottom);
  }
  if (!window->savedStyle) window->savedStyle = window->style;
  window->style &= ~TS_SIZABLE;
  SendEvent(window, EV_SHOW);
}

void MinimizeWindowBase(TextWindow* window) {
  if (window->state == kStateMinimized) return;
  CellPosition slot = IconSlot(window);
  window->savedState = window->state;
  window->state = kStateMinimized;
  SendEvent(window, EV_HIDE);
  // The shadow goes before the size is set, so that it cannot pull the
  // icon in at the screen edge.
  if (!window->savedStyle) window->savedStyle = window->style;
  window->style &= ~(TS_SHADOW | TS_SIZABLE | TS_MENU_BAR | TS_VSCROLL | TS_HSCROLL);
  {
    Suppressed suppressed;
    SendEvent(window, EV_SIZE, window->left + kIconWidth - 1, window->top + kIconHeight - 1);
    SendEvent(window, EV_MOVE, slot.column, slot.row);
  }
  SendEvent(window, EV_SHOW);
}

void RestoreWindowBase(TextWindow* window) {
  if (window->state == kStateNormal) return;
  std::uint16_t before = window->savedState;
  window->savedState = window->state;
  SendEvent(window, EV_HIDE);
  // Whether it is shown is not part of the saved style.
  window->style =
      static_cast<std::uint16_t>((window->savedStyle & ~TS_VISIBLE) | (window->style & TS_VISIBLE));
  window->savedStyle = 0;
  if (before == kStateMaximized) {
    SendEvent(window, EV_MAXIMIZE);
    return;
  }
  window->state = kStateNormal;
  TextRect restore = window->restore;
  {
    Suppressed suppressed;
    SendEvent(window, EV_SIZE, window->left + restore.right - restore.left,
              window->top + restore.bottom - restore.top);
    SendEvent(window, EV_MOVE, restore.left, restore.top);
    // Sized at the icon's corner, a window with a shadow that reached the
    // last column or row was pulled in by one.
    if (window->right != restore.right || window->bottom != restore.bottom) {
      SendEvent(window, EV_SIZE, restore.right, restore.bottom);
    }
  }
  SendEvent(window, EV_SHOW);
  // Activated once shown: activation draws the frame, which must not come
  // before the save-under copy is taken.
  SendEvent(window, EV_ACTIVATE, 1);
}

CellPosition IconSlot(const TextWindow* window) {
  const TextWindow* parent = window->parent;
  if (!parent) return {ScreenColumns() - kIconWidth, ScreenRows() - kIconHeight};
  CellPosition first{parent->right - kIconWidth, parent->bottom - kIconHeight};
  CellPosition slot = first;
  for (TextWindow* w = FirstChild(parent); w;) {
    if (w == window || w->state != kStateMinimized || w->left != slot.column ||
        w->top != slot.row) {
      w = NextChild(parent, w);
      continue;
    }
    slot.column -= kIconWidth;
    if (slot.column < parent->left + 1) {
      slot.column = first.column;
      slot.row -= kIconHeight;
    }
    if (slot.row < parent->top + 1) return first;
    w = FirstChild(parent);
  }
  return slot;
}

}  // namespace zt
