// The program's file object: a named file opened in one of four modes,
// read and written unbuffered or through a 16 KB buffer window, with line
// reads that understand CR LF and LF ends and an error flag that turns on
// when a read finds nothing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "memory/heap/heap_object.h"
#include "support/char_buf.h"
#include "system/file_access.h"

namespace zt {

class StreamCopy;

class FileStream : public HeapObject {
 public:
  enum Mode : int {
    kRead = 0,       // an existing file, for reading
    kCreate = 1,     // a new empty file, for reading and writing
    kReadWrite = 2,  // reading and writing, made when missing
    kAppend = 3,     // writing, positioned at the end
  };
  static constexpr std::uint16_t kBufferSize = 16384;
  static constexpr std::int64_t kNothingLoaded = INT64_MAX;

  explicit FileStream(const char* name);
  explicit FileStream(const CharBuf& name);
  virtual ~FileStream();
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  // 1 when the file is open.  Otherwise shows "Can't open %s." with the
  // part of the name after its last '/' and answers 0.  Only regular files
  // are opened for reading: a directory, a device or a FIFO is refused the
  // same way.  A name that stream_copies.h has a copy under opens that
  // copy for reading, unbuffered.
  int open(int mode, bool buffered);
  void close();
  bool isOpen() const { return handle_ >= 0; }
  // The system handle, -1 when closed.
  int handle() const { return handle_; }
  // The copy of a stream this stream reads, or null.  An unbuffered read
  // that meets the end of the copy asks the copy for more (without
  // waiting) before it answers.
  StreamCopy* copy() const { return copy_; }

  // Bytes read.  Unbuffered, a read that gets nothing sets the error flag;
  // buffered, only a read beyond the data held in the window does.
  std::size_t read(void* destination, std::size_t n);
  // From `offset` on, as many reads as it takes to get n bytes or to meet
  // the end of the file; answers the bytes read.
  std::size_t readAt(std::int64_t offset, void* destination, std::size_t n);
  // Answers n when every byte was written, 0 when the system refused (for
  // a buffered stream: refused to take back the window this write moved).
  std::size_t write(const void* source, std::size_t n);
  // Reads at most `maximum` bytes (and no more than the buffer can hold
  // with its terminator) and answers how many bytes of the file the line
  // consumed.  A CR LF end reads as one LF; any other carriage return is
  // a character of the line.
  std::size_t readLine(CharBuf& buffer, std::size_t maximum);
  // The text up to its first line feed, then CR LF.
  void writeLine(const char* text);
  // A line feed is written as CR LF.
  void writeChar(char c);
  // Two bytes, little-endian.
  std::uint16_t readWord();

  // The system position of the file.
  std::int64_t tell();
  std::int64_t size();
  // The open file's identity, size and last change; false when closed.
  bool version(sys::FileVersion& version);
  // `whence` is SEEK_SET, SEEK_CUR or SEEK_END; answers the new position.
  std::int64_t seek(std::int64_t offset, int whence);
  // Where the next read or write starts: the logical position when
  // buffered, the system position otherwise.
  std::int64_t position();
  void setPosition(std::int64_t offset);

  bool error() const { return error_ != 0; }
  // Whether the last read found nothing because the system refused it (an
  // I/O error), not because the file ended.
  bool readFailed() const { return readFailed_; }
  bool isBuffered() const { return buffered_ != 0; }
  int mode() const { return mode_; }
  std::int64_t bufferStart() const { return bufferStart_; }
  const char* name() const { return name_->data(); }

  void setName(const char* name);
  // Renames the file on disk, then the stored name; false (nothing
  // changed) when the system refuses.
  bool renameFile(const char* name);

  // 1 when `name` is a regular file that can be opened for reading, or the
  // name of a copy.
  static int exists(const char* name);
  // Turns the name in `name` into its absolute, normalised form and makes
  // the file's directory the current directory, so that later relative
  // names are found there.  A name that ends in "/", "." or ".." names a
  // directory: it becomes current and the result ends in "/".  Answers
  // false when the directory could not be entered (the name is made
  // absolute all the same) or when `name` cannot hold the result (it is
  // left as it was).
  static bool qualify(CharBuf& name);

 protected:
  // The system handle for `mode`, or -1.
  virtual int openHandle(int mode);

 private:
  // Both answer false when the buffer could not be written back.
  bool moveWindow(std::int64_t start, std::size_t n);
  bool writeBack();
  std::size_t readBuffered(void* destination, std::size_t n);
  std::size_t writeBuffered(const void* source, std::size_t n);

  CharBuf* name_;
  std::uint16_t buffered_;
  std::uint16_t mode_;
  std::uint16_t dirty_;
  std::uint16_t bufferLength_;
  std::uint16_t error_;
  std::int64_t bufferStart_;
  std::int64_t position_;
  CharBuf* buffer_;
  int handle_;
  StreamCopy* copy_ = nullptr;
  bool readFailed_ = false;
};

}  // namespace zt
