// Moving and sizing a window with an outline.  While a move or a size is
// tracked, a single-line box (the tracker, drawn in the CLASS_TRACKER
// colours) follows the mouse or the arrow keys over the screen; the window
// itself stays where it is until the button is released or Enter is
// pressed, when it is sent EV_MOVE or EV_SIZE.  Escape ends the tracking
// with nothing changed.  Tracking holds the mouse grab exclusively, and for
// a move or size begun from the keyboard the keyboard grab too.  A mouse
// drag is the held press's: a key or the right button that comes before
// the release ends it as the release does, Escape as Escape does.
#pragma once

#include <cstdint>

#include "textwin/windows/text_window.h"

namespace zt {

// A window is never sized smaller than this.
inline constexpr int kMinimumTrackWidth = 11;
inline constexpr int kMinimumTrackHeight = 4;

// A drag of the title row that began at window column `grabColumn`.
void BeginMouseMove(TextWindow* window, int grabColumn);
// A drag of the bottom-right corner.
void BeginMouseSize(TextWindow* window);
// The Move and Size commands: the pointer goes to the top-left or the
// bottom-right corner and the arrow keys move it.
void BeginKeyboardMove(TextWindow* window);
void BeginKeyboardSize(TextWindow* window);

bool IsTracking();
// The outline's rectangle; only meaningful while tracking.
TextRect TrackerRect();

// The pointer is at the screen cell: the outline follows it, kept on the
// screen (or in the parent's client area) and, when sizing, at least
// kMinimumTrackWidth x kMinimumTrackHeight.
void TrackMouse(int column, int row);
// Posts EV_MOVE (the outline's top-left) or EV_SIZE (its bottom-right) to
// the tracked window when `apply`, then gives back the grabs and the
// screen under the outline.
void EndTracking(bool apply);
// Escape, Enter and the arrow keys while tracking; other keys are ignored.
void TrackKey(std::uint16_t key);

}  // namespace zt
