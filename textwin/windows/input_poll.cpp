#include "textwin/windows/input_poll.h"

#include "textwin/input/keys.h"
#include "textwin/screen/screen.h"
#include "textwin/windows/event_clock.h"
#include "textwin/windows/event_codes.h"
#include "textwin/windows/event_dispatch.h"
#include "textwin/windows/wake_requests.h"
#include "textwin/windows/window_system.h"

namespace zt {
namespace {

constexpr std::uint32_t kDoubleClickTicks = 5;
constexpr std::uint32_t kRepeatTicks = 4;
constexpr int kKeyRoom = 64;
constexpr int kLinesPerNotch = 3;

struct Point {
  int column;
  int row;
  bool operator==(const Point&) const = default;
};

constexpr Point kNowhere{-1, -1};

// Keys read from the source and not yet queued, oldest first.
struct KeyQueue {
  InputEvent keys[kKeyRoom];
  int head = 0;
  int count = 0;

  bool full() const { return count == kKeyRoom; }
  void push(const InputEvent& key) { keys[(head + count++) % kKeyRoom] = key; }
  InputEvent pop() {
    InputEvent key = keys[head];
    head = (head + 1) % kKeyRoom;
    --count;
    return key;
  }
};

struct MouseState {
  Point pointer = kNowhere;
  Point reported = kNowhere;  // cell of the last EV_MOUSE_MOVE
  Point press = kNowhere;     // cell of the last EV_LBUTTON_DOWN
  std::uint32_t pressTime = 0;
  std::uint32_t releaseTime = 0;
  bool leftDown = false;
  bool rightDown = false;
  bool pressHeld = false;  // no release since the last press was queued
  bool repeating = false;  // this poll's EV_LBUTTON_DOWN repeats a held press
  int releases = 0;        // left releases since the last poll
  TextRect range{0, 0, 0, 0};
};

InputSource* source = nullptr;
KeyQueue keyQueue;
MouseState mouse;
// A mouse report read ahead that belongs to the next poll.
InputEvent heldEvent;
bool holding = false;

int clampTo(int value, int low, int high) {
  return value < low ? low : value > high ? high : value;
}

Point clampToRange(int column, int row) {
  return {clampTo(column, mouse.range.left, mouse.range.right),
          clampTo(row, mouse.range.top, mouse.range.bottom)};
}

void applyButtonChange(const InputEvent& event) {
  switch (event.change) {
    case MouseChange::kLeftDown:
      // A press while the button is still down means its release was lost
      // on the way: this is a new push, not the old press held on.
      if (mouse.leftDown) {
        mouse.pressHeld = false;
        mouse.press = kNowhere;
      }
      mouse.leftDown = true;
      break;
    case MouseChange::kLeftUp:
      mouse.leftDown = false;
      ++mouse.releases;
      break;
    case MouseChange::kRightDown:
      mouse.rightDown = true;
      break;
    case MouseChange::kRightUp:
      mouse.rightDown = false;
      break;
    case MouseChange::kMoved:
      break;
  }
}

bool readInput(InputEvent& event, int timeoutMs) {
  if (holding) {
    holding = false;
    event = heldEvent;
    return true;
  }
  return source && source->nextInput(event, timeoutMs);
}

void hold(const InputEvent& event) {
  heldEvent = event;
  holding = true;
}

// Reads what the source has, stopping at the first button change so that
// every press and release gets a poll of its own; a change that follows
// pointer moves is held for the next poll, keeping the moves before it.
void drainInput(int timeoutMs) {
  bool moved = false;
  InputEvent event;
  while (readInput(event, timeoutMs)) {
    timeoutMs = 0;
    switch (event.kind) {
      case InputKind::kKey:
        if (keyQueue.full()) {
          hold(event);
          return;
        }
        keyQueue.push(event);
        break;
      case InputKind::kResize:
        ScreenSizeChanged();
        break;
      // A notch is three presses of Up or Down, which the focused window
      // scrolls by as it scrolls by the keys.
      case InputKind::kWheel: {
        if (keyQueue.count + kLinesPerNotch > kKeyRoom) {
          hold(event);
          return;
        }
        InputEvent key = InputEvent::keyEvent(event.notch < 0 ? kKeyUp : kKeyDown);
        for (int k = 0; k < kLinesPerNotch; ++k) keyQueue.push(key);
        break;
      }
      case InputKind::kMouse: {
        if (event.change == MouseChange::kMoved) {
          mouse.pointer = clampToRange(event.column, event.row);
          moved = true;
          break;
        }
        if (moved) {
          hold(event);
          return;
        }
        mouse.pointer = clampToRange(event.column, event.row);
        applyButtonChange(event);
        return;
      }
    }
  }
}

void queueAt(int event, const Point& at, bool continuing = false) {
  QueueInputEvent(event, static_cast<std::int16_t>(at.column), static_cast<std::int16_t>(at.row),
                  continuing);
}

void pollKeyboard() {
  if (keyQueue.count == 0) return;
  InputEvent key = keyQueue.pop();
  QueueInputEvent(EV_KEY, static_cast<std::int16_t>(key.key), key.shift);
}

void pollMouse() {
  EventClock& clock = eventClock();
  mouse.repeating = false;
  if (mouse.releases > 0) {
    mouse.releases = 0;
    mouse.pressHeld = false;
    mouse.releaseTime = clock.ticks();
    queueAt(EV_LBUTTON_UP, mouse.reported);
  }
  if (!(mouse.pointer == mouse.reported)) {
    mouse.reported = mouse.pointer;
    queueAt(EV_MOUSE_MOVE, mouse.pointer);
  }
  if (mouse.rightDown) queueAt(EV_RBUTTON, mouse.pointer);
  if (!mouse.leftDown) return;
  std::uint32_t now = clock.ticks();
  if (mouse.pointer == mouse.press) {
    if (now - mouse.releaseTime <= kDoubleClickTicks) {
      queueAt(EV_LBUTTON_DBLCLK, mouse.pointer);
    } else if (now - mouse.pressTime >= kRepeatTicks) {
      queueAt(EV_LBUTTON_DOWN, mouse.pointer, mouse.pressHeld);
      mouse.repeating = mouse.pressHeld;
      mouse.pressTime = now;
    } else {
      return;
    }
  } else {
    queueAt(EV_LBUTTON_DOWN, mouse.pointer, mouse.pressHeld);
    mouse.press = mouse.pointer;
    mouse.pressTime = now;
  }
  mouse.pressHeld = true;
}

}  // namespace

InputSource* SetInputSource(InputSource* newSource) {
  InputSource* before = source;
  source = newSource;
  return before;
}

void PollInput(bool mayWait) {
  int timeoutMs = 0;
  if (mayWait && !InputWaiting()) {
    timeoutMs = mouse.leftDown || mouse.rightDown ? kHeldButtonWaitMs : kWaitForInput;
    int timers = TimerWaitMs();
    if (timers != kWaitForInput && (timeoutMs == kWaitForInput || timers < timeoutMs))
      timeoutMs = timers;
  }
  if (source) {
    int watched[kMostWatches];
    source->setWakeDescriptors(watched, WatchedDescriptors(watched, kMostWatches));
  }
  drainInput(timeoutMs);
  pollKeyboard();
  pollMouse();
  PostWakeups();
}

bool MousePressIsRepeat() { return mouse.repeating; }

bool InputWaiting() { return holding || keyQueue.count > 0 || mouse.releases > 0; }

bool WaitingKey(InputEvent& key, bool take) {
  drainInput(0);
  if (keyQueue.count == 0) return false;
  key = take ? keyQueue.pop() : keyQueue.keys[keyQueue.head];
  return true;
}

void SetMouseRange(const TextRect& range) {
  mouse.range = range;
  if (!(mouse.pointer == kNowhere))
    mouse.pointer = clampToRange(mouse.pointer.column, mouse.pointer.row);
}

void SetMousePosition(int column, int row) { mouse.pointer = clampToRange(column, row); }

void ResetInputPoll() {
  keyQueue = KeyQueue{};
  holding = false;
  mouse = MouseState{};
  // No release yet: long enough ago that the first press is no double click.
  mouse.releaseTime = eventClock().ticks() - kDoubleClickTicks - 1;
  mouse.range = {0, 0, static_cast<std::int16_t>(ScreenColumns() - 1),
                 static_cast<std::int16_t>(ScreenRows() - 1)};
}

}  // namespace zt
