// The text-mode window system under the terminal program: started on the
// terminal with the colour scheme read and every control and menu class
// installed, then, at the end, the scheme written back and the system's
// quit event, which puts the screen and the start directory back and ends
// the program with status 0.
#pragma once

namespace zt {

// Takes over the terminal; fatal when standard input and output are not
// one.  Reports from then on show in message boxes.
void StartTextMode();

// One dispatcher pass: what start-up posted is delivered and drawn, and
// any keys already typed.  False when that pass ended the frame (an exit
// confirmed at once): there is no loop to run then.
bool DispatchPending();
// One dispatcher pass after another until the frame's end.
void RunTextModeLoop();

[[noreturn]] void EndTextMode();

}  // namespace zt
