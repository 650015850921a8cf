// The input poll and the mouse services.  The poll turns what the input
// source delivered (keys, mouse reports) into the events of the input ring
// with the button timing of the PC mouse: 18.2 ticks per second, a double
// click when the button goes down on the cell of the last press within 5
// ticks of a release, an auto-repeated press every 4 ticks while held.
#pragma once

#include "textwin/input/input_event.h"
#include "textwin/windows/text_window.h"

namespace zt {

// How long a poll sleeps on the input source at most while a button is
// held: the repeat timing needs a poll every tick.  Otherwise nothing is
// timed between events (a double click is judged from the times of the
// press and the release), so an idle poll sleeps until input comes.
inline constexpr int kHeldButtonWaitMs = 50;

// Null: no input at all.  Answers the source before.
InputSource* SetInputSource(InputSource* source);

// One poll.  With `mayWait` and nothing waiting, it first sleeps on the
// source until input comes, a watched descriptor is ready or a timer is
// due (wake_requests.h), or, with a button held, the wait runs out; the
// source bounds its own wait for what it must time, such as the rest of
// an escape sequence, and wakes it for a resize.  Then it posts the
// events of the timers due and the descriptors ready.  At most one key
// and one button change are taken per poll; the rest waits for the next
// polls.
// Every key is kept, repeats of a held key included.  A held key stops with
// its release because a key is handled faster than the keyboard repeats it:
// the source repaints only changed cells, and only once what it has read is
// used up, so a burst of keys costs one repaint.
void PollInput(bool mayWait);
// Something is waiting that the next poll will queue.
bool InputWaiting();
// Without waiting: reads what the source has and answers the oldest key
// read and not yet queued, taking it with `take`; false when there is
// none.  The mouse input read meanwhile is kept for the next poll, which
// queues where the pointer is then and the button changes it takes up.
bool WaitingKey(InputEvent& key, bool take);
// The EV_LBUTTON_DOWN the last poll queued is the auto-repeat of a press
// still held on its cell (one that came as a double click too), not a new
// press.  The answer stands until the next poll: for the press as it is
// delivered and for whatever it is handed on to.
bool MousePressIsRepeat();

// The mouse services, in screen cells.  The pointer is the terminal's own,
// so there is nothing to show or hide; setting its position moves the cell
// the poll reports.
void SetMouseRange(const TextRect& range);
void SetMousePosition(int column, int row);
// Silent polls after which a wait for the buttons' release gives up, so a
// lost release report cannot hang the program.
inline constexpr int kMouseUpPatience = 100;

// Back to the start-up state: no buttons, pointer and last press unknown
// (-1, -1), nothing waiting, the range the whole screen.
void ResetInputPoll();

}  // namespace zt
