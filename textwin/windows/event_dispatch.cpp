#include "textwin/windows/event_dispatch.h"

#include "textwin/input/keys.h"
#include "textwin/screen/screen.h"
#include "textwin/windows/event_codes.h"
#include "textwin/windows/input_poll.h"
#include "textwin/windows/wake_requests.h"
#include "textwin/windows/window_class_table.h"
#include "textwin/windows/window_lists.h"
#include "textwin/windows/window_system.h"

namespace zt {
namespace {

struct InputEntry {
  int event;
  std::int16_t a;
  std::int16_t b;
  bool continuing;  // a press from a button still held since an earlier one
};

struct PostEntry {
  TextWindow* window;
  int event;  // -1: dropped because its window was closed
  EventArg a;
  EventArg b;
};

constexpr int kDropped = -1;

template <typename Entry>
struct Ring {
  Entry entries[kEventRingSize];
  int head = 0;
  int count = 0;

  bool push(const Entry& entry) {
    if (count == kEventRingSize) return false;
    entries[(head + count++) % kEventRingSize] = entry;
    return true;
  }
  Entry pop() {
    Entry entry = entries[head];
    head = (head + 1) % kEventRingSize;
    --count;
    return entry;
  }
  Entry& at(int i) { return entries[(head + i) % kEventRingSize]; }
  void removeAt(int i) {
    for (; i + 1 < count; ++i) at(i) = at(i + 1);
    --count;
  }
};

Ring<InputEntry> inputRing;
Ring<PostEntry> postRing;

GrabState mouseGrab{};
GrabState keyboardGrab{};

struct HeldPress {
  bool held = false;     // a left press delivered, its release not yet
  bool givenUp = false;  // ended by a key or the right button before its release
  void (*cancel)() = nullptr;
};

HeldPress press;
bool waitCancelled = false;
// The cell of the last mouse event delivered: where a lost release is taken
// to have happened.
std::int16_t pointerColumn = 0;
std::int16_t pointerRow = 0;

using SavedField = TextWindow* TextWindow::*;

void takeGrab(GrabState& grab, SavedField saved, TextWindow* window, EventArg a, EventArg b) {
  TextWindow* keeper = b ? reinterpret_cast<TextWindow*>(b) : window;
  // A keeper never saves itself (a holder that grabs again keeps the holder
  // it replaced the first time): that link would make a chain that never
  // lets the grab go.
  if (keeper && keeper != grab.holder) keeper->*saved = grab.holder;
  grab.holder = window;
  grab.exclusive = static_cast<std::uint16_t>(a) != 0;
}

// More links than windows would mean the chain runs in a circle.
int chainLimit() {
  int windows = 2;
  for (TextWindow* w = FirstCreated(); w; w = w->cNext) ++windows;
  return windows;
}

// The window leaves the chain of holders: either it holds the grab and the
// one it replaced takes it back, or the link that points at it is spliced
// past it.
void releaseGrab(GrabState& grab, SavedField saved, TextWindow* window, EventArg force) {
  if (!window) return;
  if (grab.holder == window || force) {
    grab.holder = window->*saved;
  } else {
    int steps = chainLimit();
    for (TextWindow* link = grab.holder; link && steps-- > 0; link = link->*saved) {
      if (link->*saved == window) {
        link->*saved = window->*saved;
        break;
      }
    }
  }
  window->*saved = nullptr;
  grab.exclusive = false;
}

// For a window that goes away still holding a grab or still kept as an
// earlier holder.
void leaveGrabChain(GrabState& grab, SavedField saved, TextWindow* window) {
  if (grab.holder == window) {
    grab.holder = window->*saved;
    grab.exclusive = false;
  }
  for (TextWindow* w = FirstCreated(); w; w = w->cNext) {
    if (w->*saved == window) w->*saved = window->*saved;
  }
}

bool delivered(const TextWindow* window, int event) {
  switch (event) {
    case EV_DRAW:
    case EV_DRAW_FRAME:
      return IsShown(window);
    case EV_KEY:
      return IsShown(window) || keyboardGrab.holder == window;
    case EV_RBUTTON:
    case EV_LBUTTON_DOWN:
    case EV_LBUTTON_DBLCLK:
    case EV_LBUTTON_UP:
      return IsShown(window) || mouseGrab.holder == window;
    default:
      return true;
  }
}

void setCursor(TextWindow* window, EventArg a, EventArg b) {
  if (!window) {
    SetCursorPos(static_cast<int>(a), static_cast<int>(b));
  } else if (window == ActiveWindow()) {
    SetCursorPos(window->left + BorderWidth(window) + static_cast<int>(a),
                 window->top + ClientTopOffset(window) + static_cast<int>(b));
  }
}

bool isEscape(const InputEntry& entry) {
  return entry.event == EV_KEY && KeyCodeOf(entry.a) == kKeyEsc;
}

// The held press ends without its release; answers what would have undone it.
auto givePressUp() {
  auto cancel = press.cancel;
  press = HeldPress{};
  press.givenUp = true;
  return cancel;
}

void waitForRelease();

void systemAction(TextWindow* window, int event, EventArg a, EventArg b) {
  switch (event) {
    case EV_QUIT:
      QuitWindowSystem();
    case EV_GRAB_KEYBOARD:
      takeGrab(keyboardGrab, &TextWindow::savedKeyboardGrab, window, a, b);
      break;
    case EV_RELEASE_KEYBOARD:
      releaseGrab(keyboardGrab, &TextWindow::savedKeyboardGrab, window, a);
      break;
    case EV_GRAB_MOUSE:
      takeGrab(mouseGrab, &TextWindow::savedMouseGrab, window, a, b);
      break;
    case EV_RELEASE_MOUSE:
      releaseGrab(mouseGrab, &TextWindow::savedMouseGrab, window, a);
      break;
    case EV_SET_CURSOR:
      setCursor(window, a, b);
      break;
    case EV_HIDE_CURSOR:
      SetCursorShape(kCursorUnderline);
      HideCursor();
      break;
    case EV_SHOW_CURSOR:
      SetCursorShape(a ? kCursorBlock : kCursorUnderline);
      ShowCursor();
      break;
    case EV_SET_MOUSE_RANGE:
      if (a) SetMouseRange(*reinterpret_cast<const TextRect*>(a));
      break;
    case EV_SET_MOUSE_POS:
      SetMousePosition(static_cast<int>(a), static_cast<int>(b));
      break;
    case EV_WAIT_MOUSE_UP:
      waitForRelease();
      break;
    default:
      break;
  }
}

// The holder takes what would go to `window`, unless its grab is shared
// and `window` is one of its children.
bool grabTakes(const GrabState& grab, const TextWindow* window) {
  return grab.holder && (!window || grab.exclusive || window->parent != grab.holder);
}

TextWindow* routed(const GrabState& grab, TextWindow* window) {
  return grabTakes(grab, window) ? grab.holder : window;
}

// A key or the right button while a press is held: the release is taken
// as lost.  True when the entry is used up (Escape that cancelled).
bool endHeldPress(const InputEntry& entry) {
  auto cancel = givePressUp();
  if (isEscape(entry)) {
    if (!cancel) return false;
    cancel();
    return true;
  }
  TextWindow* target = routed(mouseGrab, HitTestAt(pointerColumn, pointerRow));
  SendEvent(target, EV_LBUTTON_UP, pointerColumn, pointerRow);
  return false;
}

void beginPress() {
  if (!press.held) press.cancel = nullptr;
  press.held = true;
  press.givenUp = false;
}

// Keeps the windows' view of the left button whole; false when the entry
// is used up here.  A press at another cell while the button is held is a
// drag, not a new press: the press and its canceller stand.
bool admit(const InputEntry& entry) {
  switch (entry.event) {
    case EV_KEY:
    case EV_RBUTTON:
      return !press.held || !endHeldPress(entry);
    case EV_LBUTTON_DOWN:
      if (press.givenUp && entry.continuing) return false;
      beginPress();
      return true;
    case EV_LBUTTON_DBLCLK:
      // Only a release clears a given-up press, and a double click that
      // follows a release is a fresh press: this one repeats the old one.
      if (press.givenUp) return false;
      beginPress();
      return true;
    case EV_LBUTTON_UP:
      if (press.givenUp) {
        press.givenUp = false;
        return false;
      }
      press = HeldPress{};
      return true;
    default:
      return true;
  }
}

// Polls until the held press is released, a key comes or the right button
// is pressed, or the source stays silent for kMouseUpPatience polls.  The
// release, the key and the right press stay queued (but Escape, which
// cancels the press); the presses the held button repeats are dropped;
// the moves stay queued for the windows.
void waitForRelease() {
  waitCancelled = false;
  int seen = inputRing.count;
  for (int silent = 0; press.held && silent < kMouseUpPatience;) {
    PollInput(true);
    bool quiet = true;
    while (press.held && seen < inputRing.count) {
      const InputEntry entry = inputRing.at(seen);
      switch (entry.event) {
        case EV_LBUTTON_UP:
          return;
        case EV_KEY:
        case EV_RBUTTON:
          if (auto cancel = givePressUp(); isEscape(entry)) {
            inputRing.removeAt(seen);
            waitCancelled = true;
            if (cancel) cancel();
          }
          return;
        case EV_LBUTTON_DOWN:
        case EV_LBUTTON_DBLCLK:
          if (!MousePressIsRepeat()) quiet = false;
          inputRing.removeAt(seen);
          break;
        default:
          quiet = false;
          ++seen;
          break;
      }
    }
    silent = quiet ? silent + 1 : 0;
  }
}

void deliverInput(const InputEntry& entry) {
  if (!admit(entry)) return;
  if (entry.event == EV_KEY) {
    SendEvent(routed(keyboardGrab, ActiveWindow()), EV_KEY, entry.a, entry.b);
    return;
  }
  pointerColumn = entry.a;
  pointerRow = entry.b;
  TextWindow* hit = HitTestAt(entry.a, entry.b);
  TextWindow* target = routed(mouseGrab, hit);
  switch (entry.event) {
    case EV_LBUTTON_DOWN:
      // A click the grab takes leaves the focus where it is.
      if (!grabTakes(mouseGrab, hit) && target && target != ActiveWindow()) {
        SendEvent(target, EV_ACTIVATE, 1);
      }
      SendEvent(target, EV_LBUTTON_DOWN, entry.a, entry.b);
      break;
    case EV_RBUTTON:
    case EV_LBUTTON_DBLCLK:
    case EV_MOUSE_MOVE:
    case EV_LBUTTON_UP:
      SendEvent(target, entry.event, entry.a, entry.b);
      break;
    default:
      break;
  }
}

}  // namespace

EventResult SendEvent(TextWindow* window, int event, EventArg a, EventArg b) {
  EventResult result = 1;
  if (window && delivered(window, event)) {
    result = window->procedure ? window->procedure(window, event, a, b)
                               : CallClassProcedure(window->windowClass, window, event, a, b);
  }
  if (StatusOf(result) != 0) systemAction(window, event, a, b);
  return result;
}

bool PostEvent(TextWindow* window, int event, EventArg a, EventArg b) {
  return postRing.push({window, event, a, b});
}

int DispatchEvents() {
  PollInput(inputRing.count == 0 && postRing.count == 0);
  while (inputRing.count > 0) deliverInput(inputRing.pop());
  while (postRing.count > 0) {
    PostEntry entry = postRing.pop();
    if (entry.event == kDropped) continue;
    SendEvent(entry.window, entry.event, entry.a, entry.b);
    if (entry.event == EV_END_MODAL) return 0;
  }
  return 1;
}

TextWindow* HitTestAt(int column, int row) {
  TextWindow* candidate = nullptr;
  for (TextWindow* w = StackTop(); w; w = w->zPrev) {
    if (IsShown(w) && StatusOf(SendEvent(w, EV_HITTEST, column, row)) != 0) {
      candidate = w;
      break;
    }
  }
  if (!candidate) return nullptr;
  // The children in the order they are drawn, topmost first: a frame that
  // was activated sits above its documents in the stack, and the document
  // seen under the pointer must win over an older one it covers.
  for (TextWindow* child = StackTop(); child; child = child->zPrev) {
    if (child->parent != candidate) continue;
    if (IsShown(child) && StatusOf(SendEvent(child, EV_HITTEST, column, row)) != 0) return child;
  }
  return candidate;
}

bool PeekKey(std::uint16_t& key, std::uint8_t& shift, bool take) {
  for (int i = 0; i < inputRing.count; ++i) {
    const InputEntry entry = inputRing.at(i);
    if (entry.event != EV_KEY) continue;
    key = KeyCodeOf(entry.a);
    shift = static_cast<std::uint8_t>(entry.b);
    if (take) inputRing.removeAt(i);
    return true;
  }
  InputEvent waiting;
  if (!WaitingKey(waiting, take)) return false;
  key = waiting.key;
  shift = waiting.shift;
  return true;
}

void SetPressCanceller(void (*cancel)()) { press.cancel = cancel; }

bool MouseWaitCancelled() { return waitCancelled; }

GrabState MouseGrab() { return mouseGrab; }
GrabState KeyboardGrab() { return keyboardGrab; }

bool QueueInputEvent(int event, std::int16_t a, std::int16_t b, bool continuing) {
  return inputRing.push({event, a, b, continuing});
}

void ResetEventQueues() {
  inputRing = Ring<InputEntry>{};
  postRing = Ring<PostEntry>{};
  mouseGrab = GrabState{};
  keyboardGrab = GrabState{};
  press = HeldPress{};
  waitCancelled = false;
  ResetWakeups();
}

void ForgetWindowEvents(TextWindow* window) {
  for (int i = 0; i < postRing.count; ++i) {
    PostEntry& entry = postRing.at(i);
    if (entry.window != window) continue;
    entry.window = nullptr;
    if (entry.event != EV_END_MODAL) entry.event = kDropped;
  }
  leaveGrabChain(mouseGrab, &TextWindow::savedMouseGrab, window);
  leaveGrabChain(keyboardGrab, &TextWindow::savedKeyboardGrab, window);
  ForgetWindowWakeups(window);
}

}  // namespace zt
