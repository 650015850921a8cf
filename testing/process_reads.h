// What this process has read and written through the system so far, for
// tests that bound the bytes an operation reads or writes.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace zt::testing {

// The count under `key` ("rchar:", "wchar:") of /proc/self/io; -1 when it
// cannot be read.
inline std::int64_t ioCountSoFar(const std::string& key) {
  std::ifstream io("/proc/self/io");
  std::string name;
  std::int64_t value = 0;
  while (io >> name >> value) {
    if (name == key) return value;
  }
  return -1;
}

inline std::int64_t bytesReadSoFar() { return ioCountSoFar("rchar:"); }
inline std::int64_t bytesWrittenSoFar() { return ioCountSoFar("wchar:"); }

}  // namespace zt::testing
