// The demo's dialog with one control of every kind: an edit box, a check
// box, a list box, a directory list of the current directory with the
// directory above it, static texts and the Ok and Cancel buttons.
#pragma once

#include "textwin/windows/text_window.h"

namespace zt {

// Runs the dialog modally over `frame`; after Ok the frame's title shows
// what was entered and chosen.
void RunDemoDialog(TextWindow* frame);

}  // namespace zt
