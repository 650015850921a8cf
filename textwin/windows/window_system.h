// Start-up and shutdown of the text-mode window system, and what happens
// when the terminal changes size.  The screen back end is installed
// (installScreen) and the colour scheme loaded before the start.
#pragma once

#include "textwin/input/input_event.h"

namespace zt {

// Saves the current directory, switches blinking off (bright
// backgrounds), resets the mouse with the whole screen as its range,
// pushes the cursor state and hides the cursor, and clears the poll state,
// both grabs and both rings.  `input` is what the poll reads.
void StartWindowSystem(InputSource* input);

// The work of EV_QUIT short of ending the program: back to the saved
// directory; any window still there freed; the screen cleared, blinking on
// again, the cursor state popped and the cursor shown.
void ShutdownWindowSystem();
// The system action of EV_QUIT: the shutdown, then the end of the program
// with status 0.  The terminal back end restores the terminal at exit.
[[noreturn]] void QuitWindowSystem();

// The screen has a new size and its content is lost: the frame and every
// maximized window take the new size, the frame's document windows that
// filled its width follow its client area, dialogs stay on the screen
// where they fit, the mouse range becomes the whole screen, and every
// shown window is drawn and painted anew.  The poll calls it when the
// input source reports a resize.
void ScreenSizeChanged();

}  // namespace zt
