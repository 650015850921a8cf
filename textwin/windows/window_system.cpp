#include "textwin/windows/window_system.h"

#include <algorithm>
#include <cstdlib>

#include "support/char_buf.h"
#include "system/environment.h"
#include "textwin/screen/screen.h"
#include "textwin/windows/event_dispatch.h"
#include "textwin/windows/frame_procedure.h"
#include "textwin/windows/input_poll.h"
#include "textwin/windows/window_class_table.h"
#include "textwin/windows/window_drawing.h"
#include "textwin/windows/window_focus.h"
#include "textwin/windows/window_lists.h"

namespace zt {
namespace {

CharBuf* startDirectory = nullptr;

TextRect wholeScreen() {
  return {0, 0, static_cast<std::int16_t>(ScreenColumns() - 1),
          static_cast<std::int16_t>(ScreenRows() - 1)};
}

void setRect(TextWindow* window, TextRect rect) {
  window->left = rect.left;
  window->top = rect.top;
  window->right = rect.right;
  window->bottom = rect.bottom;
  // Edges are inclusive: 0 to 79 is 80 columns.
  window->width = static_cast<std::int16_t>(rect.right - rect.left + 1);
  window->height = static_cast<std::int16_t>(rect.bottom - rect.top + 1);
}

// Where a maximized window goes: its parent's client area or the screen,
// keeping clear of the last column and row when it casts a shadow.
TextRect maximizedRect(const TextWindow* window) {
  TextRect rect = window->parent ? ClientRect(window->parent) : wholeScreen();
  if (window->style & TS_SHADOW) {
    // On an 80-column screen a right edge of 79 becomes 78; a client area that ends sooner is left
    // alone.
    if (rect.right >= ScreenColumns() - 1) rect.right = static_cast<std::int16_t>(rect.right - 1);
    if (rect.bottom >= ScreenRows() - 1) rect.bottom = static_cast<std::int16_t>(rect.bottom - 1);
  }
  return rect;
}

// The smallest a following window gets; it stays a window with a frame.
constexpr int kFollowMinimumWidth = 10;
constexpr int kFollowMinimumHeight = 3;

int shadowOf(const TextWindow* window) { return (window->style & TS_SHADOW) ? 1 : 0; }

// As wide as the area (short of the shadow) and inside it: what Layer
// windows and a maximize-like placement leave.
bool fillsWidth(const TextRect& rect, int shadow, const TextRect& area) {
  return rect.left == area.left && rect.right + shadow == area.right && rect.top >= area.top &&
         rect.bottom + shadow <= area.bottom;
}

// A cell edge at `at` of a span starting at `from` and `fromSize` long,
// carried to a span starting at `to` and `toSize` long.
int carried(int at, int from, int fromSize, int to, int toSize) {
  return to + (at - from) * toSize / fromSize;
}

// The rectangle mapped from `area` to `onto`.  Edges are taken past the
// shadow, so that windows that touched keep touching and one that reached
// the area's edge reaches the new one.
TextRect followed(const TextRect& rect, int shadow, const TextRect& area, const TextRect& onto) {
  int fromWidth = area.right - area.left + 1;
  int fromHeight = area.bottom - area.top + 1;
  int toWidth = onto.right - onto.left + 1;
  int toHeight = onto.bottom - onto.top + 1;
  int left = carried(rect.left, area.left, fromWidth, onto.left, toWidth);
  int top = carried(rect.top, area.top, fromHeight, onto.top, toHeight);
  int right =
      carried(rect.right + 1 + shadow, area.left, fromWidth, onto.left, toWidth) - 1 - shadow;
  int bottom =
      carried(rect.bottom + 1 + shadow, area.top, fromHeight, onto.top, toHeight) - 1 - shadow;
  return {static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
          static_cast<std::int16_t>(std::max(right, left + kFollowMinimumWidth - 1)),
          static_cast<std::int16_t>(std::max(bottom, top + kFollowMinimumHeight - 1))};
}

// `rect` brought inside `area`, short of a shadow, as the frame fits its
// children: one lying below or right of it moves to its top or left edge,
// keeping its size, and is then cut to it.
TextRect fittedInto(TextRect rect, TextRect area, int shadow) {
  area.right = static_cast<std::int16_t>(area.right - shadow);
  area.bottom = static_cast<std::int16_t>(area.bottom - shadow);
  if (area.right < area.left || area.bottom < area.top) return rect;
  if (rect.top > area.bottom) {
    rect.bottom = static_cast<std::int16_t>(rect.bottom - (rect.top - area.top));
    rect.top = area.top;
  }
  if (rect.left > area.right) {
    rect.right = static_cast<std::int16_t>(rect.right - (rect.left - area.left));
    rect.left = area.left;
  }
  rect.right = std::min(rect.right, area.right);
  rect.bottom = std::min(rect.bottom, area.bottom);
  return rect;
}

// An icon `rect` of `area` at the same distance from the bottom-right
// corner of `onto`, where the icon slots are, but not above or left of it.
TextRect keptToCorner(const TextRect& rect, const TextRect& area, const TextRect& onto) {
  int dx = std::max(onto.right - area.right, onto.left - rect.left);
  int dy = std::max(onto.bottom - area.bottom, onto.top - rect.top);
  return {static_cast<std::int16_t>(rect.left + dx), static_cast<std::int16_t>(rect.top + dy),
          static_cast<std::int16_t>(rect.right + dx), static_cast<std::int16_t>(rect.bottom + dy)};
}

// The frame's document windows that filled its width follow its client
// area from `before` to its new one; the others are fitted into it, and
// icons keep to its bottom-right corner, so that none is left off the
// screen.  Each is placed from where it stood at the
// first resize after it was last placed, not from the last resize, so that
// a shrink and a grow give it back its place.
void followFrame(TextWindow* frame, const TextRect& before) {
  TextRect after = ClientRect(frame);
  for (TextWindow* w = FirstChild(frame); w; w = NextChild(frame, w)) {
    if (!IsOfClass(w, CLASS_DOCUMENT) || w->state == kStateMaximized) continue;
    if (!w->layoutKnown) {
      w->layoutRect = WindowRect(w);
      w->layoutArea = before;
      w->layoutKnown = true;
      w->followsParent = fillsWidth(w->layoutRect, shadowOf(w), before);
    }
    if (w->state == kStateMinimized) {
      setRect(w, keptToCorner(w->layoutRect, w->layoutArea, after));
      continue;
    }
    int shadow = shadowOf(w);
    setRect(w, w->followsParent ? followed(w->layoutRect, shadow, w->layoutArea, after)
                                : fittedInto(w->layoutRect, after, shadow));
    w->restore = WindowRect(w);
  }
}

TextRect parentArea(const TextWindow* window) {
  return window->parent ? ClientRect(window->parent) : wholeScreen();
}

bool isDescendantOf(const TextWindow* window, const TextWindow* ancestor) {
  for (const TextWindow* w = window->parent; w; w = w->parent) {
    if (w == ancestor) return true;
  }
  return false;
}

void shiftFamily(TextWindow* window, int dx, int dy) {
  auto shift = [dx, dy](TextWindow* w) {
    setRect(w,
            {static_cast<std::int16_t>(w->left + dx), static_cast<std::int16_t>(w->top + dy),
             static_cast<std::int16_t>(w->right + dx), static_cast<std::int16_t>(w->bottom + dy)});
  };
  shift(window);
  for (TextWindow* w = window->cNext; w; w = w->cNext) {
    if (isDescendantOf(w, window)) shift(w);
  }
}

// A dialog goes back to where it stood when the screen first changed size,
// moved up and left as far as the screen needs and allows: it is never cut
// by the screen's edge while there is room for it.
void keepOnScreen(TextWindow* dialog) {
  if (!dialog->layoutKnown) {
    dialog->layoutRect = WindowRect(dialog);
    dialog->layoutKnown = true;
  }
  int s = shadowOf(dialog);
  int left =
      std::max(0, std::min<int>(dialog->layoutRect.left, ScreenColumns() - dialog->width - s));
  int top = std::max(0, std::min<int>(dialog->layoutRect.top, ScreenRows() - dialog->height - s));
  if (left != dialog->left || top != dialog->top)
    shiftFamily(dialog, left - dialog->left, top - dialog->top);
}

void freeAllWindows() {
  while (TextWindow* w = FirstCreated()) {
    ForgetWindowEvents(w);
    // Unlinking moves the head of the creation list on; without it the loop would meet the freed
    // window again.
    UnlinkWindow(w);
    delete w;
  }
  ResetWindowLists();
}

}  // namespace

void StartWindowSystem(InputSource* input) {
  delete startDirectory;
  startDirectory = new CharBuf(1);
  if (!sys::currentDirectory(*startDirectory)) {
    // Null tells the shutdown that there is no directory to go back to.
    delete startDirectory;
    startDirectory = nullptr;
  }
  SetBlink(false);
  SetInputSource(input);
  ResetInputPoll();
  PushCursor();
  HideCursor();
  ResetEventQueues();
}

void ShutdownWindowSystem() {
  if (startDirectory) {
    // A start directory that has gone leaves the program where it is.
    sys::changeDirectory(startDirectory->data());
    delete startDirectory;
    startDirectory = nullptr;
  }
  freeAllWindows();
  ResetEventQueues();
  SetInputSource(nullptr);
  ClearScreen();
  SetBlink(true);
  PopCursor();
  ShowCursor();
  FlushScreen();
}

void QuitWindowSystem() {
  ShutdownWindowSystem();
  std::exit(0);
}

void ScreenSizeChanged() {
  for (TextWindow* w = FirstCreated(); w; w = w->cNext) {
    if (w->windowClass == CLASS_FRAME && !w->parent) {
      TextRect before = ClientRect(w);
      TextRect screen = wholeScreen();
      screen.right = static_cast<std::int16_t>(std::max<int>(screen.right, kFrameMinimumWidth - 1));
      setRect(w, screen);
      w->restore = screen;
      if (TextWindow* bar = w->menuBar) {
        int b = BorderWidth(w);
        setRect(bar, {static_cast<std::int16_t>(screen.left + b), bar->top,
                      static_cast<std::int16_t>(screen.right - b), bar->bottom});
      }
      followFrame(w, before);
    } else if (w->state == kStateMaximized || w->state == kStateMinimized) {
      if (w->state == kStateMaximized) setRect(w, maximizedRect(w));
      // Restore would otherwise put the window back where the screen no
      // longer reaches, at a corner off it with nothing of it shown.
      w->restore = fittedInto(w->restore, parentArea(w), shadowOf(w));
    } else if (IsOfClass(w, CLASS_DIALOG)) {
      keepOnScreen(w);
    }
  }
  SetMouseRange(wholeScreen());
  RedrawLostScreen();
}

}  // namespace zt
