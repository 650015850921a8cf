/*
 * Asks poll which descriptors can be read without waiting, and turns its answer into one flag per
 * descriptor and a count. A signal does not end the wait: poll is called again with the time that
 * is left. The single-descriptor form goes through the same code.
 */
#include "system/descriptor_wait.h"

#include <poll.h>

#include <cerrno>

#include "system/ticks.h"

namespace zt::sys {
namespace {

constexpr int kMostAtOnce = 64;
// poll reports the last three unasked, so only POLLIN is requested below.
constexpr short kReadable = POLLIN | POLLHUP | POLLERR | POLLNVAL;

}  // namespace

int waitReadable(const int* descriptors, int count, int timeoutMs, bool* ready) {
  if (count > kMostAtOnce) count = kMostAtOnce;
  struct pollfd watched[kMostAtOnce];
  for (int i = 0; i < count; ++i) {
    watched[i] = {descriptors[i], POLLIN, 0};
    ready[i] = false;
  }
  // A fixed end keeps repeated signals from stretching the wait: 100 ms interrupted after 30 goes
  // on with 70. Zero and negative timeouts are reused unchanged.
  const std::int64_t until = timeoutMs > 0 ? monotonicMilliseconds() + timeoutMs : 0;
  int found;
  for (;;) {
    found = ::poll(watched, static_cast<nfds_t>(count), timeoutMs);
    if (found >= 0 || errno != EINTR) break;
    // A signal: wait out what is left of the time.
    if (timeoutMs > 0) {
      timeoutMs = static_cast<int>(until - monotonicMilliseconds());
      if (timeoutMs < 0) timeoutMs = 0;
    }
  }
  // Failures other than EINTR also answer 0, with the flags already cleared.
  if (found <= 0) return 0;
  int marked = 0;
  for (int i = 0; i < count; ++i) {
    ready[i] = descriptors[i] >= 0 && (watched[i].revents & kReadable) != 0;
    if (ready[i]) ++marked;
  }
  return marked;
}

bool waitReadable(int descriptor, int timeoutMs) {
  bool ready = false;
  return waitReadable(&descriptor, 1, timeoutMs, &ready) > 0;
}

}  // namespace zt::sys
