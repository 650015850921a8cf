// The control panel of the terminal program: the colours of every element
// of the text-mode colour scheme, the shadow setting and the screen lines,
// edited in two dialogs.  Colours change in the scheme in memory and show
// at once; the scheme file is written at the end of the program.
#pragma once

#include <cstdint>

namespace zt {

// Makes "Control &Panel" of the frame's system menu run the panel.
void InstallControlPanel();

// The panel, run modally; the frame must exist.
void RunControlPanel();

// The colour a field's text stands for: its leading decimal digits, after
// blanks.  No digits read as 0, and a number past 15, the last colour of a
// cell, as 15: a larger one would spill into the background bits.
std::uint8_t ColourNumberOf(const char* text);

}  // namespace zt
