// Focus and stacking: activation, raising a window with its family,
// choosing the next window by keyboard, the hit test, and the re-stacking
// of overlapping document windows that keeps the save-under copies right.
#pragma once

#include "support/sorted_collection.h"
#include "textwin/windows/text_window.h"

namespace zt {

// The base procedure's EV_ACTIVATE (a = 1 activate, 0 deactivate).
void ActivateWindowBase(TextWindow* window, bool activate);
// The base procedure's EV_HITTEST: 1 when the screen point is in the
// window's rectangle (border included, shadow not) cut to the client areas
// of its ancestors unless it has TS_POPUP.
int HitTestBase(const TextWindow* window, int column, int row);

// Brings the window, its ancestors below the frame and its descendants to
// the top of the stacking list; the window ends above its parent.
void RaiseWindow(TextWindow* window);
// When `window` is the active one: activates the next window above it in
// the stacking list (wrapping) with the same parent, or else the next one
// at all.
void ActivateNext(TextWindow* window);
// Activates the window just below `window` (the top one when it is the
// bottom), unless that is the window itself.  Menu bars are passed over:
// one takes the focus only when asked to, by F10 or a letter.
void ActivatePrevious(TextWindow* window);

// Windows ordered newest stamp first.
class WindowsNewestFirst : public SortedCollection {
 protected:
  int compare(const void* a, const void* b) const override;
};
// The shown document windows stamped later than `window` whose rectangles
// overlap its rectangle; the caller deletes the collection.
WindowsNewestFirst* CollectNewerOverlapping(const TextWindow* window);

// Hides every window from the top of the stack down, then shows again,
// from the bottom up, the windows that were shown, each asked to paint
// (EV_PAINT) before the next is drawn: after a change of colours every
// window is drawn anew.
void RedrawAll();
// The screen's content is lost (the terminal was resized): forgets every
// save-under copy and draws and paints every shown window anew, as
// RedrawAll does, on a cleared screen.
void RedrawLostScreen();

}  // namespace zt
