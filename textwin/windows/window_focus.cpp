#include "textwin/windows/window_focus.h"

#include "support/collection.h"
#include "textwin/screen/screen.h"
#include "textwin/windows/event_codes.h"
#include "textwin/windows/event_dispatch.h"
#include "textwin/windows/save_under.h"
#include "textwin/windows/window_class_table.h"
#include "textwin/windows/window_drawing.h"
#include "textwin/windows/window_lists.h"

namespace zt {
namespace {

TextWindow* windowAt(const Collection& windows, std::uint16_t index) {
  return static_cast<TextWindow*>(windows.at(index));
}

// Hides the newer windows newest first and the window, then shows them
// again oldest first and the window last: each save-under copy is put back
// before the copies taken after it, and every one is taken anew.
void restack(TextWindow* window, const Collection& newer) {
  for (std::uint16_t i = 0; i < newer.count(); ++i) SendEvent(windowAt(newer, i), EV_HIDE);
  SendEvent(window, EV_HIDE);
  // The index is unsigned, so it is tested before it is decremented: a count of 2 gives 1 and then
  // 0, and a count of 0 skips the loop.
  for (std::uint16_t i = newer.count(); i-- > 0;) {
    SendEvent(windowAt(newer, i), EV_SHOW);
    SendEvent(windowAt(newer, i), EV_PAINT);
  }
  SendEvent(window, EV_SHOW);
  SendEvent(window, EV_PAINT);
}

// Goes up to the ancestors first, then down, and moves each window after its descendants, so a
// parent ends above its children. The exception is the branch being raised: `skip` leaves it out
// of the parent's pass, and it is moved afterwards to end above the parent.
void raise(TextWindow* window, const TextWindow* skip, bool withAncestors) {
  if (withAncestors && window->parent && !IsOfClass(window->parent, CLASS_FRAME)) {
    raise(window->parent, window, true);
  }
  for (TextWindow* child = FirstChild(window); child; child = NextChild(window, child)) {
    if (child != skip) raise(child, nullptr, false);
  }
  MoveToTop(window);
}

// Wraps from the top to the bottom, so repeated steps from a listed window come back to it, which
// ends the search in ActivateNext.
TextWindow* above(const TextWindow* window) {
  return window->zNext ? window->zNext : StackBottom();
}

void collectShown(Collection& shown) {
  for (TextWindow* w = StackBottom(); w; w = w->zNext) {
    if (IsShown(w)) shown.add(w);
  }
}

bool listed(const Collection& windows, const TextWindow* window) {
  for (std::uint16_t i = 0; i < windows.count(); ++i) {
    if (windowAt(windows, i) == window) return true;
  }
  return false;
}

// Appends the window after those of its ancestors that are in `shown`, so
// that no parent is drawn over its children.
void appendAfterAncestors(const Collection& shown, Collection& order, TextWindow* window) {
  if (listed(order, window)) return;
  if (window->parent && listed(shown, window->parent)) {
    appendAfterAncestors(shown, order, window->parent);
  }
  order.add(window);
}

// Shows again the windows that were shown, each with a fresh save-under
// copy, from the bottom of the stack up (a parent before its children),
// and has each painted before the next is drawn over it: a paint that
// came later would write over the windows above.
void showAgain(const Collection& shown) {
  Collection order;
  for (std::uint16_t i = 0; i < shown.count(); ++i) {
    appendAfterAncestors(shown, order, windowAt(shown, i));
  }
  for (std::uint16_t i = 0; i < order.count(); ++i) {
    TextWindow* w = windowAt(order, i);
    delete w->saveUnder;
    w->saveUnder = nullptr;
    w->style &= ~TS_VISIBLE;
  }
  for (std::uint16_t i = 0; i < order.count(); ++i) {
    TextWindow* w = windowAt(order, i);
    w->style |= TS_VISIBLE;
    SendEvent(w, EV_SHOW);
    if (IsShown(w)) SendEvent(w, EV_PAINT);
  }
}

}  // namespace

int WindowsNewestFirst::compare(const void* a, const void* b) const {
  return IsNewer(static_cast<const TextWindow*>(a), static_cast<const TextWindow*>(b)) ? -1 : 1;
}

void ActivateWindowBase(TextWindow* window, bool activate) {
  if (!activate) {
    // A late deactivation must not take the focus from the window that has it now.
    if (window != ActiveWindow()) return;
    SetActiveWindow(nullptr);
    SendEvent(window, EV_DRAW_FRAME);
    return;
  }
  if (window == ActiveWindow()) return;
  window->style |= TS_VISIBLE;
  // Sent while the old window is still the active one; after SetActiveWindow the test above would
  // ignore it and its frame would not be redrawn.
  if (TextWindow* old = ActiveWindow()) SendEvent(old, EV_ACTIVATE, 0);
  SetActiveWindow(window);
  RaiseWindow(window);
  TextWindow* parent = window->parent;
  if (!parent || IsOfClass(parent, CLASS_DIALOG) || IsOfClass(parent, CLASS_FRAME)) {
    WindowsNewestFirst* newer =
        IsOfClass(window, CLASS_DOCUMENT) ? CollectNewerOverlapping(window) : nullptr;
    if (newer && newer->count() > 0) {
      restack(window, *newer);
    } else {
      SendEvent(window, EV_DRAW_FRAME);
    }
    delete newer;
  } else {
    SendEvent(window, EV_SHOW);
  }
  // Stamped last: CollectNewerOverlapping compares with the old stamp, and a fresh one would leave
  // no newer windows to find.
  StampActivation(window);
}

int HitTestBase(const TextWindow* window, int column, int row) {
  return RectContains(VisibleRect(window, false), column, row) ? 1 : 0;
}

void RaiseWindow(TextWindow* window) { raise(window, nullptr, true); }

void ActivateNext(TextWindow* window) {
  if (!window || window != ActiveWindow()) return;
  TextWindow* next = nullptr;
  for (TextWindow* w = above(window); w != window; w = above(w)) {
    if (w->parent == window->parent) {
      next = w;
      break;
    }
  }
  // No other window has this parent, so the plain neighbour is taken; when the window is alone
  // that is the window itself and nothing is sent.
  if (!next) next = above(window);
  if (next != window) SendEvent(next, EV_ACTIVATE, 1);
}

void ActivatePrevious(TextWindow* window) {
  TextWindow* below = window;
  do {
    below = below->zPrev ? below->zPrev : StackTop();
  } while (below != window && IsOfClass(below, CLASS_MENU_BAR));
  if (below != window) SendEvent(below, EV_ACTIVATE, 1);
}

WindowsNewestFirst* CollectNewerOverlapping(const TextWindow* window) {
  auto* newer = new WindowsNewestFirst;
  TextRect rect = WindowRect(window);
  for (TextWindow* w = FirstCreated(); w; w = w->cNext) {
    if (w != window && IsOfClass(w, CLASS_DOCUMENT) && IsShown(w) && IsNewer(w, window) &&
        RectsOverlap(WindowRect(w), rect)) {
      newer->insertSorted(w);
    }
  }
  return newer;
}

void RedrawAll() {
  Collection shown;
  // Collected before the hiding, which clears the visible bits this relies on.
  collectShown(shown);
  for (TextWindow* w = StackTop(); w; w = w->zPrev) SendEvent(w, EV_HIDE);
  showAgain(shown);
}

void RedrawLostScreen() {
  Collection shown;
  collectShown(shown);
  // No EV_HIDE is sent here, as it would put old copies back on a screen they no longer match.
  for (TextWindow* w = FirstCreated(); w; w = w->cNext) {
    delete w->saveUnder;
    w->saveUnder = nullptr;
  }
  ClearScreen();
  showAgain(shown);
}

}  // namespace zt
