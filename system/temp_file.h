// Uniquely named new files.
#pragma once

namespace zt::sys {

// `pattern` is a full name ending in "XXXXXX"; the X's are replaced in
// place and the file is created with mode 0600 (mkstemp).  Answers its
// handle, opened for reading and writing and close-on-exec, or -1.
int makeTempFile(char* pattern);

}  // namespace zt::sys
