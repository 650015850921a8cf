/*
 * Walks one directory with readdir and stops at the entries that pass both a name pattern and an
 * attribute filter. The constructor opens the directory, and a call of next() then loads the name,
 * attributes and size that the accessors return. Failures go through noteDirectoryError, which
 * keeps the device errors in one flag shared by all searches until takeDirectoryError clears it.
 */
#include "system/directory_search.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zt::sys {
namespace {

bool directoryErrorSeen = false;

DIR* openDirectory(const char* directory) {
  int handle = ::open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) {
    // errno is noted at once, before another call can change it.
    noteDirectoryError(errno);
    return nullptr;
  }
  // On success the stream owns the handle and closedir closes it; on failure it still belongs to
  // this function.
  DIR* dir = ::fdopendir(handle);
  if (!dir) {
    noteDirectoryError(errno);
    ::close(handle);
  }
  return dir;
}

bool isDotEntry(const char* name) {
  return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

}  // namespace

// dirHandle_ is borrowed from dir_ and must not be closed by itself. It relies on dir_ being
// declared, and so initialised, first.
DirectorySearch::DirectorySearch(const char* directory, const char* pattern, unsigned attributes)
    : dir_(openDirectory(directory)),
      dirHandle_(dir_ ? ::dirfd(static_cast<DIR*>(dir_)) : -1),
      pattern_(pattern),
      wanted_(attributes),
      name_{},
      attributes_(0),
      size_(0) {}

DirectorySearch::~DirectorySearch() {
  if (dir_) ::closedir(static_cast<DIR*>(dir_));
}

bool DirectorySearch::next() {
  if (!dir_) return false;
  for (;;) {
    // readdir returns null both at the end and on an error; with errno cleared first, a plain end
    // passes 0, which is not noted.
    errno = 0;
    dirent* entry = ::readdir(static_cast<DIR*>(dir_));
    if (!entry) {
      noteDirectoryError(errno);
      return false;
    }
    // With no flags, "*" matches a leading dot too, so hiding such names is left to the attribute
    // filter below.
    if (::fnmatch(pattern_, entry->d_name, 0) != 0) continue;
    struct stat info;
    // Links are followed, so a link to a directory counts as a directory.
    if (::fstatat(dirHandle_, entry->d_name, &info, 0) != 0) {
      noteDirectoryError(errno);
      // A link to nothing is still listed, as the file it names.
      if (::fstatat(dirHandle_, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    }
    unsigned attributes = 0;
    if (entry->d_name[0] == '.' && !isDotEntry(entry->d_name)) attributes |= kAttrHidden;
    if (S_ISDIR(info.st_mode)) attributes |= kAttrDirectory;
    if ((info.st_mode & 0222) == 0) attributes |= kAttrReadOnly;
    // Read-only does not exclude an entry. For .git the attributes are 0x12; with 0x10 wanted,
    // 0x02 remains and the entry is skipped.
    if ((attributes & (kAttrHidden | kAttrDirectory)) & ~wanted_) continue;
    std::snprintf(name_, sizeof name_, "%s", entry->d_name);
    attributes_ = attributes;
    size_ = info.st_size;
    return true;
  }
}

void noteDirectoryError(int error) {
  switch (error) {
    case EIO:
    case ENXIO:
    case ENODEV:
    case ESTALE:
    case ETIMEDOUT:
    case ENOTCONN:
    case EHOSTDOWN:
      directoryErrorSeen = true;
      break;
    default:
      break;
  }
}

bool takeDirectoryError() {
  bool seen = directoryErrorSeen;
  directoryErrorSeen = false;
  return seen;
}

}  // namespace zt::sys
