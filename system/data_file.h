// Where the program's data files live.
#pragma once

#include "support/char_buf.h"

namespace zt::sys {

// The per-user directory, $XDG_CONFIG_HOME/zt or ~/.config/zt, into `out`.
// With `create`, it is made (mode 0700) when missing.  False when no such
// directory can be named or made.
bool userDataDirectory(CharBuf& out, bool create);

// Finds the data file `name` (a bare file name) in the current directory,
// then the per-user directory, then each directory of PATH, and writes the
// full name of the first found into `out`.  A file found nowhere is to be
// made in the per-user directory (which is created when missing) or, when
// there is none, in the current directory.  Answers true when found.
bool locateDataFile(const char* name, CharBuf& out);

}  // namespace zt::sys
