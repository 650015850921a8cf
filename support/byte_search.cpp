/*
 * Narrows a range to the few places where a run could start, then compares those in full. The two
 * entry points settle runs that are too long, single bytes and letterless runs, and pass the rest
 * to findWide, which calls a search chosen once per case mode from what the processor supports.
 * The vector loops take places in rising order and hand candidates to verify; whatever is too
 * short for another round goes to findPlain. The kAnyCase parameter runs through all of it, so an
 * exact search carries no folding work.
 */
#include "support/byte_search.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace zt {
namespace {

// Setting bit 0x20 maps 'A'..'Z' onto 'a'..'z'. The neighbours stay out: '@' becomes 0x60, one
// below 'a', and '[' becomes 0x7b, one above 'z'. Bytes above 127 keep their top bit and so exceed
// 'z'.
bool isLetter(unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }

// How one byte of the run is compared: a byte x matches when
// (x | fold) == want.  fold is 0x20 for a letter compared in any case.
struct ByteTest {
  unsigned char fold;
  unsigned char want;
};

template <bool kAnyCase>
ByteTest byteTest(char c) {
  auto byte = static_cast<unsigned char>(c);
  // 'K' (0x4b) gives {0x20, 0x6b}, which only 0x4b and 0x6b pass. Folding is limited to letters
  // because with it '@' would also match '`'.
  if (kAnyCase && isLetter(byte)) return {0x20, static_cast<unsigned char>(byte | 0x20)};
  return {0, byte};
}

bool passes(const ByteTest& test, char c) {
  return (static_cast<unsigned char>(c) | test.fold) == test.want;
}

// With n == 0 this is true, which verify and findPlain rely on for runs that have no bytes left to
// compare.
template <bool kAnyCase>
bool sameBytes(const char* at, const char* run, std::size_t n) {
  if constexpr (kAnyCase) {
    for (std::size_t i = 0; i < n; ++i) {
      if (!passes(byteTest<true>(run[i]), at[i])) return false;
    }
    return true;
  } else {
    return std::memcmp(at, run, n) == 0;
  }
}

// The places of [at, end) from which the run would fit, one by one.
template <bool kAnyCase>
const char* findPlain(const char* at, const char* end, const char* run, std::size_t length) {
  // The vector loops can leave as few as length - 1 bytes. Then `last` is at - 1 and neither loop
  // below runs.
  const char* last = end - length;  // the last place the run fits
  if constexpr (kAnyCase) {
    const ByteTest head = byteTest<true>(run[0]);
    for (; at <= last; ++at) {
      if (passes(head, *at) && sameBytes<true>(at + 1, run + 1, length - 1)) return at;
    }
    return nullptr;
  } else {
    while (at <= last) {
      // The count covers starting places only, so a first byte found here always has room for the
      // whole run after it.
      const void* first = std::memchr(at, run[0], static_cast<std::size_t>(last - at) + 1);
      if (!first) return nullptr;
      at = static_cast<const char*>(first);
      if (std::memcmp(at + 1, run + 1, length - 1) == 0) return at;
      ++at;
    }
    return nullptr;
  }
}

#if defined(__x86_64__)
// Bit i of `candidates` marks a place at + i where the first and last
// bytes agree; each is compared in full.
template <bool kAnyCase>
const char* verify(std::uint32_t candidates, const char* at, const char* run, std::size_t length) {
  // A single letter searched in any case gets here with length 1. Its first and last bytes are the
  // same one, so nothing is left to compare.
  const std::size_t middle = length > 2 ? length - 2 : 0;
  // Each step clears the lowest set bit, so places come in rising order: 0b10100 tries at + 2,
  // then at + 4. The first success is therefore the earliest.
  for (; candidates != 0; candidates &= candidates - 1) {
    const char* place = at + std::countr_zero(candidates);
    if (sameBytes<kAnyCase>(place + 1, run + 1, middle)) return place;
  }
  return nullptr;
}

struct WideTest {
  __m256i fold;
  __m256i want;
};

// The target attribute permits AVX2 instructions in this function alone. It may run only after
// chooseSearch has found the processor able to execute them.
__attribute__((target("avx2"))) WideTest wideTest(const ByteTest& test) {
  return {_mm256_set1_epi8(static_cast<char>(test.fold)),
          _mm256_set1_epi8(static_cast<char>(test.want))};
}

// 0xff in each byte of the 32 at `at` that passes the test.
template <bool kAnyCase>
__attribute__((target("avx2"))) __m256i passing(const char* at, const WideTest& test) {
  __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  if constexpr (kAnyCase) bytes = _mm256_or_si256(bytes, test.fold);
  return _mm256_cmpeq_epi8(bytes, test.want);
}

template <bool kAnyCase>
__attribute__((target("avx2,bmi"))) const char* findAvx2(const char* begin, const char* end,
                                                         const char* run, std::size_t length) {
  const WideTest first = wideTest(byteTest<kAnyCase>(run[0]));
  const WideTest last = wideTest(byteTest<kAnyCase>(run[length - 1]));
  const char* at = begin;
  // 64 places a round, tested together: a round without a candidate, the
  // common case, costs one branch.
  for (; end - at >= static_cast<std::ptrdiff_t>(length + 63); at += 64) {
    __m256i low =
        _mm256_and_si256(passing<kAnyCase>(at, first), passing<kAnyCase>(at + length - 1, last));
    // The second 32 places start at at + 32, and their last bytes lie length - 1 further on, hence
    // 31 + length.
    __m256i high = _mm256_and_si256(passing<kAnyCase>(at + 32, first),
                                    passing<kAnyCase>(at + 31 + length, last));
    __m256i either = _mm256_or_si256(low, high);
    if (_mm256_testz_si256(either, either)) continue;
    auto lowCandidates = static_cast<std::uint32_t>(_mm256_movemask_epi8(low));
    // The low half is settled before the high one; otherwise a later occurrence could be returned
    // ahead of an earlier one.
    if (const char* found = verify<kAnyCase>(lowCandidates, at, run, length)) return found;
    auto highCandidates = static_cast<std::uint32_t>(_mm256_movemask_epi8(high));
    if (const char* found = verify<kAnyCase>(highCandidates, at + 32, run, length)) return found;
  }
  return findPlain<kAnyCase>(at, end, run, length);
}

template <bool kAnyCase>
__m128i passing16(const char* at, const ByteTest& test) {
  __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  if constexpr (kAnyCase) bytes = _mm_or_si128(bytes, _mm_set1_epi8(static_cast<char>(test.fold)));
  return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(test.want)));
}

template <bool kAnyCase>
const char* findSse2(const char* begin, const char* end, const char* run, std::size_t length) {
  const ByteTest first = byteTest<kAnyCase>(run[0]);
  const ByteTest last = byteTest<kAnyCase>(run[length - 1]);
  const char* at = begin;
  // As in findAvx2, with one vector of 16 places: the load for the last byte ends at at + length +
  // 14.
  for (; end - at >= static_cast<std::ptrdiff_t>(length + 15); at += 16) {
    auto candidates = static_cast<std::uint32_t>(_mm_movemask_epi8(
        _mm_and_si128(passing16<kAnyCase>(at, first), passing16<kAnyCase>(at + length - 1, last))));
    if (candidates != 0) {
      if (const char* found = verify<kAnyCase>(candidates, at, run, length)) return found;
    }
  }
  return findPlain<kAnyCase>(at, end, run, length);
}

using Search = const char* (*)(const char*, const char*, const char*, std::size_t);

template <bool kAnyCase>
Search chooseSearch() {
  // Makes the feature queries below valid even when a search runs during static initialisation,
  // before the runtime's own setup.
  __builtin_cpu_init();
  // Both features are needed, since findAvx2 is built for both.
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") ? findAvx2<kAnyCase>
                                                                         : findSse2<kAnyCase>;
}
#endif

template <bool kAnyCase>
const char* findWide(const char* begin, const char* end, const char* run, std::size_t length) {
#if defined(__x86_64__)
  // Each case mode has its own static, set on the first call; the language makes that
  // initialisation safe across threads.
  static const Search search = chooseSearch<kAnyCase>();
  return search(begin, end, run, length);
#else
  return findPlain<kAnyCase>(begin, end, run, length);
#endif
}

}  // namespace

const char* searchBytes(const char* begin, const char* end, const char* run, std::size_t length) {
  // This also answers an empty range. From here on, the run fits at least once.
  if (end - begin < static_cast<std::ptrdiff_t>(length)) return nullptr;
  // One byte: the library's own search is as wide as it gets.
  if (length == 1)
    return static_cast<const char*>(
        std::memchr(begin, run[0], static_cast<std::size_t>(end - begin)));
  return findWide<false>(begin, end, run, length);
}

const char* searchBytesAnyCase(const char* begin, const char* end, const char* run,
                               std::size_t length) {
  // A run without letters, such as "12:30", matches the same places in either mode, so it takes
  // the cheaper exact search.
  bool letters = false;
  for (std::size_t i = 0; i < length && !letters; ++i)
    letters = isLetter(static_cast<unsigned char>(run[i]));
  if (!letters) return searchBytes(begin, end, run, length);
  if (end - begin < static_cast<std::ptrdiff_t>(length)) return nullptr;
  return findWide<true>(begin, end, run, length);
}

}  // namespace zt
