// Finding the line feeds of a block, the inner loop of the line scan.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zt {

// Calls found(i) for the index i of every line feed in bytes[0, n), in
// order, until it answers true; answers whether it did.  Where 16-byte
// compares exist, 64 bytes at a time become one bit mask, which costs less
// than a memchr call per line when lines are short.
template <typename Found>
inline bool eachLineFeed(const char* bytes, std::size_t n, Found found) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i feed = _mm_set1_epi8('\n');
  auto maskOf = [&](std::size_t at) {
    __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
    return static_cast<std::uint64_t>(
        static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, feed))));
  };
  for (; i + 64 <= n; i += 64) {
    std::uint64_t mask =
        maskOf(i) | maskOf(i + 16) << 16 | maskOf(i + 32) << 32 | maskOf(i + 48) << 48;
    while (mask != 0) {
      if (found(i + static_cast<std::size_t>(__builtin_ctzll(mask)))) return true;
      mask &= mask - 1;
    }
  }
#endif
  while (const void* lf = std::memchr(bytes + i, '\n', n - i)) {
    std::size_t at = static_cast<std::size_t>(static_cast<const char*>(lf) - bytes);
    if (found(at)) return true;
    i = at + 1;
  }
  return false;
}

}  // namespace zt
