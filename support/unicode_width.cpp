/*
 * Sorts a code point into its class by the cheapest test that settles it: printable ASCII first,
 * then the basic plane's own lookup, and a binary search of the ranges for the higher planes.
 */
#include "support/unicode_width.h"

#include <algorithm>
#include <iterator>

#include "support/unicode_width_ranges.h"

namespace zt {

namespace {

CharClass classFromRanges(char32_t code) {
  const UnicodeRange* end = std::end(kUnicodeRanges);
  // Finds the first range starting after the code, so the one before it is the only candidate.
  // This needs ascending ranges that do not overlap.
  const UnicodeRange* range =
      std::upper_bound(std::begin(kUnicodeRanges), end, code,
                       [](char32_t value, const UnicodeRange& r) { return value < r.first; });
  if (range == std::begin(kUnicodeRanges)) return CharClass::kNarrow;
  --range;
  return code <= range->last ? range->kind : CharClass::kNarrow;
}

}  // namespace

CharClass charClass(char32_t code) {
  if (code >= 0x20 && code < 0x7F) return CharClass::kNarrow;
  if (code < 0x10000) return basicPlaneClass(code);
  if (code > 0x10FFFF) return CharClass::kHidden;
  return classFromRanges(code);
}

const char* unicodeVersion() { return kUnicodeVersion; }

}  // namespace zt
