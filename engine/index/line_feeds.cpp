#include "engine/index/line_feeds.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace zt {
namespace {

// Where the starts go, and where they must stop.
struct StartSink {
  std::int64_t* out;
  std::int64_t* stop;
  std::int64_t base;
};

// The starts after the line feeds that `mask` marks among the 64 bytes at
// `at`.  False when the room ran out, with `searched` just past the line
// feed that filled it.
inline bool putStarts(std::uint64_t mask, std::size_t at, StartSink& sink, std::size_t& searched) {
  while (mask != 0) {
    std::size_t feed = at + static_cast<std::size_t>(__builtin_ctzll(mask));
    *sink.out++ = sink.base + static_cast<std::int64_t>(feed) + 1;
    if (sink.out == sink.stop) {
      searched = feed + 1;
      return false;
    }
    mask &= mask - 1;
  }
  return true;
}

// The bytes from `i` on, fewer than a mask's worth or with no wide compares.
std::size_t finishPlain(const char* bytes, std::size_t i, std::size_t n, StartSink& sink,
                        std::int64_t* first, std::size_t& searched) {
  while (const void* lf = std::memchr(bytes + i, '\n', n - i)) {
    std::size_t feed = static_cast<std::size_t>(static_cast<const char*>(lf) - bytes);
    *sink.out++ = sink.base + static_cast<std::int64_t>(feed) + 1;
    i = feed + 1;
    if (sink.out == sink.stop) {
      searched = i;
      return static_cast<std::size_t>(sink.out - first);
    }
  }
  searched = n;
  return static_cast<std::size_t>(sink.out - first);
}

#if defined(__x86_64__)
std::size_t findSse2(const char* bytes, std::size_t n, StartSink& sink, std::int64_t* first,
                     std::size_t& searched) {
  const __m128i feed = _mm_set1_epi8('\n');
  auto maskOf = [&](std::size_t at) {
    __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
    return static_cast<std::uint64_t>(
        static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, feed))));
  };
  std::size_t i = 0;
  for (; i + 64 <= n; i += 64) {
    std::uint64_t mask =
        maskOf(i) | maskOf(i + 16) << 16 | maskOf(i + 32) << 32 | maskOf(i + 48) << 48;
    if (!putStarts(mask, i, sink, searched)) return static_cast<std::size_t>(sink.out - first);
  }
  return finishPlain(bytes, i, n, sink, first, searched);
}

__attribute__((target("avx2"))) std::size_t findAvx2(const char* bytes, std::size_t n,
                                                     StartSink& sink, std::int64_t* first,
                                                     std::size_t& searched) {
  const __m256i feed = _mm256_set1_epi8('\n');
  std::size_t i = 0;
  for (; i + 64 <= n; i += 64) {
    __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + i));
    __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + i + 32));
    std::uint64_t mask =
        static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, feed))) |
        static_cast<std::uint64_t>(
            static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, feed))))
            << 32;
    if (!putStarts(mask, i, sink, searched)) return static_cast<std::size_t>(sink.out - first);
  }
  return finishPlain(bytes, i, n, sink, first, searched);
}

using Finder = std::size_t (*)(const char*, std::size_t, StartSink&, std::int64_t*, std::size_t&);

Finder chooseFinder() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") ? findAvx2 : findSse2;
}
#endif

}  // namespace

std::size_t findLineStarts(const char* bytes, std::size_t n, std::int64_t base, std::int64_t* out,
                           std::size_t room, std::size_t& searched) {
  searched = 0;
  if (room == 0) return 0;
  StartSink sink{out, out + room, base};
#if defined(__x86_64__)
  static const Finder find = chooseFinder();
  return find(bytes, n, sink, out, searched);
#else
  return finishPlain(bytes, 0, n, sink, out, searched);
#endif
}

}  // namespace zt
