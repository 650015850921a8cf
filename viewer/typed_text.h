// What a user types reaches the view as both programs deliver WM_CHAR: a
// character that code page 437 has as its code 128-255, any other as its
// UTF-8 bytes.  A view of UTF-8 text looks for the UTF-8 bytes of what was
// typed.
#pragma once

#include <cstddef>

namespace zt {

// The UTF-8 form of `count` typed bytes at `text`, written to `out` (room
// for 3 bytes for each, and a zero after them): every byte of 128-255 that
// starts no valid UTF-8 sequence becomes its glyph's UTF-8 bytes; the
// sequences and ASCII stay.  Answers the bytes written, without the zero.
std::size_t typedTextAsUtf8(const char* text, std::size_t count, char* out);

}  // namespace zt
