#include "engine/index/piece_rule.h"

#include <cstring>

#include "support/utf8.h"
#include "support/utf8_row.h"

namespace zt {

std::int64_t pieceEnd(const PieceRule& rule, const char* bytes, std::int64_t base, std::size_t n,
                      std::int64_t start, bool endsFile) {
  const std::int64_t end = base + static_cast<std::int64_t>(n);
  const std::int64_t cap = start + rule.bytes;
  const std::int64_t limit = cap < end ? cap : end;
  const char* text = bytes + (start - base);
  const void* lf = std::memchr(text, '\n', static_cast<std::size_t>(limit - start));
  std::int64_t next;
  if (lf) {
    next = base + (static_cast<const char*>(lf) - bytes) + 1;
  } else if (cap <= end) {
    next = cap;
  } else if (endsFile && end > start) {
    next = end;
  } else {
    return -1;
  }
  if (rule.cells <= 0) return next;
  auto length = static_cast<std::size_t>(next - start - (lf ? 1 : 0));
  // The byte limit cuts inside a character only where the cells do not
  // cut first; the character then begins the next piece.
  if (!lf && next == cap) length = withoutCutSequence(text, length);
  std::size_t piece = utf8PieceLength(text, length, rule.cells, rule.tabSpacing);
  if (piece == 0) return next;
  if (piece < length || (!lf && next == cap)) next = start + static_cast<std::int64_t>(piece);
  return next;
}

std::size_t withoutCutSequence(const char* bytes, std::size_t count) {
  const auto* text = reinterpret_cast<const unsigned char*>(bytes);
  // A sequence is at most 4 bytes: its lead lies among the last 3.
  for (std::size_t back = 1; back <= 3 && back <= count; ++back) {
    const std::size_t at = count - back;
    if ((text[at] & 0xC0) != 0x80) return decodeUtf8(text + at, back).cut ? at : count;
  }
  return count;
}

}  // namespace zt
