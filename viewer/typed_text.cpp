/*
 * Turns typed bytes into UTF-8 in one pass, copying each valid sequence whole and converting a
 * byte that starts none through code page 437.
 */
#include "viewer/typed_text.h"

#include <cstring>

#include "support/code_page_437.h"
#include "support/utf8.h"

namespace zt {

std::size_t typedTextAsUtf8(const char* text, std::size_t count, char* out) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  std::size_t written = 0;
  for (std::size_t at = 0; at < count;) {
    Utf8Decoded sequence = decodeUtf8(bytes + at, count - at);
    if (sequence.valid) {
      std::memcpy(out + written, text + at, sequence.length);
      written += sequence.length;
      at += sequence.length;
    } else {
      written += static_cast<std::size_t>(codePage437Utf8(bytes[at], out + written));
      // Steps over one byte only, as the next may start a valid sequence.
      ++at;
    }
  }
  out[written] = '\0';
  return written;
}

}  // namespace zt
