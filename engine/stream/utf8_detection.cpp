#include "engine/stream/utf8_detection.h"

#include "support/utf8.h"

namespace zt {

bool isUtf8File(FileStream& file) {
  unsigned char head[kUtf8DetectionBytes];
  std::size_t got = file.readAt(0, head, sizeof head);
  return isUtf8Text(head, got, file.size() > static_cast<std::int64_t>(got));
}

}  // namespace zt
