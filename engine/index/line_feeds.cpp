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

// Skips from `i` on, a line feed at a time; `found` counts on.
std::size_t skipPlain(const char* bytes, std::size_t i, std::size_t n, std::uint64_t wanted,
                      std::uint64_t& found) {
  while (found < wanted) {
    const void* lf = std::memchr(bytes + i, '\n', n - i);
    if (!lf) return n;
    ++found;
    i = static_cast<std::size_t>(static_cast<const char*>(lf) - bytes) + 1;
  }
  return i;
}

// The place of set bit number r (from 0) of `mask`, which has more.
inline std::size_t nthSetBit(std::uint64_t mask, std::uint64_t r) {
  for (; r > 0; --r) mask &= mask - 1;
  return static_cast<std::size_t>(__builtin_ctzll(mask));
}

// After the masks of four 64-byte pieces at `at`, whose line feeds number
// `counts`: false with `found` counted on when they hold fewer than are
// still wanted, else true with `searched` just past the wanted one.
inline bool takeFour(const std::uint64_t (&masks)[4], const std::uint64_t (&counts)[4],
                     std::size_t at, std::uint64_t wanted, std::uint64_t& found,
                     std::size_t& searched) {
  if (found + counts[0] + counts[1] + counts[2] + counts[3] < wanted) {
    found += counts[0] + counts[1] + counts[2] + counts[3];
    return false;
  }
  for (std::size_t k = 0;; ++k) {
    if (found + counts[k] >= wanted) {
      searched = at + 64 * k + nthSetBit(masks[k], wanted - found - 1) + 1;
      found = wanted;
      return true;
    }
    found += counts[k];
  }
}

#if defined(__x86_64__)
// The line feeds among the 64 bytes at `at`, one bit each, with 16-byte
// compares.
inline std::uint64_t feedMaskSse2(const char* at) {
  const __m128i feed = _mm_set1_epi8('\n');
  auto maskOf = [&](std::size_t offset) {
    __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + offset));
    return static_cast<std::uint64_t>(
        static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, feed))));
  };
  return maskOf(0) | maskOf(16) << 16 | maskOf(32) << 32 | maskOf(48) << 48;
}

std::size_t findSse2(const char* bytes, std::size_t n, StartSink& sink, std::int64_t* first,
                     std::size_t& searched) {
  std::size_t i = 0;
  for (; i + 64 <= n; i += 64) {
    if (!putStarts(feedMaskSse2(bytes + i), i, sink, searched)) {
      return static_cast<std::size_t>(sink.out - first);
    }
  }
  return finishPlain(bytes, i, n, sink, first, searched);
}

std::size_t skipSse2(const char* bytes, std::size_t n, std::uint64_t wanted, std::uint64_t& found) {
  std::size_t i = 0;
  std::size_t searched = 0;
  for (; i + 256 <= n; i += 256) {
    const std::uint64_t masks[4] = {feedMaskSse2(bytes + i), feedMaskSse2(bytes + i + 64),
                                    feedMaskSse2(bytes + i + 128), feedMaskSse2(bytes + i + 192)};
    const std::uint64_t counts[4] = {static_cast<std::uint64_t>(__builtin_popcountll(masks[0])),
                                     static_cast<std::uint64_t>(__builtin_popcountll(masks[1])),
                                     static_cast<std::uint64_t>(__builtin_popcountll(masks[2])),
                                     static_cast<std::uint64_t>(__builtin_popcountll(masks[3]))};
    if (takeFour(masks, counts, i, wanted, found, searched)) return searched;
  }
  return skipPlain(bytes, i, n, wanted, found);
}

// The line feeds among the 64 bytes at `at`, one bit each.
__attribute__((target("avx2"))) inline std::uint64_t feedMask(const char* at) {
  const __m256i feed = _mm256_set1_epi8('\n');
  __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32));
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, feed))) |
         static_cast<std::uint64_t>(
             static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, feed))))
             << 32;
}

__attribute__((target("avx2,popcnt"))) std::size_t skipAvx2(const char* bytes, std::size_t n,
                                                            std::uint64_t wanted,
                                                            std::uint64_t& found) {
  std::size_t i = 0;
  std::size_t searched = 0;
  for (; i + 256 <= n; i += 256) {
    const std::uint64_t masks[4] = {feedMask(bytes + i), feedMask(bytes + i + 64),
                                    feedMask(bytes + i + 128), feedMask(bytes + i + 192)};
    const std::uint64_t counts[4] = {static_cast<std::uint64_t>(_mm_popcnt_u64(masks[0])),
                                     static_cast<std::uint64_t>(_mm_popcnt_u64(masks[1])),
                                     static_cast<std::uint64_t>(_mm_popcnt_u64(masks[2])),
                                     static_cast<std::uint64_t>(_mm_popcnt_u64(masks[3]))};
    if (takeFour(masks, counts, i, wanted, found, searched)) return searched;
  }
  return skipPlain(bytes, i, n, wanted, found);
}

// From `i` on, where the room may run out: a start at a time, stopping at
// the line feed that fills it.
__attribute__((target("avx2"))) std::size_t finishCarefully(const char* bytes, std::size_t i,
                                                            std::size_t n, StartSink& sink,
                                                            std::int64_t* first,
                                                            std::size_t& searched) {
  for (; i + 64 <= n; i += 64) {
    if (!putStarts(feedMask(bytes + i), i, sink, searched)) {
      return static_cast<std::size_t>(sink.out - first);
    }
  }
  return finishPlain(bytes, i, n, sink, first, searched);
}

// The start after the lowest line feed `mask` has left, which it clears;
// with none left, any value.
__attribute__((target("bmi"))) inline std::int64_t takeLowest(std::uint64_t& mask,
                                                              std::int64_t after) {
  std::int64_t start = after + static_cast<std::int64_t>(_tzcnt_u64(mask));
  mask = _blsr_u64(mask);
  return start;
}

// Where more than a mask's worth of room is left, each mask's first starts
// are written whether or not it has that many line feeds, and the output
// moves on by the true count: the stores beyond it land in room that the
// next mask overwrites or that the caller never counts.  That spares a
// branch per line feed, which is mispredicted whenever the lengths vary.
// Some room is always left for the careful loop, which stops at the line
// feed that fills it.
__attribute__((target("avx2,bmi,popcnt"))) std::size_t findAvx2(const char* bytes, std::size_t n,
                                                                StartSink& sink,
                                                                std::int64_t* first,
                                                                std::size_t& searched) {
  std::size_t i = 0;
  std::int64_t* out = sink.out;
  for (; i + 64 <= n && sink.stop - out > 64; i += 64) {
    std::uint64_t mask = feedMask(bytes + i);
    const auto count = static_cast<std::size_t>(_mm_popcnt_u64(mask));
    const std::int64_t after = sink.base + static_cast<std::int64_t>(i) + 1;
    out[0] = takeLowest(mask, after);
    out[1] = takeLowest(mask, after);
    if (count > 2) {
      out[2] = takeLowest(mask, after);
      out[3] = takeLowest(mask, after);
      for (std::int64_t* more = out + 4; mask != 0;) *more++ = takeLowest(mask, after);
    }
    out += count;
  }
  sink.out = out;
  return finishCarefully(bytes, i, n, sink, first, searched);
}

// With byte compression a mask becomes the indices of its line feeds, in
// order, which widen eight at a time into starts: no branch per line feed
// and, below nine line feeds in 64 bytes, none per mask either.  The same
// room rule as above.  (The masked forms of the widening keep the compiler
// from taking the unmasked ones' undefined lanes for unset values.)
__attribute__((target("avx512f,avx512bw,avx512vbmi2,popcnt"))) std::size_t findAvx512(
    const char* bytes, std::size_t n, StartSink& sink, std::int64_t* first, std::size_t& searched) {
  alignas(64) static const std::uint8_t kIndices[64] = {
      0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
      22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43,
      44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63};
  const __m512i feed = _mm512_set1_epi8('\n');
  const __m512i indices = _mm512_load_si512(kIndices);
  std::size_t i = 0;
  std::int64_t* out = sink.out;
  for (; i + 64 <= n && sink.stop - out > 64; i += 64) {
    __mmask64 mask = _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(bytes + i), feed);
    const auto count = static_cast<std::size_t>(_mm_popcnt_u64(mask));
    const __m512i packed = _mm512_maskz_compress_epi8(mask, indices);
    const __m512i after = _mm512_set1_epi64(sink.base + static_cast<std::int64_t>(i) + 1);
    _mm512_storeu_si512(
        out, _mm512_add_epi64(
                 _mm512_maskz_cvtepu8_epi64(0xFF, _mm512_maskz_extracti32x4_epi32(0xF, packed, 0)),
                 after));
    if (count > 8) {
      alignas(64) std::uint8_t found[64];
      _mm512_store_si512(found, packed);
      for (std::size_t j = 8; j < count; j += 8) {
        __m128i eight = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(found + j));
        _mm512_storeu_si512(out + j,
                            _mm512_add_epi64(_mm512_maskz_cvtepu8_epi64(0xFF, eight), after));
      }
    }
    out += count;
  }
  sink.out = out;
  return finishCarefully(bytes, i, n, sink, first, searched);
}

__attribute__((target("avx512f,avx512bw"))) inline std::uint64_t feedMask512(const char* at) {
  return _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(at), _mm512_set1_epi8('\n'));
}

__attribute__((target("avx512f,avx512bw,popcnt"))) std::size_t skipAvx512(const char* bytes,
                                                                          std::size_t n,
                                                                          std::uint64_t wanted,
                                                                          std::uint64_t& found) {
  auto maskOf = feedMask512;
  std::size_t i = 0;
  std::size_t searched = 0;
  for (; i + 256 <= n; i += 256) {
    const std::uint64_t masks[4] = {maskOf(bytes + i), maskOf(bytes + i + 64),
                                    maskOf(bytes + i + 128), maskOf(bytes + i + 192)};
    const std::uint64_t counts[4] = {static_cast<std::uint64_t>(_mm_popcnt_u64(masks[0])),
                                     static_cast<std::uint64_t>(_mm_popcnt_u64(masks[1])),
                                     static_cast<std::uint64_t>(_mm_popcnt_u64(masks[2])),
                                     static_cast<std::uint64_t>(_mm_popcnt_u64(masks[3]))};
    if (takeFour(masks, counts, i, wanted, found, searched)) return searched;
  }
  return skipPlain(bytes, i, n, wanted, found);
}

#endif

std::size_t findPlain(const char* bytes, std::size_t n, StartSink& sink, std::int64_t* first,
                      std::size_t& searched) {
  return finishPlain(bytes, 0, n, sink, first, searched);
}

}  // namespace

bool hasFeedCompares(FeedCompares kind) {
#if defined(__x86_64__)
  __builtin_cpu_init();
  switch (kind) {
    case FeedCompares::kPlain:
    case FeedCompares::kSse2:
      return true;
    case FeedCompares::kAvx2:
      return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
             __builtin_cpu_supports("popcnt");
    case FeedCompares::kAvx512:
      return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
             __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("popcnt");
  }
  return false;
#else
  return kind == FeedCompares::kPlain;
#endif
}

std::size_t findLineStartsWith(FeedCompares kind, const char* bytes, std::size_t n,
                               std::int64_t base, std::int64_t* out, std::size_t room,
                               std::size_t& searched) {
  searched = 0;
  if (room == 0) return 0;
  StartSink sink{out, out + room, base};
#if defined(__x86_64__)
  switch (kind) {
    case FeedCompares::kPlain:
      break;
    case FeedCompares::kSse2:
      return findSse2(bytes, n, sink, out, searched);
    case FeedCompares::kAvx2:
      return findAvx2(bytes, n, sink, out, searched);
    case FeedCompares::kAvx512:
      return findAvx512(bytes, n, sink, out, searched);
  }
#endif
  return findPlain(bytes, n, sink, out, searched);
}

std::size_t skipLineFeedsWith(FeedCompares kind, const char* bytes, std::size_t n,
                              std::uint64_t wanted, std::uint64_t& found) {
  found = 0;
  if (wanted == 0) return 0;
#if defined(__x86_64__)
  switch (kind) {
    case FeedCompares::kPlain:
      break;
    case FeedCompares::kSse2:
      return skipSse2(bytes, n, wanted, found);
    case FeedCompares::kAvx2:
      return skipAvx2(bytes, n, wanted, found);
    case FeedCompares::kAvx512:
      return skipAvx512(bytes, n, wanted, found);
  }
#endif
  return skipPlain(bytes, 0, n, wanted, found);
}

namespace {

FeedCompares widestCompares() {
  static const FeedCompares widest = hasFeedCompares(FeedCompares::kAvx512) ? FeedCompares::kAvx512
                                     : hasFeedCompares(FeedCompares::kAvx2) ? FeedCompares::kAvx2
                                                                            : FeedCompares::kSse2;
  return widest;
}

}  // namespace

std::size_t findLineStarts(const char* bytes, std::size_t n, std::int64_t base, std::int64_t* out,
                           std::size_t room, std::size_t& searched) {
  return findLineStartsWith(widestCompares(), bytes, n, base, out, room, searched);
}

std::size_t skipLineFeeds(const char* bytes, std::size_t n, std::uint64_t wanted,
                          std::uint64_t& found) {
  return skipLineFeedsWith(widestCompares(), bytes, n, wanted, found);
}

}  // namespace zt
