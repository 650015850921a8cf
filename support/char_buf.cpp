/*
 * Manages one block of at most 65535 bytes and searches it for bytes or patterns. The owner flag
 * decides whether resize is allowed and whether release frees the block. The searches take a count
 * from the caller instead of using the capacity, and they do not stop at a zero byte.
 */
#include "support/char_buf.h"

#include <cctype>
#include <cstring>

#include "memory/heap/segment_heap.h"
#include "support/error_report.h"

namespace zt {
namespace {

char* allocStorage(std::uint16_t size) {
  char* storage = static_cast<char*>(heapAlloc(size));
  if (!storage) fatalError("Out of memory.");
  return storage;
}

// The character functions need a value in the unsigned char range, hence the cast. A byte without
// another case comes back unchanged, which lets findEither use memchr.
char otherCase(char c) {
  auto u = static_cast<unsigned char>(c);
  if (std::islower(u)) return static_cast<char>(std::toupper(u));
  if (std::isupper(u)) return static_cast<char>(std::tolower(u));
  return c;
}

// The first byte of [p, p + n) equal to a or b.
char* findEither(char* p, std::size_t n, char a, char b) {
  if (a == b) return static_cast<char*>(std::memchr(p, a, n));
  for (std::size_t i = 0; i < n; ++i) {
    if (p[i] == a || p[i] == b) return p + i;
  }
  return nullptr;
}

bool equalAnyCase(const char* a, const char* b, std::uint16_t length) {
  for (std::uint16_t i = 0; i < length; ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace

CharBuf::CharBuf(std::uint16_t size) : capacity_(size), owner_(1), storage_(allocStorage(size)) {}

CharBuf::CharBuf(std::uint16_t capacity, char* storage)
    : capacity_(capacity), owner_(0), storage_(storage) {}

// The address handed out holds only until resize or release, as resize may move the block.
CharBuf::CharBuf(std::uint16_t size, char** storageOut) : CharBuf(size) { *storageOut = storage_; }

CharBuf::~CharBuf() { release(); }

void CharBuf::resize(std::uint16_t n) {
  if (!owner_) fatalError("this is not owner.\n");
  char* storage = static_cast<char*>(heapRealloc(storage_, n));
  if (!storage) fatalError("Out of memory.");
  storage_ = storage;
  capacity_ = n;
}

// With a capacity of 8, index -1 writes byte 7. Other indexes are not checked, so the caller keeps
// them within the capacity.
void CharBuf::setChar(int index, char c) { storage_[index == -1 ? capacity_ - 1 : index] = c; }

void CharBuf::release() {
  if (owner_ && storage_) heapFree(storage_);
  // Clearing the pointer makes a second release, such as the destructor's, do nothing.
  storage_ = nullptr;
}

char* CharBuf::findByte(char c, std::uint16_t count) const {
  return findEither(storage_, count, c, otherCase(c));
}

char* CharBuf::findBytes(const char* pattern, std::uint16_t length, std::uint16_t count) const {
  if (count < length) return nullptr;
  if (length == 0) return storage_;
  // The last place the pattern fits: a count of 5 and a length of 3 give offset 2.
  char* last = storage_ + (count - length);
  for (char* p = storage_; p <= last;) {
    p = static_cast<char*>(std::memchr(p, pattern[0], static_cast<std::size_t>(last - p) + 1));
    if (!p) return nullptr;
    if (std::memcmp(p, pattern, length) == 0) return p;
    // Moving on by one byte keeps overlapping starts in play: "aab" in "aaaaaaaaab" fails at 0 to
    // 6 and is found at 7.
    ++p;
  }
  return nullptr;
}

char* CharBuf::findBytesAnyCase(const char* pattern, std::uint16_t length,
                                std::uint16_t count) const {
  if (count < length) return nullptr;
  if (length == 0) return storage_;
  char* last = storage_ + (count - length);
  for (char* p = storage_; p <= last;) {
    // Finds the first byte in either case, so that equalAnyCase runs only where a match can begin.
    p = findEither(p, static_cast<std::size_t>(last - p) + 1, pattern[0], otherCase(pattern[0]));
    if (!p) return nullptr;
    if (equalAnyCase(p, pattern, length)) return p;
    ++p;
  }
  return nullptr;
}

}  // namespace zt
