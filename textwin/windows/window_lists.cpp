#include "textwin/windows/window_lists.h"

#include <sched.h>

#include "textwin/windows/event_clock.h"

namespace zt {
namespace {

TextWindow* stackBottom = nullptr;
TextWindow* stackTop = nullptr;
TextWindow* createdFirst = nullptr;
TextWindow* createdLast = nullptr;
TextWindow* activeWindow = nullptr;
ActivationStamp lastStamp{};

bool later(const ActivationStamp& a, const ActivationStamp& b) {
  return a.seconds != b.seconds ? a.seconds > b.seconds : a.milliseconds > b.milliseconds;
}

void pushOnStack(TextWindow* window) {
  window->zPrev = stackTop;
  window->zNext = nullptr;
  if (stackTop) {
    stackTop->zNext = window;
  } else {
    stackBottom = window;
  }
  stackTop = window;
}

void takeOffStack(TextWindow* window) {
  if (window->zPrev) {
    window->zPrev->zNext = window->zNext;
  } else if (stackBottom == window) {
    stackBottom = window->zNext;
  }
  if (window->zNext) {
    window->zNext->zPrev = window->zPrev;
  } else if (stackTop == window) {
    stackTop = window->zPrev;
  }
  window->zNext = window->zPrev = nullptr;
}

}  // namespace

TextWindow* StackBottom() { return stackBottom; }
TextWindow* StackTop() { return stackTop; }
TextWindow* FirstCreated() { return createdFirst; }
TextWindow* LastCreated() { return createdLast; }

void LinkWindow(TextWindow* window) {
  window->cPrev = createdLast;
  window->cNext = nullptr;
  if (createdLast) {
    createdLast->cNext = window;
  } else {
    createdFirst = window;
  }
  createdLast = window;
  pushOnStack(window);
}

void UnlinkWindow(TextWindow* window) {
  if (window->cPrev) {
    window->cPrev->cNext = window->cNext;
  } else if (createdFirst == window) {
    createdFirst = window->cNext;
  }
  if (window->cNext) {
    window->cNext->cPrev = window->cPrev;
  } else if (createdLast == window) {
    createdLast = window->cPrev;
  }
  window->cNext = window->cPrev = nullptr;
  takeOffStack(window);
  if (activeWindow == window) activeWindow = nullptr;
}

void MoveToTop(TextWindow* window) {
  if (stackTop == window) return;
  takeOffStack(window);
  pushOnStack(window);
}

void MoveToBottom(TextWindow* window) {
  if (stackBottom == window) return;
  takeOffStack(window);
  window->zNext = stackBottom;
  if (stackBottom) {
    stackBottom->zPrev = window;
  } else {
    stackTop = window;
  }
  stackBottom = window;
}

TextWindow* FirstChild(const TextWindow* parent) {
  for (TextWindow* w = createdFirst; w; w = w->cNext) {
    if (w->parent == parent) return w;
  }
  return nullptr;
}

TextWindow* NextChild(const TextWindow* parent, const TextWindow* child) {
  for (TextWindow* w = child->cNext; w; w = w->cNext) {
    if (w->parent == parent) return w;
  }
  return nullptr;
}

TextWindow* LastChild(const TextWindow* parent) {
  for (TextWindow* w = createdLast; w; w = w->cPrev) {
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
  while (!later(now, lastStamp)) {
    sched_yield();
    now = eventClock().now();
  }
  window->stamp = now;
  lastStamp = now;
}

int IsNewer(const TextWindow* a, const TextWindow* b) { return later(a->stamp, b->stamp) ? 1 : 0; }

void ResetWindowLists() {
  stackBottom = stackTop = createdFirst = createdLast = activeWindow = nullptr;
}

}  // namespace zt
