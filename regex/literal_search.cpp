/*
 * Finds a literal by comparing its first and last bytes at many places at once, then checking the
 * bytes between only where both agree. findLiteral handles ranges that are too short and one-byte
 * literals, then calls a finder picked once for the processor. The wide finders leave the end of
 * the range to findPlain, which tries places one by one.
 */
#include "regex/literal_search.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace zt {
namespace {

// The places of [at, end) from which the literal would fit, one by one.
const char* findPlain(const char* at, const char* end, const char* literal, std::size_t length) {
  const char* last = end - length;  // the last place the literal fits
  // After a wide round `at` can be one past `last`, which leaves no place to try.
  while (at <= last) {
    const void* first = std::memchr(at, literal[0], static_cast<std::size_t>(last - at) + 1);
    if (!first) return nullptr;
    at = static_cast<const char*>(first);
    if (std::memcmp(at + 1, literal + 1, length - 1) == 0) return at;
    ++at;
  }
  return nullptr;
}

#if defined(__x86_64__)
// Bit i of `candidates` marks a place at + i where the first and last
// bytes agree; each is compared in full.
inline const char* verify(std::uint32_t candidates, const char* at, const char* literal,
                          std::size_t length) {
  // Clears the lowest set bit each time, so places are tried in ascending order and the first hit
  // is the earliest: bits 0110 try place 1, then 2.
  for (; candidates != 0; candidates &= candidates - 1) {
    const char* place = at + std::countr_zero(candidates);
    // Needs length >= 2, which findLiteral ensures. The last byte has already agreed, so a
    // two-byte literal compares nothing more.
    if (std::memcmp(place + 1, literal + 1, length - 2) == 0) return place;
  }
  return nullptr;
}

// Compiled for AVX2 whatever the build's own target, so it may run only after chooseFinder has
// found the support.
__attribute__((target("avx2,bmi"))) const char* findAvx2(const char* begin, const char* end,
                                                         const char* literal, std::size_t length) {
  const __m256i first = _mm256_set1_epi8(literal[0]);
  const __m256i last = _mm256_set1_epi8(literal[length - 1]);
  const char* at = begin;
  // 64 places a round, tested together: a round without a candidate, the
  // common case, costs one branch.
  for (; end - at >= static_cast<std::ptrdiff_t>(length + 63); at += 64) {
    __m256i lowHeads = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    // Shifted by length - 1, so byte i of heads and tails are the two ends of a literal placed at
    // at + i.
    __m256i lowTails = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + length - 1));
    __m256i highHeads = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32));
    // The load ends at at + length + 62, which is why a round needs length + 63 bytes: 69 for a
    // literal of 6.
    __m256i highTails = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 31 + length));
    __m256i low =
        _mm256_and_si256(_mm256_cmpeq_epi8(lowHeads, first), _mm256_cmpeq_epi8(lowTails, last));
    __m256i high =
        _mm256_and_si256(_mm256_cmpeq_epi8(highHeads, first), _mm256_cmpeq_epi8(highTails, last));
    if (_mm256_testz_si256(_mm256_or_si256(low, high), _mm256_or_si256(low, high))) continue;
    auto lowCandidates = static_cast<std::uint32_t>(_mm256_movemask_epi8(low));
    // The low half goes first so that the earliest match wins.
    if (const char* found = verify(lowCandidates, at, literal, length)) return found;
    auto highCandidates = static_cast<std::uint32_t>(_mm256_movemask_epi8(high));
    if (const char* found = verify(highCandidates, at + 32, literal, length)) return found;
  }
  return findPlain(at, end, literal, length);
}

const char* findSse2(const char* begin, const char* end, const char* literal, std::size_t length) {
  const __m128i first = _mm_set1_epi8(literal[0]);
  const __m128i last = _mm_set1_epi8(literal[length - 1]);
  const char* at = begin;
  for (; end - at >= static_cast<std::ptrdiff_t>(length + 15); at += 16) {
    __m128i heads = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    __m128i tails = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + length - 1));
    auto candidates = static_cast<std::uint32_t>(_mm_movemask_epi8(
        _mm_and_si128(_mm_cmpeq_epi8(heads, first), _mm_cmpeq_epi8(tails, last))));
    if (candidates != 0) {
      if (const char* found = verify(candidates, at, literal, length)) return found;
    }
  }
  return findPlain(at, end, literal, length);
}

using Finder = const char* (*)(const char*, const char*, const char*, std::size_t);

Finder chooseFinder() {
  __builtin_cpu_init();
  // SSE2 needs no test, being part of every x86-64 processor.
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") ? findAvx2 : findSse2;
}
#endif

}  // namespace

const char* findLiteral(const char* begin, const char* end, const char* literal,
                        std::size_t length) {
  // Also keeps end - length in findPlain from falling before the start of the range.
  if (end - begin < static_cast<std::ptrdiff_t>(length)) return nullptr;
  // One byte: the library's own search is as wide as it gets.
  if (length == 1)
    return static_cast<const char*>(
        std::memchr(begin, literal[0], static_cast<std::size_t>(end - begin)));
#if defined(__x86_64__)
  // Chosen on the first call that gets here and kept for later ones.
  static const Finder find = chooseFinder();
  return find(begin, end, literal, length);
#else
  return findPlain(begin, end, literal, length);
#endif
}

}  // namespace zt
