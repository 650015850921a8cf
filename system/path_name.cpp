#include "system/path_name.h"

#include <cstring>

#include "memory/heap/segment_heap.h"
#include "system/environment.h"

namespace zt::sys {
namespace {

// Resolves "." and ".." and collapses repeated '/' in place in the
// absolute name `s`; the result never ends in '/' unless it is the root.
void normalise(char* s) {
  std::size_t w = 1;
  std::size_t r = 0;
  while (s[r]) {
    while (s[r] == '/') ++r;
    if (!s[r]) break;
    std::size_t start = r;
    while (s[r] && s[r] != '/') ++r;
    std::size_t length = r - start;
    if (length == 1 && s[start] == '.') continue;
    if (length == 2 && s[start] == '.' && s[start + 1] == '.') {
      while (w > 1 && s[w - 1] != '/') --w;
      if (w > 1) --w;
      continue;
    }
    if (w > 1) s[w++] = '/';
    std::memmove(s + w, s + start, length);
    w += length;
  }
  s[0] = '/';
  s[w] = '\0';
}

}  // namespace

bool copyText(CharBuf& out, const char* text, std::size_t length) {
  if (length + 1 > out.capacity()) {
    if (!out.isOwner() || length + 1 > theHeap().largestRequest()) return false;
    out.resize(static_cast<std::uint16_t>(length + 1));
  }
  std::memmove(out.data(), text, length);
  out.data()[length] = '\0';
  return true;
}

bool copyText(CharBuf& out, const char* text) { return copyText(out, text, std::strlen(text)); }

const char* baseName(const char* name) {
  const char* slash = std::strrchr(name, '/');
  return slash ? slash + 1 : name;
}

bool absoluteName(const char* name, CharBuf& out) {
  std::size_t nameLength = std::strlen(name);
  CharBuf joined(1);
  if (name[0] == '/') {
    if (!copyText(joined, name, nameLength)) return false;
  } else {
    if (!currentDirectory(joined)) return false;
    std::size_t dirLength = std::strlen(joined.data());
    std::size_t total = dirLength + 1 + nameLength + 1;
    if (total > theHeap().largestRequest()) return false;
    joined.resize(static_cast<std::uint16_t>(total));
    joined.data()[dirLength] = '/';
    std::memcpy(joined.data() + dirLength + 1, name, nameLength + 1);
  }
  normalise(joined.data());
  return copyText(out, joined.data());
}

}  // namespace zt::sys
