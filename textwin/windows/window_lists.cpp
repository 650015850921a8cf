/*
 * Keeps windows in two doubly linked lists at once, with the links stored in the windows
 * themselves, so linking allocates nothing and unlinking frees nothing. A new window goes to the
 * end of both; after that only the stacking list is reordered, so the child walks, which use the
 * creation list, are not disturbed by raising or lowering. The list ends, the active window and
 * the last stamp are state shared by the whole program.
 */
#include "textwin/windows/window_lists.h"

#include "textwin/windows/event_clock.h"

namespace zt {
namespace {

// The stacking list and the creation list: each runs through its own pair
// of links in the windows.
struct WindowList {
  // Pointers to members, so the same append and remove code serves both lists:
  // `window->*list.next` is zNext for one and cNext for the other.
  TextWindow* TextWindow::*prev;
  TextWindow* TextWindow::*next;
  TextWindow* first = nullptr;
  TextWindow* last = nullptr;
};

WindowList stack{&TextWindow::zPrev, &TextWindow::zNext};
WindowList created{&TextWindow::cPrev, &TextWindow::cNext};
TextWindow* activeWindow = nullptr;
ActivationStamp lastStamp{};

// Seconds decide and milliseconds break the tie: 5 s 0 ms is later than 4 s 999 ms. Equal stamps
// are not later, which StampActivation relies on.
bool later(const ActivationStamp& a, const ActivationStamp& b) {
  return a.seconds != b.seconds ? a.seconds > b.seconds : a.milliseconds > b.milliseconds;
}

void appendTo(WindowList& list, TextWindow* window) {
  window->*list.prev = list.last;
  window->*list.next = nullptr;
  if (list.last) {
    list.last->*list.next = window;
  } else {
    list.first = window;
  }
  list.last = window;
}

// A missing neighbour moves the list's end only if the window really is that end, so a window with
// null links that is on neither end changes nothing.
void removeFrom(WindowList& list, TextWindow* window) {
  TextWindow* before = window->*list.prev;
  TextWindow* after = window->*list.next;
  if (before) {
    before->*list.next = after;
  } else if (list.first == window) {
    list.first = after;
  }
  if (after) {
    after->*list.prev = before;
  } else if (list.last == window) {
    list.last = before;
  }
  window->*list.prev = window->*list.next = nullptr;
}

}  // namespace

TextWindow* StackBottom() { return stack.first; }
TextWindow* StackTop() { return stack.last; }
TextWindow* FirstCreated() { return created.first; }
TextWindow* LastCreated() { return created.last; }

void LinkWindow(TextWindow* window) {
  appendTo(created, window);
  appendTo(stack, window);
}

void UnlinkWindow(TextWindow* window) {
  removeFrom(created, window);
  removeFrom(stack, window);
  if (activeWindow == window) activeWindow = nullptr;
}

void MoveToTop(TextWindow* window) {
  if (stack.last == window) return;
  removeFrom(stack, window);
  appendTo(stack, window);
}

void MoveToBottom(TextWindow* window) {
  if (stack.first == window) return;
  removeFrom(stack, window);
  // removeFrom has already nulled zPrev, so only the forward link needs setting.
  window->zNext = stack.first;
  if (stack.first) {
    stack.first->zPrev = window;
  } else {
    stack.last = window;
  }
  stack.first = window;
}

TextWindow* FirstChild(const TextWindow* parent) {
  for (TextWindow* w = created.first; w; w = w->cNext) {
    if (w->parent == parent) return w;
  }
  return nullptr;
}

// Starts from the child's own link, which unlinking nulls: fetch the next child before unlinking
// this one, or the walk ends early.
TextWindow* NextChild(const TextWindow* parent, const TextWindow* child) {
  for (TextWindow* w = child->cNext; w; w = w->cNext) {
    if (w->parent == parent) return w;
  }
  return nullptr;
}

TextWindow* LastChild(const TextWindow* parent) {
  for (TextWindow* w = created.last; w; w = w->cPrev) {
    if (w->parent == parent) return w;
  }
  return nullptr;
}

TextWindow* PreviousChild(const TextWindow* parent, const TextWindow* child) {
  for (TextWindow* w = child->cPrev; w; w = w->cPrev) {
    if (w->parent == parent) return w;
  }
  return nullptr;
}

TextWindow* ActiveWindow() { return activeWindow; }
void SetActiveWindow(TextWindow* window) { activeWindow = window; }

int IsShown(const TextWindow* window) {
  for (const TextWindow* w = window; w; w = w->parent) {
    if (!(w->style & TS_VISIBLE)) return 0;
  }
  return 1;
}

void StampActivation(TextWindow* window) {
  ActivationStamp now = eventClock().now();
  // Stamps only order the windows: one within the millisecond of the last
  // is a millisecond after it, rather than a wait for the clock, which
  // cost the start-up a millisecond for each window it opens.
  if (!later(now, lastStamp)) {
    // Also covers a clock that has gone back. After 100 s 999 ms, a clock still at that time gives
    // 101 s 0 ms.
    now = lastStamp;
    if (++now.milliseconds == 1000) {
      now.milliseconds = 0;
      ++now.seconds;
    }
  }
  window->stamp = now;
  lastStamp = now;
}

int IsNewer(const TextWindow* a, const TextWindow* b) { return later(a->stamp, b->stamp) ? 1 : 0; }

// lastStamp stays, so stamps keep rising across a restart.
void ResetWindowLists() {
  stack.first = stack.last = created.first = created.last = activeWindow = nullptr;
}

}  // namespace zt
