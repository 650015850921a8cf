/*
 * Encodes code points by size range, and tests bytes for multi-byte UTF-8 by stepping through them
 * with decodeUtf8.
 */
#include "support/utf8.h"

namespace zt {

int encodeUtf8(char32_t code, char* out) {
  // Replaced before the length is chosen, so U+D800 leaves through the three-byte branch as EF BF
  // BD.
  if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) code = 0xFFFD;
  if (code < 0x80) {
    out[0] = static_cast<char>(code);
    return 1;
  }
  if (code < 0x800) {
    // U+00E9 gives C0 | 3 = C3, then 80 | 29 = A9.
    out[0] = static_cast<char>(0xC0 | code >> 6);
    out[1] = static_cast<char>(0x80 | (code & 0x3F));
    return 2;
  }
  if (code < 0x10000) {
    out[0] = static_cast<char>(0xE0 | code >> 12);
    out[1] = static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out[2] = static_cast<char>(0x80 | (code & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | code >> 18);
  out[1] = static_cast<char>(0x80 | (code >> 12 & 0x3F));
  out[2] = static_cast<char>(0x80 | (code >> 6 & 0x3F));
  out[3] = static_cast<char>(0x80 | (code & 0x3F));
  return 4;
}

bool isUtf8Text(const unsigned char* bytes, std::size_t count, bool cutByEnd) {
  bool multiByte = false;
  std::size_t i = 0;
  while (i < count) {
    // ASCII must skip the decoder, which also calls it valid and would set multiByte.
    if (bytes[i] < 0x80) {
      ++i;
      continue;
    }
    Utf8Decoded sequence = decodeUtf8(bytes + i, count - i);
    // A cut tail alone proves nothing: an earlier multi-byte sequence is needed.
    if (!sequence.valid) return cutByEnd && sequence.cut && multiByte;
    multiByte = true;
    i += sequence.length;
  }
  return multiByte;
}

}  // namespace zt
