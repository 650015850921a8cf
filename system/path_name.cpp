/*
 * Builds and takes apart '/'-separated names in CharBuf buffers, with copyText as the common last
 * step that checks the fit and adds the NUL. An absolute name is made by joining a relative one to
 * the current directory, tidying the result in place and copying it out.
 */
#include "system/path_name.h"

#include <cstring>

#include "memory/heap/segment_heap.h"
#include "system/environment.h"

namespace zt::sys {
namespace {

// Resolves "." and ".." and collapses repeated '/' in place in the
// absolute name `s`; the result never ends in '/' unless it is the root.
void normalise(char* s) {
  // w is the end of the result and starts just after the root '/'; r reads ahead of it.
  // "/a/./b/../c" grows to "/a", then "/a/b", falls back to "/a" and ends as "/a/c".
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
      // Drops the '/' before the removed part. At the root w stays 1, so "/.." gives "/".
      if (w > 1) --w;
      continue;
    }
    if (w > 1) s[w++] = '/';
    // Source and target may overlap, but w never passes start, so nothing unread is overwritten.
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
  // Overlap is allowed, so `text` may lie inside `out` when no growth is needed.
  std::memmove(out.data(), text, length);
  out.data()[length] = '\0';
  return true;
}

bool copyText(CharBuf& out, const char* text) { return copyText(out, text, std::strlen(text)); }

CharBuf* newTextCopy(const char* text) {
  CharBuf* copy = new CharBuf(1);
  // The buffer exists even when the copy fails; the caller owns it either way.
  if (!copyText(*copy, text)) copy->data()[0] = '\0';
  return copy;
}

bool joinName(const char* directory, std::size_t length, const char* name, CharBuf& out) {
  bool slash = length > 0 && directory[length - 1] == '/';
  // "/tmp" gives prefix 5, with the '/' added at index 4. "/" gives prefix 1, and the '/' stored
  // at index 1 is then overwritten by the name.
  std::size_t prefix = length + (slash ? 0 : 1);
  std::size_t nameLength = std::strlen(name);
  if (prefix + nameLength + 1 > theHeap().largestRequest()) return false;
  // Joining in a separate buffer lets `directory` or `name` point into `out`.
  CharBuf joined(static_cast<std::uint16_t>(prefix + nameLength + 1));
  std::memcpy(joined.data(), directory, length);
  joined.data()[length] = '/';
  std::memcpy(joined.data() + prefix, name, nameLength + 1);
  return copyText(out, joined.data(), prefix + nameLength);
}

bool directoryOf(const char* name, CharBuf& out) {
  const char* base = baseName(name);
  if (base == name) return copyText(out, ".");
  // "/etc" keeps 1 byte, the root itself; "a/b" has its base at 2 and keeps 2 - 1 = 1 byte, "a".
  return copyText(out, name, static_cast<std::size_t>(base == name + 1 ? 1 : base - name - 1));
}

const char* baseName(const char* name) {
  const char* slash = std::strrchr(name, '/');
  return slash ? slash + 1 : name;
}

bool absoluteName(const char* name, CharBuf& out) {
  CharBuf joined(1);
  if (name[0] == '/') {
    if (!copyText(joined, name)) return false;
  } else {
    CharBuf here(1);
    if (!currentDirectory(here) || !joinName(here.data(), std::strlen(here.data()), name, joined))
      return false;
  }
  // Both branches supply a name that starts with '/', which normalise requires. An empty `name`
  // yields the current directory, as its trailing '/' is dropped.
  normalise(joined.data());
  return copyText(out, joined.data());
}

}  // namespace zt::sys
