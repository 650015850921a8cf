// Delivering events: SendEvent calls a window's procedure at once and then
// does the system action of the event when the procedure left it undone;
// PostEvent queues an event for the dispatcher.  DispatchEvents is one pass
// of every event loop of the program: it polls the keyboard and the mouse,
// routes what came to windows (hit test, grabs, click to focus) and
// delivers the posted events.
#pragma once

#include <cstdint>

#include "textwin/windows/text_window.h"

namespace zt {

// Room of the input ring and of the post ring; an event that finds its
// ring full is dropped.
inline constexpr int kEventRingSize = 50;

// The procedure's result, or 1 when it was not called: with no window, for
// EV_DRAW and EV_DRAW_FRAME to a window not shown, for EV_KEY to a window
// neither shown nor holding the keyboard grab, and for the button events
// to a window neither shown nor holding the mouse grab.
EventResult SendEvent(TextWindow* window, int event, EventArg a = 0, EventArg b = 0);
// False when the post ring was full: the event is dropped.
bool PostEvent(TextWindow* window, int event, EventArg a = 0, EventArg b = 0);
// 0 when an EV_END_MODAL was delivered in this pass, else 1.
int DispatchEvents();

// Key events carry the key code widened with sign; this is the code again.
inline std::uint16_t KeyCodeOf(EventArg a) { return static_cast<std::uint16_t>(a); }

// The window under a screen point: the topmost shown window that contains
// it, or the topmost of its shown children that does; null for none.
TextWindow* HitTestAt(int column, int row);

struct GrabState {
  TextWindow* holder;
  bool exclusive;
};
GrabState MouseGrab();
GrabState KeyboardGrab();

// A left press is held from its EV_LBUTTON_DOWN (or EV_LBUTTON_DBLCLK)
// to its EV_LBUTTON_UP.  Terminals lose releases, so a key or the right
// button ends a held press as well: the mouse target at the pointer is
// sent the EV_LBUTTON_UP the release would have brought, and then the key
// or the right button is delivered.  Escape instead cancels the press: the
// canceller set for it is called and the Escape is used up; a press
// without one (a held scroll arrow, a pull-down opened by the press) is
// given up and the Escape delivered as any key.  Either way the repeats
// and the late release of a press that ended so are dropped.
//
// EV_WAIT_MOUSE_UP waits the same way: until the release, a key or the
// right button; the key stays queued unless it is Escape.
//
// What undoes the drag or the outline the held press began; forgotten
// when the press ends.  Null for none.
void SetPressCanceller(void (*cancel)());
// The last EV_WAIT_MOUSE_UP ended with Escape: the press it waited on is
// cancelled.
bool MouseWaitCancelled();

// Without waiting, the oldest key not yet delivered: one in the input ring,
// else one the input source has (WaitingKey).  With `take` it is taken
// out; the rest of the input stays for the dispatcher.  For the long
// operations that look for a key between their steps.
bool PeekKey(std::uint16_t& key, std::uint8_t& shift, bool take);

// Queues an event as the input poll does; dropped when the ring is full.
// Answers false then.  `continuing` marks an EV_LBUTTON_DOWN that comes
// from a button held since an earlier press, not from a new push.
bool QueueInputEvent(int event, std::int16_t a, std::int16_t b, bool continuing = false);
// Drops every queued event and both grabs, every timer and every watch.
void ResetEventQueues();
// A window about to be freed: posted events for it lose their window
// (EV_END_MODAL is kept, every other one dropped), it leaves the grab
// chains and its timers and watches end, so nothing refers to it
// afterwards.
void ForgetWindowEvents(TextWindow* window);

}  // namespace zt
