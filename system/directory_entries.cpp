/*
 * Splits a list specification into directory and pattern, then gathers the matching names as
 * sorted heap texts within a byte budget. collect runs the search and passes each accepted name to
 * keep, which formats it, inserts it and drops entries from the end while the list is too large.
 * used_ counts the bytes of the held texts with their terminators, so it has to change with every
 * insertion and removal.
 */
#include "system/directory_entries.h"

#include <cstring>

#include "memory/heap/segment_heap.h"
#include "system/directory_search.h"
#include "system/file_access.h"
#include "system/path_name.h"

namespace zt {
namespace {

int foldUpper(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; }

bool isRoot(const char* directory) { return std::strcmp(directory, "/") == 0; }

}  // namespace

bool ResolveListSpec(const char* spec, unsigned attributes, CharBuf& directory, CharBuf& pattern) {
  CharBuf full(256);
  if (!sys::absoluteName(spec && spec[0] ? spec : ".", full)) return false;
  if (sys::isDirectory(full.data())) {
    return sys::copyText(directory, full.data()) && sys::copyText(pattern, "*");
  }
  // An absolute name always has a "/"; the one at its start stands for the root.
  const char* slash = std::strrchr(full.data(), '/');
  // "/home/a.cpp" gives length 5, so "/home" and "a.cpp"; for "/a.cpp" the slash is at the start,
  // and length 1 keeps "/" instead of an empty name.
  std::size_t directoryLength =
      slash == full.data() ? 1 : static_cast<std::size_t>(slash - full.data());
  const char* name = slash + 1;
  if (!name[0] || std::strcmp(name, "*.*") == 0 ||
      (attributes & (kListOnlyRequested | kListPlaces))) {
    name = "*";
  }
  return sys::copyText(directory, full.data(), directoryLength) && sys::copyText(pattern, name);
}

DirectoryEntries::DirectoryEntries(std::size_t byteBudget) : budget_(byteBudget) {}

DirectoryEntries::~DirectoryEntries() { clear(); }

void DirectoryEntries::clear() {
  while (count() > 0) {
    setCursor(static_cast<std::uint16_t>(count() - 1));
    deleteCurrent();
  }
  used_ = 0;
}

// A result of 0 means identical bytes: "abc" and "ABC" tie when folded, and strcmp then puts "ABC"
// first. Folding to upper case also places "[" after the letters, so bracketed directories follow
// files whose names start with a letter or digit.
int DirectoryEntries::compare(const void* a, const void* b) const {
  const auto* x = static_cast<const unsigned char*>(a);
  const auto* y = static_cast<const unsigned char*>(b);
  for (std::size_t i = 0;; ++i) {
    int d = foldUpper(x[i]) - foldUpper(y[i]);
    if (d != 0) return d;
    if (x[i] == 0) break;
  }
  return std::strcmp(static_cast<const char*>(a), static_cast<const char*>(b));
}

// The size is taken from the text itself, so a text must not change length while it is held, and
// it is measured before the block is freed.
void DirectoryEntries::freeItem(std::uint16_t index) {
  char* text = static_cast<char*>(at(index));
  used_ -= std::strlen(text) + 1;
  heapFree(text);
}

void DirectoryEntries::keep(const char* name, bool bracketed) {
  // For the directory "src" the length is 5, the block 6 bytes with the terminator, and the text
  // "[src]".
  std::size_t length = std::strlen(name) + (bracketed ? 2 : 0);
  // A text that could not fit even alone is skipped here; inserted, it could push out others that
  // do fit.
  if (length + 1 > budget_) return;
  char* text = static_cast<char*>(mustAlloc(static_cast<std::uint16_t>(length + 1)));
  if (bracketed) {
    text[0] = '[';
    std::memcpy(text + 1, name, length - 2);
    text[length - 1] = ']';
    text[length] = '\0';
  } else {
    std::memcpy(text, name, length + 1);
  }
  insertSorted(text);
  used_ += length + 1;
  // One block holds the pointers, so their count is bounded too.
  while (used_ > budget_ || count() >= maxCount()) {
    // The last entry in sort order goes first, and that may be the one just inserted.
    setCursor(static_cast<std::uint16_t>(count() - 1));
    deleteCurrent();
  }
}

void DirectoryEntries::collect(const char* directory, const char* pattern, unsigned attributes) {
  unsigned wanted = attributes & kListAttributeBits;
  // The parent is added after the loop if the search did not yield it; parentFound keeps it from
  // being listed twice.
  bool parentExpected = (wanted & sys::kAttrDirectory) != 0 && !isRoot(directory);
  bool parentFound = false;
  sys::DirectorySearch search(directory, pattern, wanted);
  while (search.isOpen() && search.next()) {
    const char* name = search.name();
    bool isDirectory = (search.attributes() & sys::kAttrDirectory) != 0;
    if (std::strcmp(name, ".") == 0) continue;
    if (std::strcmp(name, "..") == 0) {
      // The root is its own parent.
      if (isRoot(directory)) continue;
      parentFound = true;
    }
    // With directories requested, for example, this drops plain files that the search returns as
    // well.
    if ((attributes & kListOnlyRequested) && (search.attributes() & wanted) == 0) continue;
    keep(name, isDirectory);
  }
  if (parentExpected && !parentFound) keep("..", true);
}

}  // namespace zt
