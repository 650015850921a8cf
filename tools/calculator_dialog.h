// The calculator's modal dialog: its buttons, base label, tape and entry
// field, driving the calculator engine.  Each run starts afresh: base 10,
// integer mode, no pending operator, an empty tape.
#pragma once

#include "adapter/windows_interface.h"

namespace zt {

// Runs the calculator until "&Quit" or Esc.  Like every built dialog it is
// owned by the frame; `owner` is not used.
void RunCalculator(HWND owner);

}  // namespace zt
