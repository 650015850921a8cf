#include "terminal/terminal_reader.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "system/ticks.h"

namespace zt {

TerminalReader::Wait TerminalReader::wait(InputEvent& event, std::int64_t deadlineMs, int wake) {
  for (;;) {
    std::int64_t now = sys::monotonicMilliseconds();
    std::int64_t until = deadlineMs;
    if (decoder_.pending()) {
      if (pendingSinceMs_ < 0) pendingSinceMs_ = now;
      until = std::min(until, pendingSinceMs_ + kEscapeWaitMs);
    }
    struct pollfd watched[2] = {{descriptor_, POLLIN, 0}, {wake, POLLIN, 0}};
    int timeout = static_cast<int>(std::max<std::int64_t>(until - now, 0));
    int ready = ::poll(watched, wake >= 0 ? 2 : 1, timeout);
    if (ready < 0 && errno != EINTR) return Wait::kTimeout;
    if (ready > 0 && (watched[1].revents & POLLIN)) return Wait::kWoken;
    if (ready > 0 && (watched[0].revents & (POLLIN | POLLHUP | POLLERR))) {
      char bytes[kReadSize];
      ssize_t got = ::read(descriptor_, bytes, std::min(sizeof bytes, decoder_.room()));
      if (got < 0 && errno != EINTR && errno != EAGAIN) return Wait::kGone;
      if (got == 0) return Wait::kGone;
      if (got > 0) {
        decoder_.addBytes(bytes, static_cast<std::size_t>(got));
        pendingSinceMs_ = -1;
        if (decoder_.next(event)) return Wait::kEvent;
      }
      continue;
    }
    if (ready < 0) continue;  // a signal: look again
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
