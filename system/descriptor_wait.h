// Waiting until descriptors have something to read.
#pragma once

namespace zt::sys {

// Waits at most `timeoutMs` milliseconds (0: not at all, negative: without
// a bound) until one of the `count` descriptors has bytes to read, has
// reached its end or is in trouble (an error, a hang-up, not open): a read
// of it would not wait.  Marks each such one in `ready` and answers how
// many there are, 0 when the time ran out.  Negative descriptors are left
// out and never ready.
int waitReadable(const int* descriptors, int count, int timeoutMs, bool* ready);

// One descriptor, the same way.
bool waitReadable(int descriptor, int timeoutMs);

}  // namespace zt::sys
