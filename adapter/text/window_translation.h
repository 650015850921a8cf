// The window procedure of every window CreateWindow makes: it turns the
// native events into the application's window messages, then (unless the
// event is the application's alone) lets the window's class procedure act.
#pragma once

#include "adapter/windows_interface.h"
#include "textwin/windows/text_window.h"

namespace zt {

// Handed through the window's create parameter to its EV_CREATE.
struct WindowCreation {
  WNDPROC procedure;
  void* parameter;  // the application's, for WM_CREATE
};

EventResult WindowTranslationProcedure(TextWindow* window, int event, EventArg a, EventArg b);

// The application's procedure of an adapter window, called directly; 1
// (not handled) for a window without one.
LRESULT callWindowProcedure(TextWindow* window, UINT message, WPARAM wParam, LPARAM lParam);

// lParam of WM_HSCROLL / WM_VSCROLL SB_THUMBPOSITION: the thumb's track
// position as a percentage, in 16-bit signed arithmetic.  0 when the
// track is too short to divide by.
int thumbPercent(int thumb, int trackCells);

}  // namespace zt
