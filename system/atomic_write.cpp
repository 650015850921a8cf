#include "system/atomic_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "memory/heap/segment_heap.h"
#include "support/error_report.h"
#include "system/file_access.h"
#include "system/path_name.h"
#include "system/read_problem.h"
#include "system/temp_file.h"

namespace zt::sys {
namespace {

// How long a writer waits for another one to finish with the directory
// before it goes ahead regardless: a save takes milliseconds, and a
// writer stopped in the middle of one must not hang every other.
constexpr int kLockTries = 200;
constexpr useconds_t kLockPause = 10000;

// The mode a plainly created file would get, or the old file's own.
mode_t modeFor(const char* target) {
  struct stat info;
  if (::stat(target, &info) == 0) return info.st_mode & 07777;
  // umask can be read only by setting it, so the old mask is put back at once. A mask of 022 gives
  // the mode 0644.
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The directory holding `name`, opened to be synced and locked; -1 when
// it cannot be opened.  `locked` tells whether the lock was taken: a file
// system without locks, or a writer that holds on too long, leaves the
// write unlocked.
int lockDirectoryOf(const char* name, bool& locked) {
  locked = false;
  CharBuf directory(1);
  if (!directoryOf(name, directory)) return -1;
  int handle = ::open(directory.data(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return -1;
  for (int tries = 0; tries < kLockTries; ++tries) {
    if (::flock(handle, LOCK_EX | LOCK_NB) == 0) {
      locked = true;
      break;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) break;
    ::usleep(kLockPause);
  }
  return handle;
}

// ".name.XXXXXX" as the temporary files of `base` are named.
bool isTemporaryOf(const char* entry, const char* base) {
  std::size_t baseLength = std::strlen(base);
  if (entry[0] != '.' || std::strncmp(entry + 1, base, baseLength) != 0) return false;
  const char* suffix = entry + 1 + baseLength;
  if (suffix[0] != '.' || std::strlen(suffix + 1) != 6) return false;
  for (const char* c = suffix + 1; *c; ++c) {
    if (!std::isalnum(static_cast<unsigned char>(*c))) return false;
  }
  return true;
}

// With the directory locked no other writer is between its temporary
// file's making and its rename, so a temporary file of this name is one a
// writer left when it died.
void removeLeftTemporaries(int directory, const char* base) {
  int listing = ::dup(directory);
  if (listing < 0) return;
  DIR* entries = ::fdopendir(listing);
  if (!entries) {
    ::close(listing);
    return;
  }
  while (dirent* entry = ::readdir(entries)) {
    if (isTemporaryOf(entry->d_name, base)) ::unlinkat(directory, entry->d_name, 0);
  }
  ::closedir(entries);
}

void unlockDirectory(int& handle) {
  if (handle < 0) return;
  ::close(handle);
  handle = -1;
}

}  // namespace

AtomicWrite::AtomicWrite(const char* target)
    : target_(1), path_(1), temp_(1), reason_(1), handle_(-1), directory_(-1), failed_(false) {
  target_.data()[0] = '\0';
  path_.data()[0] = '\0';
  temp_.data()[0] = '\0';
  reason_.data()[0] = '\0';
  if (!copyText(target_, target) || !copyText(path_, target)) fail(ENAMETOOLONG);
}

AtomicWrite::~AtomicWrite() { discard(); }

// The file to replace: the target itself, or where its link leads.  The
// link is resolved whole, so a relative link and links through links
// land where a reader of the target lands.
bool AtomicWrite::resolve() {
  struct stat info;
  if (::lstat(target_.data(), &info) != 0) {
    // A file to be made; a directory that is not there fails to take it.
    return true;
  }
  if (S_ISLNK(info.st_mode)) {
    char* real = ::realpath(target_.data(), nullptr);
    if (!real) {
      if (errno == ENOENT) {
        failed_ = true;
        copyText(reason_, "its link leads to no file");
      } else {
        fail(errno);
      }
      return false;
    }
    bool copied = copyText(path_, real);
    std::free(real);
    if (!copied) {
      fail(ENAMETOOLONG);
      return false;
    }
  }
  if (otherKindOfFile(path_.data(), reason_)) {
    failed_ = true;
    return false;
  }
  return true;
}

bool AtomicWrite::begin() {
  if (!failed_ && resolve()) {
    const char* name = path_.data();
    const char* base = baseName(name);
    bool locked = false;
    directory_ = lockDirectoryOf(name, locked);
    if (locked) removeLeftTemporaries(directory_, base);
    // ".name.XXXXXX" beside the file replaced.
    std::size_t directoryLength = static_cast<std::size_t>(base - name);
    std::size_t baseLength = std::strlen(base);
    std::size_t total = directoryLength + 1 + baseLength + 7 + 1;
    if (total <= theHeap().largestRequest()) {
      temp_.resize(static_cast<std::uint16_t>(total));
      char* t = temp_.data();
      std::memcpy(t, name, directoryLength);
      t[directoryLength] = '.';
      std::memcpy(t + directoryLength + 1, base, baseLength);
      std::memcpy(t + directoryLength + 1 + baseLength, ".XXXXXX", 8);
      handle_ = makeTempFile(t);
      if (handle_ < 0) {
        fail(errno);
        t[0] = '\0';
      }
    } else {
      fail(ENAMETOOLONG);
    }
  }
  if (handle_ < 0) {
    failed_ = true;
    unlockDirectory(directory_);
    report();
    return false;
  }
  ::fchmod(handle_, modeFor(path_.data()));
  return true;
}

void AtomicWrite::write(const void* source, std::size_t n) {
  if (handle_ < 0 || failed_) {
    failed_ = true;
    return;
  }
  if (writeFile(handle_, source, n) < 0) fail(errno);
}

bool AtomicWrite::commit() {
  // A failed begin has been reported already.
  if (handle_ < 0 && !temp_.data()[0]) return false;
  bool written = handle_ >= 0 && !failed_;
  if (written && ::fsync(handle_) != 0) {
    fail(errno);
    written = false;
  }
  if (written) {
    int closed = ::close(handle_);
    handle_ = -1;
    if (closed != 0) {
      fail(errno);
      written = false;
    }
  }
  if (written && !renameFile(temp_.data(), path_.data())) {
    fail(errno);
    written = false;
  }
  if (written) {
    temp_.data()[0] = '\0';
    // Makes the rename itself survive a crash; a failure here loses nothing.
    if (directory_ >= 0) ::fsync(directory_);
    unlockDirectory(directory_);
    return true;
  }
  discard();
  report();
  return false;
}

// The first failure's reason is the one told.
void AtomicWrite::fail(int error) {
  if (!reason_.data()[0]) systemReason(error, reason_);
  failed_ = true;
}

void AtomicWrite::report() {
  const char* name = baseName(target_.data());
  if (reason_.data()[0]) {
    warning("Can't open %s: %s.", name, reason_.data());
  } else {
    warning("Can't open %s.", name);
  }
}

void AtomicWrite::discard() {
  if (handle_ >= 0) {
    closeFile(handle_);
    handle_ = -1;
  }
  if (temp_.data()[0]) {
    deleteFile(temp_.data());
    temp_.data()[0] = '\0';
  }
  unlockDirectory(directory_);
  failed_ = true;
}

}  // namespace zt::sys
