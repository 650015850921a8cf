/*
 * Builds a line's search text by copying the bytes read, padding with blanks to the line's full
 * length, settling the line end and blanking zero bytes.
 */
#include "viewer/line_text.h"

#include <cstring>

namespace zt {

void makeSearchText(const char* raw, std::size_t got, std::size_t length, char* out) {
  if (got > length) got = length;
  std::memcpy(out, raw, got);
  std::memset(out + got, ' ', length - got);
  out[length] = '\0';
  // Both are located before either changes: "a\r\n" becomes "a\n ". With the CR first, cr[1] is at
  // most the line feed itself, so that write stays inside the text.
  char* cr = static_cast<char*>(std::memchr(out, '\r', got));
  char* lf = static_cast<char*>(std::memchr(out, '\n', got));
  if (lf) {
    if (cr && cr < lf) {
      *cr = '\n';
      cr[1] = ' ';
    } else if (lf + 1 < out + length) {
      lf[1] = ' ';
    }
  } else if (cr) {
    *cr = ' ';
  }
  char* const end = out + got;
  for (char* zero = out; (zero = static_cast<char*>(
                              std::memchr(zero, '\0', static_cast<std::size_t>(end - zero))));) {
    *zero = ' ';
  }
}

}  // namespace zt
