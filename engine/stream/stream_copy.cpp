#include "engine/stream/stream_copy.h"

#include <algorithm>
#include <cerrno>

#include "system/descriptor_wait.h"
#include "system/file_access.h"

namespace zt {
namespace {

// A copy this large takes space ahead, at most this much at a time.
constexpr std::int64_t kReserveFrom = std::int64_t{4} << 20;
constexpr std::int64_t kMostReserved = std::int64_t{64} << 20;

}  // namespace

StreamCopy::StreamCopy(int input, bool ownsInput) : input_(input), ownsInput_(ownsInput) {
  if (!scratch_.open(FileStream::kCreate, false)) fail(EIO);
  // Reads of a whole kReadSize, and fewer turns with a fast writer.
  sys::widenPipe(input_, static_cast<int>(kReadSize));
}

StreamCopy::~StreamCopy() {
  if (ownsInput_) sys::closeFile(input_);
}

void StreamCopy::fail(int error) {
  ended_ = true;
  wanted_ = 0;
  if (failure_ == 0) failure_ = error != 0 ? error : EIO;
}

int StreamCopy::takeFailure() {
  if (failureTaken_) return 0;
  failureTaken_ = failure_ != 0;
  return failure_;
}

// A copy of a few megabytes takes no space ahead.  Past that, each step
// takes as much again as the copy holds, at most kMostReserved: the file
// system then allocates in large pieces instead of at every write, which
// makes copying a long stream much faster.  A refusal (a full disk) leaves
// the writes to find out.
void StreamCopy::reserveUpTo(std::int64_t end) {
  if (end <= reserved_ || copied_ < kReserveFrom) return;
  const std::int64_t step = std::min(copied_, kMostReserved);
  reserved_ = std::max(end, copied_ + step);
  sys::reserveFileSpace(scratch_.handle(), copied_, reserved_ - copied_);
}

// A read is made only when the stream says one would not wait: a FIFO
// that no writer has opened yet reads as its end, but is never ready.
bool StreamCopy::supply(std::int64_t upTo) {
  const std::int64_t before = copied_;
  while (!ended_ && copied_ < upTo && sys::waitReadable(input_, 0)) {
    const auto ask = static_cast<std::size_t>(std::min<std::int64_t>(upTo - copied_, kReadSize));
    char* bytes = buffer_.reserve(kReadSize);
    std::int64_t got = sys::readFile(input_, bytes, ask);
    if (got > 0) reserveUpTo(copied_ + got);
    if (got == 0) {
      ended_ = true;
    } else if (got < 0) {
      if (errno != EAGAIN) fail(errno);
      break;
    } else if (sys::writeFileAt(scratch_.handle(), bytes, static_cast<std::size_t>(got), copied_) <
               0) {
      int error = errno;
      // What part of the bytes did reach the copy stays in it.
      std::int64_t kept = sys::handleSize(scratch_.handle());
      if (kept > copied_) copied_ = kept;
      fail(error);
    } else {
      copied_ += got;
    }
  }
  if (!ended_ && copied_ < upTo && upTo > wanted_) wanted_ = upTo;
  if (ended_ || wanted_ <= copied_) wanted_ = 0;
  return copied_ > before;
}

bool StreamCopy::awaitInput(int timeoutMs) {
  return !ended_ && sys::waitReadable(input_, timeoutMs);
}

int StreamCopy::openReader() { return sys::reopenForReading(scratch_.handle()); }

}  // namespace zt
