// What this process has read through the system so far, for tests that
// bound the bytes an operation reads.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace zt::testing {

// The "rchar" count of /proc/self/io; -1 when it cannot be read.
inline std::int64_t bytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  std::string key;
  std::int64_t value = 0;
  while (io >> key >> value) {
    if (key == "rchar:") return value;
  }
  return -1;
}

}  // namespace zt::testing
