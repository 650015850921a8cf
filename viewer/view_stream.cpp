// A view of a stream: its copy grows as the rows ask for bytes, and the
// view waits on the stream, through the windowing interface, only while
// they lacked some.  What a paint finds that needs a box or a new mode
// waits for a timer of no delay, after the paint.
#include <cinttypes>

#include "support/char_buf.h"
#include "support/error_report.h"
#include "system/path_name.h"
#include "system/read_problem.h"
#include "viewer/binary_detection.h"
#include "viewer/view_window.h"

namespace zt {
namespace {

// How long a wait on the stream lasts before the progress window is asked
// again whether the user stopped.
constexpr int kStreamPatienceMs = 50;
// The most a step of copying on takes at once.
constexpr std::int64_t kStreamStep = 1 << 20;
// What a wait on the stream copies: the scan that follows reads on in
// blocks of its own.
constexpr std::int64_t kAwaitedBytes = std::int64_t{64} * 1024;

}  // namespace

bool ViewWindow::streamPending() const {
  StreamCopy* copy = stream();
  return copy && !copy->ended();
}

void ViewWindow::takeUpStream() {
  StreamCopy* copy = stream();
  if (!copy) return;
  if (copy->wanted() > 0 || (following_ && !copy->ended()))
    WatchDescriptor(window(), copy->input(), kStreamReadable);
  bool decided = copy->copied() >= static_cast<std::int64_t>(kBinaryProbeLength) || copy->ended();
  if ((binaryUndecided_ && decided) || copy->failureUntold())
    SetTimer(window(), kSettleTimer, 0, nullptr);
}

void ViewWindow::streamReadable() {
  StreamCopy* copy = stream();
  if (!copy) return;
  const bool ended = copy->ended();
  if (following_) {
    // Following copies all that comes; its timer shows it.
    copy->supply(copy->copied() + StreamCopy::kReadSize);
    if (!copy->ended()) WatchDescriptor(window(), copy->input(), kStreamReadable);
    settleStream();
    return;
  }
  if (copy->supply(copy->wanted()) || copy->ended() != ended) invalidateAll();
  settleStream();
}

void ViewWindow::settleStream() {
  KillTimer(window(), kSettleTimer);
  StreamCopy* copy = stream();
  if (!copy) return;
  if (binaryUndecided_ &&
      (copy->copied() >= static_cast<std::int64_t>(kBinaryProbeLength) || copy->ended())) {
    detectBinary();
    invalidateAll();
  }
  if (int error = copy->takeFailure()) {
    CharBuf reason(1);
    sys::systemReason(error, reason);
    warning("Reading %s stopped after %" PRId64 " bytes: %s.", sys::baseName(fileName()),
            copy->copied(), reason.data());
  }
}

bool ViewWindow::awaitStream(IndexProgress& progress) {
  StreamCopy* copy = stream();
  while (copy && !copy->ended()) {
    if (progress.stopRequested()) return false;
    if (copy->awaitInput(kStreamPatienceMs) && copy->supply(copy->copied() + kAwaitedBytes))
      return true;
  }
  return false;
}

bool ViewWindow::copyStreamTo(std::int64_t offset, IndexProgress& progress) {
  StreamCopy* copy = stream();
  while (copy && !copy->ended() && copy->copied() <= offset) {
    if (progress.stopRequested()) return false;
    std::int64_t upTo = offset < INT64_MAX - kStreamStep ? offset + 1 : INT64_MAX;
    if (upTo > copy->copied() + kStreamStep) upTo = copy->copied() + kStreamStep;
    if (!copy->supply(upTo)) copy->awaitInput(kStreamPatienceMs);
  }
  return true;
}

}  // namespace zt
