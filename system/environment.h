// Environment variables and the current directory.
#pragma once

#include "support/char_buf.h"

namespace zt::sys {

// The variable's value, or null when it is not set.
const char* environmentValue(const char* name);

// Writes the current directory into `out` (grown as needed); false when
// it cannot be read.
bool currentDirectory(CharBuf& out);
bool changeDirectory(const char* directory);

}  // namespace zt::sys
