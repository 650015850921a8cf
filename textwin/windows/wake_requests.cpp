/*
 * Holds the windows' timers and descriptor watches in two fixed tables and turns those that have
 * come due into posted events. A slot is in use as long as its window pointer is set. The poll
 * asks TimerWaitMs and WatchedDescriptors how long to block and on what, and PostWakeups then
 * posts what is due: a timer is set forward, a watch is cleared. The tables keep plain window
 * pointers, so ForgetWindowWakeups must run before a window is freed.
 */
#include "textwin/windows/wake_requests.h"

#include "system/descriptor_wait.h"
#include "textwin/input/input_event.h"
#include "textwin/windows/event_clock.h"
#include "textwin/windows/event_codes.h"
#include "textwin/windows/event_dispatch.h"

namespace zt {
namespace {

struct Timer {
  TextWindow* window = nullptr;  // null: the slot is free
  std::uint32_t id = 0;
  std::uint32_t interval = 0;  // ticks
  std::uint32_t due = 0;       // the tick it is next posted at
};

struct Watch {
  TextWindow* window = nullptr;  // null: the slot is free
  int descriptor = -1;
  EventArg value = 0;
};

Timer timers[kMostTimers];
Watch watches[kMostWatches];

// 18.2 ticks a second, as whole ticks and whole milliseconds, each
// rounded up: a wait never ends before the tick it waits for.
std::uint32_t ticksIn(std::uint32_t milliseconds) {
  // 250 ms give (45500 + 9999) / 10000 = 5 ticks. The product is taken in 64 bits because a long
  // interval times 182 does not fit in 32.
  return static_cast<std::uint32_t>((std::uint64_t{milliseconds} * 182 + 9999) / 10000);
}
int millisecondsIn(std::uint32_t ticks) {
  return static_cast<int>((std::uint64_t{ticks} * 10000 + 181) / 182);
}

// The ticks wrap at 32 bits; the distance is what counts.
std::int32_t ticksUntil(std::uint32_t tick, std::uint32_t now) {
  // Negative once the tick has passed. Across the wrap, tick 3 seen from FFFFFFFEh is 5 ahead;
  // this holds for distances below 2^31.
  return static_cast<std::int32_t>(tick - now);
}

// A null window with id 0 would match a free slot, so callers rule null out first.
Timer* findTimer(TextWindow* window, std::uint32_t id) {
  for (Timer& timer : timers) {
    if (timer.window == window && timer.id == id) return &timer;
  }
  return nullptr;
}

Watch* findWatch(TextWindow* window, int descriptor) {
  for (Watch& watch : watches) {
    if (watch.window == window && watch.descriptor == descriptor) return &watch;
  }
  return nullptr;
}

template <typename Slot, int kCount>
Slot* freeSlot(Slot (&slots)[kCount]) {
  for (Slot& slot : slots) {
    if (!slot.window) return &slot;
  }
  return nullptr;
}

}  // namespace

bool SetWindowTimer(TextWindow* window, std::uint32_t id, std::uint32_t milliseconds) {
  if (!window) return false;
  Timer* timer = findTimer(window, id);
  // The window's own slot is tried first, so a timer can be set again while the table is full.
  if (!timer) timer = freeSlot(timers);
  if (!timer) return false;
  timer->window = window;
  timer->id = id;
  timer->interval = ticksIn(milliseconds);
  timer->due = eventClock().ticks() + timer->interval;
  return true;
}

bool KillWindowTimer(TextWindow* window, std::uint32_t id) {
  Timer* timer = window ? findTimer(window, id) : nullptr;
  if (!timer) return false;
  *timer = Timer{};
  return true;
}

bool WatchWindowDescriptor(TextWindow* window, int descriptor, EventArg value) {
  if (!window || descriptor < 0) return false;
  Watch* watch = findWatch(window, descriptor);
  if (!watch) watch = freeSlot(watches);
  if (!watch) return false;
  *watch = {window, descriptor, value};
  return true;
}

void StopWatchingDescriptor(TextWindow* window, int descriptor) {
  if (Watch* watch = window ? findWatch(window, descriptor) : nullptr) *watch = Watch{};
}

int TimerWaitMs() {
  const std::uint32_t now = eventClock().ticks();
  int wait = kWaitForInput;
  for (const Timer& timer : timers) {
    if (!timer.window) continue;
    std::int32_t left = ticksUntil(timer.due, now);
    int ms = left <= 0 ? 0 : millisecondsIn(static_cast<std::uint32_t>(left));
    // The equality test takes the first timer found, whatever value kWaitForInput has; after that
    // the shortest wait wins.
    if (wait == kWaitForInput || ms < wait) wait = ms;
  }
  return wait;
}

int WatchedDescriptors(int* descriptors, int room) {
  int count = 0;
  for (const Watch& watch : watches) {
    if (watch.window && count < room) descriptors[count++] = watch.descriptor;
  }
  return count;
}

void PostWakeups() {
  const std::uint32_t now = eventClock().ticks();
  for (Timer& timer : timers) {
    if (!timer.window || ticksUntil(timer.due, now) > 0) continue;
    // Counted from this pass and not from the old due tick, so missed intervals are not made up.
    // When the post fails, due stays in the past and the next pass tries again.
    if (PostEvent(timer.window, EV_TIMER, timer.id)) timer.due = now + timer.interval;
  }
  int descriptors[kMostWatches];
  // Free slots are skipped, so entry i of the list handed to the wait is led back to its slot
  // here.
  Watch* watched[kMostWatches];
  int count = 0;
  for (Watch& watch : watches) {
    if (!watch.window) continue;
    descriptors[count] = watch.descriptor;
    watched[count++] = &watch;
  }
  bool ready[kMostWatches];
  if (count == 0 || sys::waitReadable(descriptors, count, 0, ready) == 0) return;
  for (int i = 0; i < count; ++i) {
    Watch& watch = *watched[i];
    // A watch whose event finds the ring full stays, for the next pass.
    if (ready[i] && PostEvent(watch.window, EV_DESCRIPTOR_READY, watch.descriptor, watch.value))
      watch = Watch{};
  }
}

void ForgetWindowWakeups(TextWindow* window) {
  for (Timer& timer : timers) {
    if (timer.window == window) timer = Timer{};
  }
  for (Watch& watch : watches) {
    if (watch.window == window) watch = Watch{};
  }
}

void ResetWakeups() {
  for (Timer& timer : timers) timer = Timer{};
  for (Watch& watch : watches) watch = Watch{};
}

}  // namespace zt
