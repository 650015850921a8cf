// The copy of a stream that cannot be read again or at an offset (a pipe,
// a FIFO, a file of /proc), kept in a scratch file so that a view reads it
// as it reads a file that grows.  Bytes are copied as readers ask for
// them, and only when the stream has them: nothing here waits, but
// awaitInput.  The scratch file is made as ScratchFile makes one (mode
// 0600, unlinked at once).
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/stream/read_buffer.h"
#include "engine/stream/scratch_file.h"
#include "memory/heap/heap_object.h"

namespace zt {

class StreamCopy : public HeapObject {
 public:
  // The most bytes one read of the stream takes.
  static constexpr std::size_t kReadSize = std::size_t{1024} * 1024;

  // Copies from `input`, which it only reads, its buffer widened to
  // kReadSize when it is a pipe; with `ownsInput` the copy closes it when
  // it goes.
  StreamCopy(int input, bool ownsInput);
  ~StreamCopy();
  StreamCopy(const StreamCopy&) = delete;
  StreamCopy& operator=(const StreamCopy&) = delete;

  int input() const { return input_; }
  // Bytes in the copy.
  std::int64_t copied() const { return copied_; }
  // Nothing more will come: the stream's end was met, or reading it or
  // writing the copy failed.
  bool ended() const { return ended_; }
  // The system's error number of that failure; 0 for none.
  int failure() const { return failure_; }
  // The failure once, for the one report of it; 0 afterwards.
  int takeFailure();
  bool failureUntold() const { return failure_ != 0 && !failureTaken_; }

  // Copies what the stream has now, without waiting, until the copy holds
  // `upTo` bytes (never more), the stream has nothing more for the moment
  // or it ends.  Answers whether the copy grew.  When it stays short of
  // `upTo` before the end, the copy is left wanting that much.
  bool supply(std::int64_t upTo);
  // What a supply asked for that the stream did not have yet: above
  // copied() while more is wanted, else 0.
  std::int64_t wanted() const { return wanted_; }
  // What was wanted is wanted no more (the operation that asked for it
  // was stopped).
  void forgetWanted() { wanted_ = 0; }
  // Waits at most `timeoutMs` for the stream to have bytes or reach its
  // end; true when it does.
  bool awaitInput(int timeoutMs);

  // A new handle that reads the copy from its start, with a position of
  // its own; -1 when none can be had.
  int openReader();

 private:
  void fail(int error);
  // Before the copy's bytes reach `end`: disk space taken ahead.
  void reserveUpTo(std::int64_t end);

  int input_;
  bool ownsInput_;
  ScratchFile scratch_;
  ReadBuffer buffer_;
  std::int64_t copied_ = 0;
  std::int64_t reserved_ = 0;  // the end of the space taken ahead
  std::int64_t wanted_ = 0;
  bool ended_ = false;
  int failure_ = 0;
  bool failureTaken_ = false;
};

}  // namespace zt
