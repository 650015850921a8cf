/*
 * Finds out why a file cannot be read by looking at its kind with stat first and then, for a
 * regular file, trying an open whose handle is closed at once. Failures of either call are worded
 * from errno.
 */
#include "system/read_problem.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "system/file_access.h"
#include "system/path_name.h"

namespace zt::sys {
namespace {

const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "is a directory";
  if (S_ISFIFO(mode)) return "is a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device";
  if (S_ISSOCK(mode)) return "is a socket";
  return "is not a regular file";
}

}  // namespace

// The system's message starts a sentence; here it follows a colon.
void systemReason(int error, CharBuf& reason) {
  copyText(reason, std::strerror(error));
  char* text = reason.data();
  // A capital in second place marks an abbreviation, which is kept; "No such file" becomes "no
  // such file".
  if (text[0] && !std::isupper(static_cast<unsigned char>(text[1])))
    text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
}

bool otherKindOfFile(const char* name, CharBuf& reason) {
  struct stat info {};
  // A name that stat fails on also answers false, with `reason` left untouched.
  if (::stat(name, &info) != 0 || S_ISREG(info.st_mode)) return false;
  copyText(reason, kindOf(info.st_mode));
  return true;
}

bool readProblem(const char* name, CharBuf& reason) {
  // The kind first: a device or a socket is not even opened.
  struct stat info {};
  if (::stat(name, &info) != 0) {
    systemReason(errno, reason);
    return true;
  }
  if (!S_ISREG(info.st_mode)) {
    copyText(reason, kindOf(info.st_mode));
    return true;
  }
  int handle = openFile(name, Access::Read);
  if (handle < 0) {
    systemReason(errno, reason);
    return true;
  }
  closeFile(handle);
  return false;
}

}  // namespace zt::sys
