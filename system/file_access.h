// The file calls of the operating system, as the rest of the program uses
// them: every handle is opened close-on-exec, interrupted calls are
// retried, offsets and sizes are 64-bit.  A handle is -1 when there is none.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zt::sys {

enum class Access { Read, Write, ReadWrite };

// An existing file; -1 when it cannot be opened (errno is kept).
int openFile(const char* name, Access access);
// A new, empty file for reading and writing (an existing one is truncated).
int createFile(const char* name);
// Reading and writing; made empty when it does not exist.  None of the
// three opens waits for the other end of a FIFO.
int openOrCreateFile(const char* name);
void closeFile(int handle);

// Bytes read (0 at the end of the file) or -1 on failure.
std::int64_t readFile(int handle, void* destination, std::size_t n);
std::int64_t readFileAt(int handle, void* destination, std::size_t n, std::int64_t offset);
// Writes all n bytes: answers n, or -1 when the system refused some.
std::int64_t writeFile(int handle, const void* source, std::size_t n);
std::int64_t writeFileAt(int handle, const void* source, std::size_t n, std::int64_t offset);
// `whence` is SEEK_SET, SEEK_CUR or SEEK_END; answers the new position or -1.
std::int64_t seekFile(int handle, std::int64_t offset, int whence);
// Size of an open file or of a named one; -1 when unknown.
std::int64_t handleSize(int handle);
// Takes space on the disk for `length` bytes from `offset` on, without
// changing the file's size, so that writes there need no allocation of
// their own; false when the file system cannot or will not.
bool reserveFileSpace(int handle, std::int64_t offset, std::int64_t length);
std::int64_t fileSize(const char* name);

// Which file a handle or a name leads to, and its size and last change:
// two equal versions are the same file, unchanged in between as far as the
// system tells.
struct FileVersion {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = -1;
  std::int64_t changedNs = 0;
  bool operator==(const FileVersion&) const = default;
};
// False (the version left alone) when the system cannot tell.
bool versionOf(int handle, FileVersion& version);
bool versionOf(const char* name, FileVersion& version);

// A second handle for reading the file an open handle leads to, with a
// position of its own (a duplicate would share the position); it serves
// an unlinked file too.  -1 when the system cannot open it.
int reopenForReading(int handle);

// What a name or a handle leads to; only a handle tells a terminal from
// another device.
enum class FileKind { kMissing, kRegular, kDirectory, kFifo, kDevice, kTerminal, kSocket, kOther };
FileKind kindOf(const char* name);
FileKind kindOf(int handle);

// Asks for a buffer of `bytes` in the pipe or FIFO `handle` reads, so that
// a fast writer and its reader take turns less often; false when the
// handle is no pipe or the system keeps the size it has.
bool widenPipe(int handle, int bytes);

// Any kind of entry (file, directory, device) under that name.
bool fileExists(const char* name);
bool isRegularFile(const char* name);
bool isDirectory(const char* name);
bool isRegularHandle(int handle);
bool deleteFile(const char* name);
bool renameFile(const char* from, const char* to);

}  // namespace zt::sys
