// UTF-8 sequences: decoding one from the bytes of a file, which may hold
// anything, and encoding a code point.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zt {

struct Utf8Decoded {
  char32_t code = 0;        // the code point; the byte itself when not valid
  std::uint8_t length = 1;  // bytes taken: the sequence's, 1 when not valid
  bool valid = false;
  // Not valid only because the bytes end first: they begin a sequence.
  bool cut = false;
};

// The sequence at the start of `count` (at least 1) bytes.  Valid are the
// shortest forms of U+0000 to U+10FFFF without the surrogates; anything
// else (a lone continuation byte, an over-long form, a surrogate, a code
// above U+10FFFF, a lead byte without its continuation bytes) is one byte
// that starts no sequence.
inline Utf8Decoded decodeUtf8(const unsigned char* bytes, std::size_t count);

// Writes the UTF-8 form of `code` (room for 4 bytes) and answers its
// length; a surrogate or a code above U+10FFFF is written as U+FFFD.
int encodeUtf8(char32_t code, char* out);

// Whether `count` bytes are UTF-8 text: every sequence valid, and at least
// one of more than one byte.  With `cutByEnd` the bytes are the start of
// something longer, and a sequence cut by their end counts as valid.
bool isUtf8Text(const unsigned char* bytes, std::size_t count, bool cutByEnd);

// Lead byte, then the range of the first continuation byte (which rules
// out over-long forms, surrogates and codes above U+10FFFF), then plain
// continuation bytes:
//   C2-DF 80-BF                E0 A0-BF 80-BF     E1-EC, EE-EF 80-BF 80-BF
//   ED 80-9F 80-BF             F0 90-BF 80-BF 80-BF
//   F1-F3 80-BF 80-BF 80-BF    F4 80-8F 80-BF 80-BF
inline Utf8Decoded decodeUtf8(const unsigned char* bytes, std::size_t count) {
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
    if (i == 1 ? (byte < low || byte > high) : (byte & 0xC0) != 0x80) return result;
    code = code << 6 | (byte & 0x3F);
  }
  result.code = code;
  result.length = static_cast<std::uint8_t>(length);
  result.valid = true;
  return result;
}

}  // namespace zt
