// The formatter of the dump view: a printf-like format whose conversions
// take their values from a block of file bytes instead of arguments.
//
//   %[-][|][0][width|*][.precision|.*][L|l|H|h]conversion
//
// "-" left-justifies, "|" centres, "0" pads with zeros.  A "*" width or
// precision is the next 16-bit little-endian value of the data.  Numbers
// are 16-bit unless sized 32-bit (L, l) or 8-bit (H, h).  Conversions: d u
// x X o b (numbers; hexadecimal digits in lower case), c (one byte, 0 shown
// as a blank), p (4 bytes as segment:offset), s (bytes up to a zero byte,
// at most precision of them), r (moves back by width bytes, shows nothing);
// any other character stands for itself.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zt {

// Room a number of appendNumber may take: 32 binary digits, a sign, NUL.
inline constexpr std::size_t kNumberRoom = 34;

// `value` as text in `radix` (2 to 36; signed only in radix 10, digits
// above 9 in lower case), NUL-terminated.  Answers the address just after
// the digits.  An unknown radix writes an empty text.
char* appendNumber(std::int32_t value, char* destination, unsigned radix);

// Where a character of a formatted line comes from: the data bytes
// [first, end) that the conversion writing it consumed, counted from the
// data's start; none (first == end) for the format's own text and for a
// conversion that consumed nothing.
struct SourceBytes {
  std::int32_t first = 0;
  std::int32_t end = 0;
};

// Writes one line of `format` over `data` into `destination`, cut to
// `destinationSize` bytes with its NUL.  Bytes past `length` (and before
// the data, after a rewind) are never read: a conversion that needs them
// is shown as blanks of its width.  Answers the data bytes consumed,
// rewinds counting negatively.  `sources`, when given (`destinationSize`
// entries), receives the source of each character written.
int formatLine(char* destination, std::size_t destinationSize, const char* format,
               const std::uint8_t* data, std::uint16_t length, SourceBytes* sources = nullptr);

}  // namespace zt
