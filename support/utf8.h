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
Utf8Decoded decodeUtf8(const unsigned char* bytes, std::size_t count);

// Writes the UTF-8 form of `code` (room for 4 bytes) and answers its
// length; a surrogate or a code above U+10FFFF is written as U+FFFD.
int encodeUtf8(char32_t code, char* out);

// Whether `count` bytes are UTF-8 text: every sequence valid, and at least
// one of more than one byte.  With `cutByEnd` the bytes are the start of
// something longer, and a sequence cut by their end counts as valid.
bool isUtf8Text(const unsigned char* bytes, std::size_t count, bool cutByEnd);

}  // namespace zt
