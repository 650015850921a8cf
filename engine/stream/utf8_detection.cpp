/*
 * Reads a file's head into one stack buffer and lets isUtf8Text judge it.
 */
#include "engine/stream/utf8_detection.h"

#include <algorithm>

#include "support/utf8.h"

namespace zt {

bool isUtf8File(FileStream& file) { return isUtf8Start(file, file.size(), false); }

bool isUtf8Start(FileStream& file, std::int64_t available, bool moreMayCome) {
  unsigned char head[kUtf8DetectionBytes];
  const std::size_t want =
      static_cast<std::size_t>(std::clamp<std::int64_t>(available, 0, sizeof head));
  std::size_t got = file.readAt(0, head, want);
  // With 70000 bytes available only 65536 are read, so a sequence cut there counts as unfinished,
  // not invalid.
  return isUtf8Text(head, got, moreMayCome || available > static_cast<std::int64_t>(got));
}

}  // namespace zt
