// What wakes the dispatcher beside input: timers a window sets and
// descriptors it watches.  Each comes to its window as a posted event:
// EV_TIMER (a: the timer's id) every interval, EV_DESCRIPTOR_READY (a: the
// descriptor, b: the watch's value) once the descriptor has bytes to read,
// has reached its end or is in trouble.  The input poll waits on the
// input, on the watched descriptors and until the next timer at once, and
// without a bound while nothing is set or watched.
#pragma once

#include <cstdint>

#include "textwin/windows/text_window.h"

namespace zt {

inline constexpr int kMostTimers = 16;
inline constexpr int kMostWatches = 16;

// Every `milliseconds`, rounded up to whole ticks of the event clock (at
// least one), the window is posted EV_TIMER; a timer a pass finds late is
// posted once, not once for every interval it missed.  Setting a timer
// the window has again starts its interval anew.  False when kMostTimers
// are set.
bool SetWindowTimer(TextWindow* window, std::uint32_t id, std::uint32_t milliseconds);
// False when the window has no such timer.
bool KillWindowTimer(TextWindow* window, std::uint32_t id);
// Once `descriptor` is ready the window is posted EV_DESCRIPTOR_READY and
// the watch ends: a window that wants the next bytes asks again after it
// read.  A second watch of the same window on the same descriptor
// replaces the first.  False for a negative descriptor and when
// kMostWatches are held.
bool WatchWindowDescriptor(TextWindow* window, int descriptor, EventArg value);
void StopWatchingDescriptor(TextWindow* window, int descriptor);

// For the input poll: how long a wait may last before the next timer is
// due (kWaitForInput: none is set), and the watched descriptors, at most
// `room` of them; answers their count.
int TimerWaitMs();
int WatchedDescriptors(int* descriptors, int room);
// Posts the events of the timers that are due and of the watched
// descriptors that are ready now; waits for nothing.
void PostWakeups();

// A window about to be freed leaves its timers and watches behind.
void ForgetWindowWakeups(TextWindow* window);
// No timer set, nothing watched.
void ResetWakeups();

}  // namespace zt
