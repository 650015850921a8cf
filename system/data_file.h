// Where the program's data files live.
#pragma once

#include "support/char_buf.h"

namespace zt::sys {

// The per-user directory, $XDG_CONFIG_HOME/zt or ~/.config/zt, into `out`.
// With `create`, it is made (mode 0700) when missing.  False when no such
// directory can be named or made.
bool userDataDirectory(CharBuf& out, bool create);

// Finds the data file `name` (a bare file name) to read: in the current
// directory, then the per-user directory, then each directory of PATH; the
// full name of the first found goes into `out`.  A file found nowhere
// leaves in `out` where it is to be made (dataFileTarget).  Answers true
// when found.
bool locateDataFile(const char* name, CharBuf& out);

// Where the data file `name` is written: the current directory when it is
// there, otherwise the per-user directory (created when missing) or, when
// there is none, the current directory.  A file found along PATH is read
// but never written there: those directories hold programs, often shared
// by every user of the machine.
void dataFileTarget(const char* name, CharBuf& out);

}  // namespace zt::sys
