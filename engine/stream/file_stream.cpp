/*
 * Opens, reads, writes and closes one named file, either straight through its system handle or
 * through a single 16 KB window in memory. open resets the stream's state and takes a handle from
 * openHandle; read and write then branch on buffered_. Buffered calls start at position_ and go
 * through moveWindow, which saves a changed window with writeBack before loading another, so
 * changes reach the file when the window moves, when a larger request bypasses it, or at close.
 * Unbuffered calls start at the system's own position. The line, character and word helpers are
 * built on read and write.
 */
#include "engine/stream/file_stream.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/stream/stream_copies.h"
#include "engine/stream/stream_copy.h"
#include "support/error_report.h"
#include "system/environment.h"
#include "system/file_access.h"
#include "system/path_name.h"

namespace zt {
namespace {

// The text alone decides: "Sub/" leaves nothing after its last slash, and "." and ".." can only
// name directories.
bool namesDirectory(const char* name) {
  const char* base = sys::baseName(name);
  return !*base || std::strcmp(base, ".") == 0 || std::strcmp(base, "..") == 0;
}

}  // namespace

FileStream::FileStream(const char* name)
    : name_(sys::newTextCopy(name)),
      buffered_(0),
      mode_(kRead),
      dirty_(0),
      bufferLength_(0),
      error_(0),
      bufferStart_(kNothingLoaded),
      position_(0),
      buffer_(nullptr),
      handle_(-1) {}

FileStream::FileStream(const CharBuf& name) : FileStream(name.data()) {}

FileStream::~FileStream() {
  close();
  delete name_;
}

int FileStream::openHandle(int mode) {
  const char* name = name_->data();
  int handle = -1;
  switch (mode) {
    case kRead:
      // copy_ stays set after a successful open, so that read can ask the copy for more when it
      // meets the end.
      copy_ = findStreamCopy(name);
      handle = copy_ ? copy_->openReader() : sys::openFile(name, sys::Access::Read);
      break;
    case kCreate:
      // Only a regular file is deleted: never a device or a directory.  One
      // that cannot be deleted (its directory is read-only) is emptied.
      if (sys::isRegularFile(name)) sys::deleteFile(name);
      // After a deletion the name is free and a new file is made; if the deletion failed, the name
      // is still a regular file and is opened to be emptied. An existing directory or device
      // passes neither test and leaves the handle at -1.
      if (!sys::fileExists(name) || sys::isRegularFile(name)) handle = sys::createFile(name);
      break;
    case kReadWrite:
      handle = sys::openOrCreateFile(name);
      break;
    case kAppend:
      handle = sys::openFile(name, sys::Access::Write);
      break;
    default:
      break;
  }
  // A directory, a device or a FIFO would be read forever or not at all.
  if (handle >= 0 && !sys::isRegularHandle(handle)) {
    sys::closeFile(handle);
    handle = -1;
  }
  return handle;
}

int FileStream::open(int mode, bool buffered) {
  // An open stream may be opened again: the old window is saved and freed before buffer_ and
  // handle_ are replaced.
  close();
  buffered_ = buffered ? 1 : 0;
  if (buffered) buffer_ = new CharBuf(kBufferSize);
  bufferStart_ = kNothingLoaded;
  bufferLength_ = 0;
  dirty_ = 0;
  error_ = 0;
  readFailed_ = false;
  position_ = 0;
  mode_ = static_cast<std::uint16_t>(mode);
  copy_ = nullptr;
  handle_ = openHandle(mode);
  if (handle_ < 0) {
    copy_ = nullptr;
    // close returns at once when handle_ is negative, so the window allocated above has to be
    // freed here.
    delete buffer_;
    buffer_ = nullptr;
    warning("Can't open %s.", sys::baseName(name_->data()));
    return 0;
  }
  if (mode == kAppend) position_ = sys::seekFile(handle_, 0, SEEK_END);
  return 1;
}

void FileStream::close() {
  if (handle_ < 0) return;
  // This needs both the window and the handle, so it comes before either is given up.
  if (buffered_) writeBack();
  delete buffer_;
  buffer_ = nullptr;
  sys::closeFile(handle_);
  handle_ = -1;
  copy_ = nullptr;
}

bool FileStream::writeBack() {
  if (!dirty_) return true;
  dirty_ = 0;
  return sys::writeFileAt(handle_, buffer_->data(), bufferLength_, bufferStart_) >= 0;
}

// Brings the n bytes at start into the window's range and moves position_ past them, even when the
// file holds fewer. Callers pass at most kBufferSize bytes, so a window loaded at start has room
// for them all.
bool FileStream::moveWindow(std::int64_t start, std::size_t n) {
  bool kept = true;
  // kNothingLoaded is tested first because adding kBufferSize to it would overflow. Reaching the
  // window's end also reloads: with a window at 0, 10 bytes at 16373 end at 16383 and stay, while
  // 10 bytes at 16374 end at 16384 and move the window to 16374.
  if (bufferStart_ == kNothingLoaded || start < bufferStart_ ||
      start + static_cast<std::int64_t>(n) >= bufferStart_ + kBufferSize) {
    kept = writeBack();
    std::int64_t got = sys::readFileAt(handle_, buffer_->data(), kBufferSize, start);
    // A failed load counts as an empty window rather than a negative length.
    bufferLength_ = static_cast<std::uint16_t>(std::max<std::int64_t>(got, 0));
    bufferStart_ = start;
  }
  position_ = start + static_cast<std::int64_t>(n);
  return kept;
}

std::size_t FileStream::read(void* destination, std::size_t n) {
  if (handle_ < 0) {
    error_ = 1;
    return 0;
  }
  if (buffered_) return readBuffered(destination, n);
  // A request for nothing finds nothing without having met the end.
  if (n == 0) return 0;
  std::int64_t got = sys::readFile(handle_, destination, n);
  // At the end of a copy, supply is given the offset this read would reach, 150 for 50 bytes at
  // 100; if it answers true, the read is tried once more.
  if (got == 0 && copy_ && copy_->supply(tell() + static_cast<std::int64_t>(n)))
    got = sys::readFile(handle_, destination, n);
  readFailed_ = got < 0;
  if (got < 1) {
    error_ = 1;
    return 0;
  }
  return static_cast<std::size_t>(got);
}

std::size_t FileStream::readAt(std::int64_t offset, void* destination, std::size_t n) {
  seek(offset, SEEK_SET);
  auto* to = static_cast<char*>(destination);
  std::size_t got = 0;
  while (got < n) {
    std::size_t r = read(to + got, n - got);
    if (r == 0) break;
    got += r;
  }
  return got;
}

std::size_t FileStream::readBuffered(void* destination, std::size_t n) {
  std::int64_t at = position_;
  if (n > kBufferSize) {
    // Larger than the window: straight from the file, after the window's
    // changes have reached it.  As with a window moved to its start, the
    // read never lies beyond the data held, so it never sets the flag.
    writeBack();
    bufferStart_ = kNothingLoaded;
    position_ = at + static_cast<std::int64_t>(n);
    std::int64_t got = sys::readFileAt(handle_, destination, n, at);
    return static_cast<std::size_t>(std::max<std::int64_t>(got, 0));
  }
  moveWindow(at, n);
  const char* from = buffer_->data() + (at - bufferStart_);
  // A full window needs no count of what is left, since moveWindow has made sure that at + n does
  // not pass its end.
  if (bufferLength_ == kBufferSize) {
    std::memcpy(destination, from, n);
    return n;
  }
  // This is negative only when a kept window ends before at: with 10 bytes held from 0, a read at
  // 50 gives -40 and sets the flag, while a read at 10 gives 0 and does not.
  std::int64_t available = bufferLength_ + bufferStart_ - at;
  if (available < 0) {
    error_ = 1;
    return 0;
  }
  std::size_t answer = std::min(static_cast<std::size_t>(available), n);
  std::memcpy(destination, from, answer);
  return answer;
}

std::size_t FileStream::write(const void* source, std::size_t n) {
  if (handle_ < 0) return 0;
  if (buffered_) return writeBuffered(source, n);
  return sys::writeFile(handle_, source, n) < 0 ? 0 : n;
}

std::size_t FileStream::writeBuffered(const void* source, std::size_t n) {
  std::int64_t at = position_;
  if (n > kBufferSize) {
    bool kept = writeBack();
    // The old window could hide the bytes written below from later reads, so it is dropped once
    // its own changes are saved.
    bufferStart_ = kNothingLoaded;
    position_ = at + static_cast<std::int64_t>(n);
    return kept && sys::writeFileAt(handle_, source, n, at) >= 0 ? n : 0;
  }
  if (!moveWindow(at, n)) return 0;
  std::size_t offset = static_cast<std::size_t>(at - bufferStart_);
  // A gap between the data held and the new bytes reads as zeros, as a
  // hole in the file would.
  if (offset > bufferLength_)
    std::memset(buffer_->data() + bufferLength_, 0, offset - bufferLength_);
  std::memcpy(buffer_->data() + offset, source, n);
  // Only a window that is not yet full can grow: 10 bytes held and 4 written at offset 50 make a
  // length of 54.
  if (bufferLength_ != kBufferSize)
    bufferLength_ = static_cast<std::uint16_t>(std::max<std::size_t>(bufferLength_, offset + n));
  dirty_ = 1;
  return n;
}

std::size_t FileStream::readLine(CharBuf& buffer, std::size_t maximum) {
  if (buffer.capacity() == 0) return 0;
  maximum = std::min<std::size_t>(maximum, buffer.capacity() - 1u);
  char* text = buffer.data();
  std::int64_t start = position();
  std::size_t r = read(text, maximum);
  text[r] = '\0';
  char* lf = static_cast<char*>(std::memchr(text, '\n', r));
  if (lf) {
    // r counts bytes of the file, the CR included: "abc\r\n" answers 5 while the text becomes
    // "abc\n". The read may have run on into the next line, so the position goes back to just
    // after the line feed.
    r = static_cast<std::size_t>(lf - text) + 1;
    setPosition(start + static_cast<std::int64_t>(r));
    if (lf > text && lf[-1] == '\r') --lf;
    lf[0] = '\n';
    lf[1] = '\0';
  } else if (buffered_) {
    // A buffered read moves the position by all it asked for.
    position_ = start + static_cast<std::int64_t>(r);
  }
  return r;
}

void FileStream::writeLine(const char* text) {
  const char* lf = std::strchr(text, '\n');
  write(text, lf ? static_cast<std::size_t>(lf - text) : std::strlen(text));
  write("\r\n", 2);
}

void FileStream::writeChar(char c) {
  if (c == '\n') {
    write("\r\n", 2);
  } else {
    write(&c, 1);
  }
}

std::uint16_t FileStream::readWord() {
  // Zeroed first, so that a byte the read does not deliver counts as 0.
  unsigned char bytes[2] = {0, 0};
  read(bytes, 2);
  return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

std::int64_t FileStream::tell() { return handle_ < 0 ? -1 : sys::seekFile(handle_, 0, SEEK_CUR); }

std::int64_t FileStream::size() { return handle_ < 0 ? -1 : sys::handleSize(handle_); }

bool FileStream::version(sys::FileVersion& version) {
  return handle_ >= 0 && sys::versionOf(handle_, version);
}

std::int64_t FileStream::seek(std::int64_t offset, int whence) {
  return handle_ < 0 ? -1 : sys::seekFile(handle_, offset, whence);
}

std::int64_t FileStream::position() { return buffered_ ? position_ : tell(); }

void FileStream::setPosition(std::int64_t offset) {
  if (buffered_) {
    position_ = offset;
  } else {
    seek(offset, SEEK_SET);
  }
}

void FileStream::setName(const char* name) {
  // Copied before the old name is deleted, so the argument may be this stream's own name().
  CharBuf* copy = sys::newTextCopy(name);
  delete name_;
  name_ = copy;
}

bool FileStream::renameFile(const char* name) {
  if (!sys::renameFile(name_->data(), name)) return false;
  setName(name);
  return true;
}

int FileStream::exists(const char* name) {
  if (findStreamCopy(name)) return 1;
  int handle = sys::openFile(name, sys::Access::Read);
  bool usable = handle >= 0 && sys::isRegularHandle(handle);
  sys::closeFile(handle);
  return usable ? 1 : 0;
}

bool FileStream::qualify(CharBuf& name) {
  // Decided before absoluteName runs, because its result for "Sub/" or ".." no longer shows that a
  // directory was meant.
  bool directory = namesDirectory(name.data());
  CharBuf full(1);
  if (!sys::absoluteName(name.data(), full)) return false;
  std::size_t length = std::strlen(full.data());
  bool entered;
  if (directory) {
    entered = sys::changeDirectory(full.data());
    // The root is already "/" and gets no second slash; it takes the plain copy at the end
    // instead.
    if (length > 1) {
      if (!sys::copyText(name, full.data(), length + 1)) return false;
      name.data()[length] = '/';
      name.data()[length + 1] = '\0';
      return entered;
    }
  } else {
    CharBuf parent(1);
    sys::directoryOf(full.data(), parent);
    entered = sys::changeDirectory(parent.data());
  }
  if (!sys::copyText(name, full.data(), length)) return false;
  return entered;
}

}  // namespace zt
