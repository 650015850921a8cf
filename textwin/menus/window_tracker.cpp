#include "textwin/menus/window_tracker.h"

#include <algorithm>

#include "memory/heap/segment_heap.h"
#include "textwin/input/keys.h"
#include "textwin/screen/screen.h"
#include "textwin/windows/event_codes.h"
#include "textwin/windows/event_dispatch.h"
#include "textwin/windows/input_poll.h"
#include "textwin/windows/window_class_table.h"
#include "textwin/windows/window_drawing.h"
#include "textwin/windows/window_life.h"

namespace zt {
namespace {

// The screen cells under the four edges of the outline, so that moving the
// outline leaves nothing behind.
class OutlineCells {
 public:
  void save(const TextRect& rect) {
    forget();
    rect_ = rect;
    int w = rect.right - rect.left + 1;
    int h = rect.bottom - rect.top + 1;
    cells_ =
        static_cast<Cell*>(mustAlloc(static_cast<std::uint16_t>((2 * w + 2 * h) * sizeof(Cell))));
    transfer(true);
  }
  void restore() {
    if (!cells_) return;
    transfer(false);
    forget();
  }

 private:
  void forget() {
    if (cells_) heapFree(cells_);
    cells_ = nullptr;
  }
  // Top row, bottom row, left column, right column, one after the other.
  void transfer(bool saving) {
    const TextRect& r = rect_;
    const TextRect edges[4] = {{r.left, r.top, r.right, r.top},
                               {r.left, r.bottom, r.right, r.bottom},
                               {r.left, r.top, r.left, r.bottom},
                               {r.right, r.top, r.right, r.bottom}};
    Cell* at = cells_;
    for (const TextRect& e : edges) {
      if (saving) {
        SaveRect(e.left, e.top, e.right, e.bottom, at);
      } else {
        RestoreRect(e.left, e.top, e.right, e.bottom, at);
      }
      at += static_cast<std::ptrdiff_t>(e.right - e.left + 1) * (e.bottom - e.top + 1);
    }
  }

  TextRect rect_{};
  Cell* cells_ = nullptr;
};

struct TrackState {
  bool moving = false;
  bool sizing = false;
  bool keyboardGrabbed = false;
  int grabColumn = 0;
  TextWindow* window = nullptr;  // the window being moved or sized
};

TrackState state;
OutlineCells outline;

// Never in the window lists: it is drawn and wiped by the tracking alone,
// and keeps in its grab fields the holders the tracking replaced.
TextWindow* tracker() {
  static TextWindow* window = [] {
    auto* t = new TextWindow;
    t->windowClass = CLASS_TRACKER;
    t->style = TS_BORDER | TS_POPUP | TS_VISIBLE;
    t->left = t->top = t->right = t->bottom = -1;
    return t;
  }();
  return window;
}

int shadowOf(const TextWindow* window) { return (window->style & TS_SHADOW) ? 1 : 0; }

// Puts the outline at (x, y) with the tracker's size, unless it would not
// fit on the screen with the tracked window's shadow.
void startTracking(int x, int y) {
  TextWindow* t = tracker();
  int s = shadowOf(state.window);
  if (x + t->width + s > ScreenColumns() || y + t->height + s > ScreenRows()) return;
  outline.restore();
  t->left = static_cast<std::int16_t>(x);
  t->top = static_cast<std::int16_t>(y);
  t->right = static_cast<std::int16_t>(x + t->width - 1);
  t->bottom = static_cast<std::int16_t>(y + t->height - 1);
  outline.save(WindowRect(t));
  DrawWindowFrame(t, nullptr);
}

// Escape while the mouse button is still down on a drag.
void cancelMouseDrag() { EndTracking(false); }

void begin(TextWindow* window, bool sizing, bool withKeyboard, int grabColumn) {
  TextWindow* t = tracker();
  t->parent = window->parent;
  t->width = window->width;
  t->height = window->height;
  // Where the outline stands even when it does not fit to be drawn.
  t->left = window->left;
  t->top = window->top;
  t->right = window->right;
  t->bottom = window->bottom;
  state.window = window;
  state.moving = !sizing;
  state.sizing = sizing;
  state.grabColumn = grabColumn;
  state.keyboardGrabbed = withKeyboard;
  SendEvent(window, EV_GRAB_MOUSE, 1, reinterpret_cast<EventArg>(t));
  if (withKeyboard) {
    SendEvent(window, EV_GRAB_KEYBOARD, 1, reinterpret_cast<EventArg>(t));
  } else {
    SetPressCanceller(cancelMouseDrag);
  }
  SetTrackingInProgress(true);
  startTracking(window->left, window->top);
}

}  // namespace

void BeginMouseMove(TextWindow* window, int grabColumn) { begin(window, false, false, grabColumn); }

void BeginMouseSize(TextWindow* window) { begin(window, true, false, 0); }

void BeginKeyboardMove(TextWindow* window) {
  begin(window, false, true, 0);
  SetMousePosition(window->left, window->top);
}

void BeginKeyboardSize(TextWindow* window) {
  begin(window, true, true, 0);
  SetMousePosition(window->right, window->bottom);
}

bool IsTracking() { return state.moving || state.sizing; }

TextRect TrackerRect() { return WindowRect(tracker()); }

void TrackMouse(int column, int row) {
  if (!IsTracking()) return;
  TextWindow* t = tracker();
  const TextWindow* w = state.window;
  const TextWindow* parent = w->parent;
  if (state.moving) {
    int s = shadowOf(w);
    TextRect range{0, 0, static_cast<std::int16_t>(ScreenColumns() - 1 - s),
                   static_cast<std::int16_t>(ScreenRows() - 1 - s)};
    if (parent && !(w->style & TS_POPUP)) range = ClientRect(parent);
    int x = std::clamp<int>(column - state.grabColumn, range.left, range.right);
    int y = std::clamp<int>(row, range.top, range.bottom);
    if (x != column - state.grabColumn || y != row) SetMousePosition(x + state.grabColumn, y);
    if (x != t->left || y != t->top) startTracking(x, y);
    return;
  }
  int right = std::min(column, ScreenColumns() - 1);
  int bottom = std::min(row, ScreenRows() - 1);
  if (parent) {
    right = std::min(right, parent->right - BorderWidth(parent));
    bottom = std::min(bottom, parent->bottom - BorderWidth(parent));
  }
  right = std::max(right, t->left + kMinimumTrackWidth - 1);
  bottom = std::max(bottom, t->top + kMinimumTrackHeight - 1);
  SetMousePosition(right, bottom);
  if (right == t->right && bottom == t->bottom) return;
  t->width = static_cast<std::int16_t>(right - t->left + 1);
  t->height = static_cast<std::int16_t>(bottom - t->top + 1);
  startTracking(t->left, t->top);
}

void EndTracking(bool apply) {
  if (!IsTracking()) return;
  TextWindow* t = tracker();
  if (apply) {
    if (state.moving) {
      PostEvent(state.window, EV_MOVE, t->left, t->top);
    } else {
      PostEvent(state.window, EV_SIZE, t->right, t->bottom);
    }
  }
  state.grabColumn = 0;
  SendEvent(t, EV_RELEASE_MOUSE, 1);
  // A mouse drag leaves alone the keyboard grab it never took.
  if (state.keyboardGrabbed) {
    SendEvent(t, EV_RELEASE_KEYBOARD, 1);
  } else {
    SetPressCanceller(nullptr);
  }
  outline.restore();
  t->left = t->top = t->right = t->bottom = -1;
  state = TrackState{};
  SetTrackingInProgress(false);
}

void TrackKey(std::uint16_t key) {
  if (!IsTracking()) return;
  TextWindow* t = tracker();
  TextWindow* window = state.window;
  int x = state.moving ? t->left : t->right;
  int y = state.moving ? t->top : t->bottom;
  switch (key) {
    case kKeyEsc:
      EndTracking(false);
      return;
    case kKeyEnter:
      SendEvent(window, EV_LBUTTON_UP, x, y);
      // A class that kept the release to itself must not leave the grabs held.
      EndTracking(true);
      return;
    case kKeyUp:
      y = std::max(y - 1, 0);
      break;
    case kKeyLeft:
      x = std::max(x - 1, 0);
      break;
    case kKeyRight:
      x = std::min(x + 1, ScreenColumns() - 1);
      break;
    case kKeyDown:
      y = std::min(y + 1, ScreenRows() - 1);
      break;
    default:
      return;
  }
  SetMousePosition(x, y);
  SendEvent(window, EV_MOUSE_MOVE, x, y);
}

}  // namespace zt
