// The text-mode window system under the terminal program: started on the
// terminal with the colour scheme read and every control and menu class
// installed, then, at the end, the scheme written back and the system's
// quit event, which puts the screen and the start directory back and ends
// the program with status 0.
#pragma once

namespace zt {

class ProgramSession;

// Takes over the terminal; fatal when standard input and output are not
// one.  Reports from then on show in message boxes.
void StartTextMode();

// One dispatcher pass: what start-up posted is delivered and drawn, and
// any keys already typed.  False when that pass ended the frame (an exit
// confirmed at once): there is no loop to run then.
bool DispatchPending();
// One dispatcher pass after another until the frame's end.
void RunTextModeLoop();

// From now on SIGHUP and SIGTERM, and a terminal that goes away, end the
// program as Exit does but without asking, wherever it is: `session` (null:
// none) saves the places of the views, the directory and the settings, the
// colour scheme is written, the terminal put back, and the program ends by
// the signal (status 129 or 143).
void EndSessionOnSignal(ProgramSession* session);

[[noreturn]] void EndTextMode();

}  // namespace zt
