/*
 * Finds where a line's text ends among its raw bytes, and builds the search text from that, piece
 * after piece, in the caller's buffer.
 */
#include "viewer/line_text.h"

#include <cstring>

namespace zt {

LineExtent lineExtent(const char* bytes, std::size_t count, bool lineFeedAfter) {
  const void* lf = std::memchr(bytes, '\n', count);
  LineExtent extent;
  extent.ended = lf != nullptr;
  std::size_t end = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - bytes) : count;
  // "ab\r\n" gives 2, but "ab\r" alone gives 3 unless a line feed follows.
  if (end > 0 && bytes[end - 1] == '\r' && (lf || lineFeedAfter)) --end;
  extent.textLength = end;
  return extent;
}

std::size_t appendSearchText(const char* raw, std::size_t got, std::size_t length, bool keepLineEnd,
                             char* text, std::size_t at, bool& ended) {
  if (got > length) got = length;
  if (at > 0 && text[at - 1] == '\r' && got > 0 && raw[0] == '\n') --at;
  // With false, a CR ending this piece stays; the next call drops it if its piece begins with the
  // line feed.
  LineExtent extent = lineExtent(raw, got, false);
  ended = extent.ended;
  char* out = text + at;
  std::size_t copied = extent.textLength;
  std::memcpy(out, raw, copied);
  char* const end = out + copied;
  for (char* zero = out; (zero = static_cast<char*>(
                              std::memchr(zero, '\0', static_cast<std::size_t>(end - zero))));) {
    *zero = ' ';
  }
  std::size_t n = copied;
  if (!ended) {
    // No line feed means copied equals got, so 3 bytes read of 5 gain two blanks.
    std::memset(out + copied, ' ', length - copied);
    n = length;
  } else if (keepLineEnd) {
    out[n++] = '\n';
  }
  out[n] = '\0';
  return at + n;
}

}  // namespace zt
