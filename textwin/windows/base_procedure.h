// The procedure of CLASS_BASE, the root of every class: creation, showing
// with a save-under copy, hiding, closing with the descendants, drawing,
// activation, the hit test and the default key handling.  It answers 0 for
// what it handled and 1 for everything else.
#pragma once

#include "textwin/windows/text_window.h"

namespace zt {

EventResult BaseProcedure(TextWindow* window, int event, EventArg a, EventArg b);

}  // namespace zt
