/*
 * Thin wrappers over the POSIX and Linux file calls, working on plain int descriptors and keeping
 * no state between calls. Opens by name go through openNonBlocking and openWith, so close-on-exec
 * and the retry after EINTR are settled in one place. Questions about a file fill a struct stat
 * from a name or a handle, and kindFrom and versionFrom translate it, which keeps the answers for
 * both comparable.
 */
#include "system/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace zt::sys {
namespace {

int openWith(const char* name, int flags) {
  int handle;
  do {
    // The mode counts only when `flags` holds O_CREAT, and the umask then takes bits away: 0666
    // under umask 022 gives 0644.
    handle = ::open(name, flags | O_CLOEXEC, 0666);
  } while (handle < 0 && errno == EINTR);
  return handle;
}

int accessFlags(Access access) {
  switch (access) {
    case Access::Read:
      return O_RDONLY;
    case Access::Write:
      return O_WRONLY;
    case Access::ReadWrite:
      return O_RDWR;
  }
  return O_RDONLY;
}

// A FIFO or a device without a writer would otherwise block the open
// itself; the flag is dropped again once the file is open.
int openNonBlocking(const char* name, int flags) {
  // With O_NONBLOCK a write-only open of a FIFO that has no reader fails with ENXIO instead of
  // waiting.
  int handle = openWith(name, flags | O_NONBLOCK);
  if (handle >= 0) ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK);
  return handle;
}

// Follows symbolic links, so the answer is about the target and a dangling link counts as missing.
bool statName(const char* name, struct stat& info) { return ::stat(name, &info) == 0; }

FileVersion versionFrom(const struct stat& info) {
  FileVersion version;
  version.device = static_cast<std::uint64_t>(info.st_dev);
  version.inode = static_cast<std::uint64_t>(info.st_ino);
  version.size = info.st_size;
  // Folds the modification time into one count: 2 s and 5 ns give 2000000005. The cast comes
  // before the product so that it is computed in 64 bits.
  version.changedNs =
      static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  return version;
}

// Cannot answer kTerminal or kMissing from the mode bits alone; the kindOf functions add those.
FileKind kindFrom(const struct stat& info) {
  if (S_ISREG(info.st_mode)) return FileKind::kRegular;
  if (S_ISDIR(info.st_mode)) return FileKind::kDirectory;
  if (S_ISFIFO(info.st_mode)) return FileKind::kFifo;
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return FileKind::kDevice;
  if (S_ISSOCK(info.st_mode)) return FileKind::kSocket;
  return FileKind::kOther;
}

}  // namespace

int openFile(const char* name, Access access) { return openNonBlocking(name, accessFlags(access)); }

int createFile(const char* name) { return openNonBlocking(name, O_RDWR | O_CREAT | O_TRUNC); }

int openOrCreateFile(const char* name) { return openNonBlocking(name, O_RDWR | O_CREAT); }

void closeFile(int handle) {
  // Accepts the -1 of a failed open. The close is not repeated after EINTR: Linux has released the
  // descriptor by then, and a second close could hit a handle opened meanwhile.
  if (handle >= 0) ::close(handle);
}

// May answer fewer than n bytes, since only an interrupted call is repeated, not a short one.
std::int64_t readFile(int handle, void* destination, std::size_t n) {
  ssize_t got;
  do {
    got = ::read(handle, destination, n);
  } while (got < 0 && errno == EINTR);
  return got;
}

std::int64_t readFileAt(int handle, void* destination, std::size_t n, std::int64_t offset) {
  ssize_t got;
  do {
    got = ::pread(handle, destination, n, offset);
  } while (got < 0 && errno == EINTR);
  return got;
}

// One write may take only part of the data, so the loop resumes behind it: with n = 10 and 4 bytes
// taken, the next call offers 6 bytes from `from + 4`. After -1 some bytes may already be in the
// file.
std::int64_t writeFile(int handle, const void* source, std::size_t n) {
  const char* from = static_cast<const char*>(source);
  std::size_t done = 0;
  while (done < n) {
    ssize_t put = ::write(handle, from + done, n - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return -1;
    done += static_cast<std::size_t>(put);
  }
  return static_cast<std::int64_t>(n);
}

std::int64_t writeFileAt(int handle, const void* source, std::size_t n, std::int64_t offset) {
  const char* from = static_cast<const char*>(source);
  std::size_t done = 0;
  while (done < n) {
    // Offset and source advance together by `done`; the handle's own position plays no part.
    ssize_t put = ::pwrite(handle, from + done, n - done, offset + static_cast<std::int64_t>(done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return -1;
    done += static_cast<std::size_t>(put);
  }
  return static_cast<std::int64_t>(n);
}

std::int64_t seekFile(int handle, std::int64_t offset, int whence) {
  return ::lseek(handle, offset, whence);
}

std::int64_t handleSize(int handle) {
  struct stat info;
  if (::fstat(handle, &info) != 0) return -1;
  if (S_ISREG(info.st_mode)) return info.st_size;
  // Block devices report no size through fstat.
  off_t here = ::lseek(handle, 0, SEEK_CUR);
  // Pipes, FIFOs and sockets cannot seek, so their size is unknown.
  if (here < 0) return -1;
  // Measures by moving to the end and back, so anything sharing this position sees it move for a
  // moment.
  off_t end = ::lseek(handle, 0, SEEK_END);
  ::lseek(handle, here, SEEK_SET);
  return end;
}

std::int64_t fileSize(const char* name) {
  struct stat info;
  return statName(name, info) ? info.st_size : -1;
}

int reopenForReading(int handle) {
  if (handle < 0) return -1;
  char link[32];
  // Handle 7 gives "/proc/self/fd/7", a link to the open file itself and not to its former name.
  // The 14 fixed characters, at most 10 digits and the NUL fit the buffer.
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", handle);
  return openWith(link, O_RDONLY);
}

FileKind kindOf(const char* name) {
  struct stat info;
  return statName(name, info) ? kindFrom(info) : FileKind::kMissing;
}

FileKind kindOf(int handle) {
  struct stat info;
  if (handle < 0 || ::fstat(handle, &info) != 0) return FileKind::kMissing;
  FileKind kind = kindFrom(info);
  // S_ISCHR holds for terminals too, so only isatty can tell them from other devices.
  return kind == FileKind::kDevice && ::isatty(handle) ? FileKind::kTerminal : kind;
}

bool reserveFileSpace(int handle, std::int64_t offset, std::int64_t length) {
  return ::fallocate(handle, FALLOC_FL_KEEP_SIZE, offset, length) == 0;
}

bool widenPipe(int handle, int bytes) {
  struct stat info;
  if (handle < 0 || ::fstat(handle, &info) != 0 || !S_ISFIFO(info.st_mode)) return false;
  // The kernel answers the size it really set, which it may round up (5000 can become 8192), hence
  // >= and not equality; a refusal gives -1.
  return ::fcntl(handle, F_SETPIPE_SZ, bytes) >= bytes;
}

bool fileExists(const char* name) {
  struct stat info;
  // Looks at the entry itself, not through a link: a dangling symbolic link exists here, while
  // kindOf calls it kMissing.
  return ::lstat(name, &info) == 0;
}

bool isRegularFile(const char* name) {
  struct stat info;
  return statName(name, info) && S_ISREG(info.st_mode);
}

bool isDirectory(const char* name) {
  struct stat info;
  return statName(name, info) && S_ISDIR(info.st_mode);
}

bool versionOf(int handle, FileVersion& version) {
  struct stat info;
  if (::fstat(handle, &info) != 0) return false;
  version = versionFrom(info);
  return true;
}

bool versionOf(const char* name, FileVersion& version) {
  struct stat info;
  if (!statName(name, info)) return false;
  version = versionFrom(info);
  return true;
}

bool isRegularHandle(int handle) {
  struct stat info;
  return ::fstat(handle, &info) == 0 && S_ISREG(info.st_mode);
}

// Removes the name only; handles already open keep the file usable. Directories are refused.
bool deleteFile(const char* name) { return ::unlink(name) == 0; }

// Replaces an existing file at `to` in one step; fails when the two names lie on different file
// systems.
bool renameFile(const char* from, const char* to) { return ::rename(from, to) == 0; }

}  // namespace zt::sys
