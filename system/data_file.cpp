/*
 * Turns a data file's name into an absolute one, for reading or for writing. A name with a slash
 * is taken as it is, while a bare name is tried against the candidate directories in order. The
 * lookup itself makes nothing, but when it finds no file it hands over to dataFileTarget, which
 * may make the per-user directory, so even a failed locateDataFile can change the disk.
 */
#include "system/data_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "system/environment.h"
#include "system/file_access.h"
#include "system/path_name.h"

namespace zt::sys {
namespace {

bool makeDirectory(const char* name) {
  // EEXIST alone is not enough, since a plain file may bear the name. A directory already there
  // keeps its mode.
  return ::mkdir(name, 0700) == 0 || (errno == EEXIST && isDirectory(name));
}

// `directory` + "/" + `name`, made absolute, into `out`.
bool join(const char* directory, std::size_t directoryLength, const char* name, CharBuf& out) {
  CharBuf joined(1);
  return joinName(directory, directoryLength, name, joined) && absoluteName(joined.data(), out);
}

bool foundIn(const char* directory, std::size_t directoryLength, const char* name, CharBuf& out) {
  return join(directory, directoryLength, name, out) && isRegularFile(out.data());
}

// Empty elements are skipped: "/a::/b" tries "/a" and then "/b". A trailing colon leaves an empty
// rest, which ends the loop.
bool foundAlongPath(const char* name, CharBuf& out) {
  const char* path = environmentValue("PATH");
  if (!path) return false;
  while (*path) {
    const char* end = std::strchr(path, ':');
    std::size_t length = end ? static_cast<std::size_t>(end - path) : std::strlen(path);
    if (length > 0 && foundIn(path, length, name, out)) return true;
    if (!end) break;
    path = end + 1;
  }
  return false;
}

}  // namespace

// A relative or empty XDG_CONFIG_HOME counts as unset, and HOME must be absolute too. Without
// `create` the answer is only a name; the directory need not exist.
bool userDataDirectory(CharBuf& out, bool create) {
  const char* config = environmentValue("XDG_CONFIG_HOME");
  CharBuf base(1);
  if (config && config[0] == '/') {
    if (!copyText(base, config)) return false;
  } else {
    const char* home = environmentValue("HOME");
    if (!home || home[0] != '/' || !join(home, std::strlen(home), ".config", base)) return false;
  }
  // mkdir makes one level at a time, so the base has to come before "zt" inside it.
  if (create && !makeDirectory(base.data())) return false;
  if (!join(base.data(), std::strlen(base.data()), "zt", out)) return false;
  return !create || makeDirectory(out.data());
}

bool locateDataFile(const char* name, CharBuf& out) {
  // With a slash no directory is searched, and `out` gets the absolute name even when no regular
  // file is there.
  if (std::strchr(name, '/')) return absoluteName(name, out) && isRegularFile(out.data());
  if (isRegularFile(name)) return absoluteName(name, out);
  CharBuf directory(1);
  if (userDataDirectory(directory, false) &&
      foundIn(directory.data(), std::strlen(directory.data()), name, out))
    return true;
  if (foundAlongPath(name, out)) return true;
  dataFileTarget(name, out);
  return false;
}

void dataFileTarget(const char* name, CharBuf& out) {
  if (!std::strchr(name, '/') && !isRegularFile(name)) {
    CharBuf directory(1);
    if (userDataDirectory(directory, true) &&
        join(directory.data(), std::strlen(directory.data()), name, out))
      return;
  }
  // Reached for a name with a slash, for a file in the current directory, and when no per-user
  // directory could be had.
  absoluteName(name, out);
}

}  // namespace zt::sys
