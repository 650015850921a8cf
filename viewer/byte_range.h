// A run of a file's bytes: where a search found its hit, and what a view
// marks.
#pragma once

#include <cstdint>

namespace zt {

struct ByteRange {
  std::int64_t offset = 0;
  std::int64_t length = 0;  // 0: no bytes

  bool empty() const { return length <= 0; }
  std::int64_t end() const { return offset + length; }
};

}  // namespace zt
