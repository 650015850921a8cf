// "&More windows...", the last item of a Window menu too long for its
// pull-down: every name of the window list, narrowed as the field is typed
// in to the names that hold its text (letters in either case), as many as
// a list box holds.  The one chosen comes forward as a Window item does.
#pragma once

#include "support/char_buf.h"

namespace zt {

class WindowMenu;

// Runs the dialog modally: true with the chosen name in `chosen` (an owned
// buffer, grown to fit), false when it was cancelled or left nothing to
// choose.
bool ChooseMoreWindows(const WindowMenu& list, CharBuf& chosen);

}  // namespace zt
