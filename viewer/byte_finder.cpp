/*
 * Searches a block in two stages. When the processor allows it, a vector loop tests 32 start
 * positions at once by the run's first and last bytes and confirms each candidate in full; a plain
 * scan then takes over from where that loop stopped. Without those instructions the plain scan
 * does the whole block. Searching changes nothing in the finder.
 */
#include "viewer/byte_finder.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace zt {
namespace {

bool isLetter(unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }

// Bytes equal when the case of letters is ignored.
bool sameAnyCase(unsigned char a, unsigned char b) {
  // The letter test on b is needed because '@' (0x40) and '`' (0x60) also differ by just 0x20, yet
  // must not match each other.
  return a == b || (isLetter(b) && (a | 0x20) == (b | 0x20));
}

#if defined(__x86_64__)
// What one byte of the run accepts: a vector byte x matches when
// (x | fold) == want.  fold is 0x20 for a letter searched in any case.
struct VectorByte {
  __m256i fold;
  __m256i want;
};

// 'A' in any case gives fold 0x20 and want 'a', so both 'A' and 'a' pass. A byte that is no letter
// gets fold 0 and matches itself alone.
__attribute__((target("avx2"))) VectorByte vectorByte(unsigned char c, bool anyCase) {
  bool folded = anyCase && isLetter(c);
  return {_mm256_set1_epi8(static_cast<char>(folded ? 0x20 : 0)),
          _mm256_set1_epi8(static_cast<char>(folded ? (c | 0x20) : c))};
}

// Bit i of the result tells whether the byte at + i matches. The load may be unaligned, but all 32
// bytes must be readable.
__attribute__((target("avx2"))) std::uint32_t vectorMask(const char* at, const VectorByte& b) {
  __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  return static_cast<std::uint32_t>(
      _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_or_si256(x, b.fold), b.want)));
}

// Both features are asked for because findVector is compiled for both and must not run on a
// processor lacking either.
bool haveAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi");
}
#endif

}  // namespace

ByteFinder::ByteFinder(const char* run, std::size_t length, bool anyCase)
    : run_(run), length_(length), anyCase_(anyCase) {}

bool ByteFinder::matchesAt(const char* p) const {
  if (!anyCase_) return std::memcmp(p, run_, length_) == 0;
  for (std::size_t i = 0; i < length_; ++i) {
    if (!sameAnyCase(static_cast<unsigned char>(p[i]), static_cast<unsigned char>(run_[i])))
      return false;
  }
  return true;
}

const char* ByteFinder::findPlain(const char* from, const char* end) const {
  if (length_ == 0 || end - from < static_cast<std::ptrdiff_t>(length_)) return nullptr;
  // The last start at which the whole run still fits, itself included in the scans below.
  const char* last = end - length_;
  const auto first = static_cast<unsigned char>(run_[0]);
  if (!anyCase_ || !isLetter(first)) {
    if (!anyCase_ && length_ > 1) {
      const void* hit = ::memmem(from, static_cast<std::size_t>(end - from), run_, length_);
      return static_cast<const char*>(hit);
    }
    // For an exact single byte, or an any-case run whose first byte is no letter: memchr jumps to
    // the next candidate, and ++p passes a failed one.
    for (const char* p = from; p <= last; ++p) {
      p = static_cast<const char*>(std::memchr(p, first, static_cast<std::size_t>(last - p) + 1));
      if (!p) return nullptr;
      if (matchesAt(p)) return p;
    }
    return nullptr;
  }
  // A first letter has two accepted bytes, which one memchr cannot look for.
  for (const char* p = from; p <= last; ++p) {
    if (sameAnyCase(static_cast<unsigned char>(*p), first) && matchesAt(p)) return p;
  }
  return nullptr;
}

#if defined(__x86_64__)
namespace {

__attribute__((target("avx2,bmi"))) const char* findVector(const char* from, const char* end,
                                                           const char* run, std::size_t length,
                                                           bool anyCase,
                                                           bool (*verify)(const void*, const char*),
                                                           const void* finder, const char*& stop) {
  const std::size_t tail = length - 1;
  const VectorByte head = vectorByte(static_cast<unsigned char>(run[0]), anyCase);
  const VectorByte last = vectorByte(static_cast<unsigned char>(run[tail]), anyCase);
  const char* p = from;
  // Both loads of 32 bytes stay within [from, end).
  for (; end - p >= static_cast<std::ptrdiff_t>(tail + 32); p += 32) {
    // Bit i stays set when the first byte matches at p + i and the last at p + i + tail. A run of
    // 3 has tail 2, so the loop needs 34 bytes left. The lowest bit is tried first, which makes
    // the hit the earliest.
    std::uint32_t mask = vectorMask(p, head) & vectorMask(p + tail, last);
    while (mask != 0) {
      const char* candidate = p + std::countr_zero(mask);
      if (verify(finder, candidate)) return candidate;
      // Clears the lowest set bit: 1010 becomes 1000.
      mask &= mask - 1;
    }
  }
  // Starts before p are ruled out, so the caller can resume here without missing or repeating any.
  stop = p;
  return nullptr;
}

}  // namespace
#endif

const char* ByteFinder::find(const char* from, const char* end) const {
  if (length_ == 0 || end - from < static_cast<std::ptrdiff_t>(length_)) return nullptr;
#if defined(__x86_64__)
  // Asked once per process, on the first search.
  static const bool vector = haveAvx2();
  if (vector) {
    auto verify = [](const void* self, const char* at) {
      return static_cast<const ByteFinder*>(self)->matchesAt(at);
    };
    const char* stop = from;
    if (const char* hit = findVector(from, end, run_, length_, anyCase_, verify, this, stop))
      return hit;
    // The rest is shorter than a vector beside the run.
    return findPlain(stop, end);
  }
#endif
  return findPlain(from, end);
}

}  // namespace zt
