// A hook for tests: the MessageBeep calls since the program started.
#pragma once

namespace zt::qt {

int beepsHeard();

}  // namespace zt::qt
