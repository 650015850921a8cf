#include "support/utf8.h"

namespace zt {
namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

// Lead byte, then the range of the first continuation byte (which rules
// out over-long forms, surrogates and codes above U+10FFFF), then plain
// continuation bytes:
//   C2-DF 80-BF                E0 A0-BF 80-BF     E1-EC, EE-EF 80-BF 80-BF
//   ED 80-9F 80-BF             F0 90-BF 80-BF 80-BF
//   F1-F3 80-BF 80-BF 80-BF    F4 80-8F 80-BF 80-BF
Utf8Decoded decodeUtf8(const unsigned char* bytes, std::size_t count) {
  Utf8Decoded result;
  unsigned char lead = bytes[0];
  result.code = lead;
  if (lead < 0x80) {
    result.valid = true;
    return result;
  }
  int length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  char32_t code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return result;
  }
  for (int i = 1; i < length; ++i) {
    if (static_cast<std::size_t>(i) >= count) {
      result.cut = true;
      return result;
    }
    unsigned char byte = bytes[i];
    if (i == 1 ? (byte < low || byte > high) : !isContinuation(byte)) return result;
    code = code << 6 | (byte & 0x3F);
  }
  result.code = code;
  result.length = static_cast<std::uint8_t>(length);
  result.valid = true;
  return result;
}

int encodeUtf8(char32_t code, char* out) {
  if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) code = 0xFFFD;
  if (code < 0x80) {
    out[0] = static_cast<char>(code);
    return 1;
  }
  if (code < 0x800) {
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
    if (bytes[i] < 0x80) {
      ++i;
      continue;
    }
    Utf8Decoded sequence = decodeUtf8(bytes + i, count - i);
    if (!sequence.valid) return cutByEnd && sequence.cut && multiByte;
    multiByte = true;
    i += sequence.length;
  }
  return multiByte;
}

}  // namespace zt
