#include "terminal/terminal_reader.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "system/ticks.h"

namespace zt {
namespace {

constexpr short kTrouble = POLLHUP | POLLERR | POLLNVAL;

// The poll timeout that ends at `until`: none for no deadline.
int pollTimeout(std::int64_t until, std::int64_t now) {
  if (until == TerminalReader::kNoDeadline) return -1;
  return static_cast<int>(
      std::clamp<std::int64_t>(until - now, 0, std::numeric_limits<int>::max()));
}

}  // namespace

TerminalReader::Wait TerminalReader::wait(InputEvent& event, std::int64_t deadlineMs, int wake,
                                          const int* watched, int watchedCount) {
  watchedCount = std::clamp(watchedCount, 0, kMostWatched);
  for (;;) {
    std::int64_t now = sys::monotonicMilliseconds();
    std::int64_t until = deadlineMs;
    if (decoder_.pending()) {
      if (pendingSinceMs_ < 0) pendingSinceMs_ = now;
      until = std::min(until, pendingSinceMs_ + kEscapeWaitMs);
    }
    // Negative descriptors are skipped by poll.  The output is watched for
    // its hang-up only, which poll reports whatever is asked for.
    struct pollfd polled[3 + kMostWatched] = {
        {descriptor_, POLLIN, 0}, {output_, 0, 0}, {wake, POLLIN, 0}};
    for (int i = 0; i < watchedCount; ++i) polled[3 + i] = {watched[i], POLLIN, 0};
    int ready =
        ::poll(polled, nfds_t{3} + static_cast<nfds_t>(watchedCount), pollTimeout(until, now));
    if (ready < 0) {
      if (errno == EINTR) continue;  // a signal: look again
      return Wait::kGone;            // nothing can be waited on
    }
    if (polled[2].revents & POLLIN) return Wait::kWoken;
    // A descriptor in trouble stays so: waiting on would spin.
    if ((polled[1].revents | polled[2].revents) & kTrouble) return Wait::kGone;
    short input = polled[0].revents;
    if (input & POLLNVAL) return Wait::kGone;
    if (input & (POLLIN | POLLHUP | POLLERR)) {
      // Bytes that came before a hang-up are still read first.
      char bytes[kReadSize];
      ssize_t got = ::read(descriptor_, bytes, std::min(sizeof bytes, decoder_.room()));
      if (got > 0) {
        decoder_.addBytes(bytes, static_cast<std::size_t>(got));
        pendingSinceMs_ = -1;
        if (decoder_.next(event)) return Wait::kEvent;
        continue;
      }
      if (got == 0) return Wait::kGone;
      if (errno == EINTR || (errno == EAGAIN && !(input & (POLLHUP | POLLERR)))) continue;
      return Wait::kGone;
    }
    for (int i = 0; i < watchedCount; ++i) {
      if (watched[i] >= 0 && polled[3 + i].revents) return Wait::kWatched;
    }
    // Nothing was readable.
    now = sys::monotonicMilliseconds();
    if (decoder_.pending() && now - pendingSinceMs_ >= kEscapeWaitMs) {
      decoder_.timePassed();
      pendingSinceMs_ = -1;
      if (decoder_.next(event)) return Wait::kEvent;
      continue;
    }
    if (now >= deadlineMs) return Wait::kTimeout;
  }
}

}  // namespace zt
