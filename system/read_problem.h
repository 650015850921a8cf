// Why a file cannot be read, in the words a user is told.
#pragma once

#include "support/char_buf.h"

namespace zt::sys {

// False when `name` is a regular file that opens for reading.  Otherwise
// true, with a few lower-case words in `reason`: what the file is when it
// is no regular file ("is a directory", "is a FIFO", "is a device", "is a
// socket"), else the system's own words for why it cannot be opened ("no
// such file or directory", "permission denied").  Only a regular file is
// opened, and the open waits for nothing.
bool readProblem(const char* name, CharBuf& reason);

// True when `name` exists and is no regular file, with what it is in
// `reason` as readProblem words it.
bool otherKindOfFile(const char* name, CharBuf& reason);

// The system's words for `error`, lower-case, to follow a colon.
void systemReason(int error, CharBuf& reason);

}  // namespace zt::sys
