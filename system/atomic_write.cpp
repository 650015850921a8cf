/*
 * Replaces a file by writing a temporary one beside it and renaming that over the target. The
 * calls go begin, write as often as needed, then commit. A failure sets failed_, which stays set
 * and makes commit refuse. handle_ and a non-empty temp_ tell what is still to be cleaned up, and
 * discard does that for the destructor and for a failed commit.
 */
#include "system/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "memory/heap/segment_heap.h"
#include "support/error_report.h"
#include "system/file_access.h"
#include "system/path_name.h"
#include "system/temp_file.h"

namespace zt::sys {
namespace {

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

// Makes the rename itself survive a crash; a failure here loses nothing.
void syncDirectoryOf(const char* name) {
  CharBuf directory(1);
  if (!directoryOf(name, directory)) return;
  // The new name is recorded in the directory, not in the file, so the directory needs its own
  // fsync.
  int handle = ::open(directory.data(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return;
  ::fsync(handle);
  ::close(handle);
}

}  // namespace

AtomicWrite::AtomicWrite(const char* target) : target_(1), temp_(1), handle_(-1), failed_(false) {
  target_.data()[0] = '\0';
  temp_.data()[0] = '\0';
  // Nothing is shown here; begin sees failed_ and reports it.
  if (!copyText(target_, target)) failed_ = true;
}

AtomicWrite::~AtomicWrite() { discard(); }

bool AtomicWrite::begin() {
  const char* name = target_.data();
  if (!failed_) {
    // ".name.XXXXXX" beside the target.
    const char* base = baseName(name);
    std::size_t directoryLength = static_cast<std::size_t>(base - name);
    std::size_t baseLength = std::strlen(base);
    // The directory with its slash, a dot, the base name, seven for ".XXXXXX" and the NUL: "/a/b"
    // needs 3 + 1 + 1 + 7 + 1 = 13.
    std::size_t total = directoryLength + 1 + baseLength + 7 + 1;
    if (total <= theHeap().largestRequest()) {
      temp_.resize(static_cast<std::uint16_t>(total));
      char* t = temp_.data();
      std::memcpy(t, name, directoryLength);
      t[directoryLength] = '.';
      std::memcpy(t + directoryLength + 1, base, baseLength);
      std::memcpy(t + directoryLength + 1 + baseLength, ".XXXXXX", 8);
      handle_ = makeTempFile(t);
      // No file was made, so discard must find no name to delete.
      if (handle_ < 0) t[0] = '\0';
    }
  }
  if (handle_ < 0) {
    failed_ = true;
    warning("Can't open %s.", baseName(name));
    return false;
  }
  ::fchmod(handle_, modeFor(name));
  return true;
}

void AtomicWrite::write(const void* source, std::size_t n) {
  if (handle_ < 0 || failed_) {
    failed_ = true;
    return;
  }
  if (writeFile(handle_, source, n) < 0) failed_ = true;
}

bool AtomicWrite::commit() {
  // A failed begin has been reported already.
  if (handle_ < 0 && !temp_.data()[0]) return false;
  // The data is synced before the rename, so that after a crash the target's name can't lead to
  // incomplete content.
  bool written = handle_ >= 0 && !failed_ && ::fsync(handle_) == 0;
  if (written) {
    written = ::close(handle_) == 0;
    // Cleared even when close failed, so that discard doesn't close the handle a second time.
    handle_ = -1;
  }
  if (written && renameFile(temp_.data(), target_.data())) {
    // The temporary name is gone now; clearing it keeps the destructor from deleting by it.
    temp_.data()[0] = '\0';
    syncDirectoryOf(target_.data());
    return true;
  }
  discard();
  warning("Can't open %s.", baseName(target_.data()));
  return false;
}

// May run repeatedly: each resource is marked as released once it is handled.
void AtomicWrite::discard() {
  if (handle_ >= 0) {
    closeFile(handle_);
    handle_ = -1;
  }
  if (temp_.data()[0]) {
    deleteFile(temp_.data());
    temp_.data()[0] = '\0';
  }
  failed_ = true;
}

}  // namespace zt::sys
