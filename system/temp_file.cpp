/*
 * Creates the file through mkostemp, trying again whenever a signal interrupts the call.
 */
#include "system/temp_file.h"

#include <fcntl.h>
#include <stdlib.h>

#include <cerrno>

namespace zt::sys {

int makeTempFile(char* pattern) {
  int handle;
  do {
    handle = ::mkostemp(pattern, O_CLOEXEC);
  } while (handle < 0 && errno == EINTR);
  return handle;
}

}  // namespace zt::sys
