// The push button (CLASS_BUTTON), the static text (CLASS_STATIC) and the
// check box (CLASS_CHECK_BOX), derived from the text box.  Each takes its
// label, identifier, value and flags from its DialogItem; a letter marked
// by "&" in a label is the control's hot letter, shown in the class's
// hot-letter colour with the "&" left out.
//
// A push button is pressed by Enter or a click: it shows itself moved into
// its shadow until the mouse button is up, then posts EV_COMMAND with its
// identifier to its parent when its value is 1 and rings the bell
// otherwise.  A check box shows "[X] " or "[ ] " before its label; Space
// or a click toggles it and posts EV_COMMAND.
#pragma once

#include "textwin/windows/text_window.h"

namespace zt {

EventResult ButtonProcedure(TextWindow* window, int event, EventArg a, EventArg b);
EventResult StaticProcedure(TextWindow* window, int event, EventArg a, EventArg b);
EventResult CheckBoxProcedure(TextWindow* window, int event, EventArg a, EventArg b);

// Draws the pressed look, waits for the mouse button to be released,
// redraws the button and sends or beeps as a press does.
void PressButton(TextWindow* button);

}  // namespace zt
