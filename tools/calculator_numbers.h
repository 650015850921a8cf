// The calculator's number texts: how the entry is read and written in each
// base and in fixed mode.  Integers are 32-bit two's complement; reading
// accumulates modulo 2^32, so an over-long number wraps as the arithmetic
// does.  Texts never depend on the locale.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zt {

// Base 2: leading decimal digits, "1" a one bit and any other digit a zero
// bit.  Bases 8, 10 and 16: blanks, an optional sign, then the digits of
// the base (either case).  Reading stops at the first character that does
// not fit; no digits at all read as 0.
std::int32_t readInteger(const char* text, int base);

// Blanks, an optional sign, decimal digits with at most one point.
// Nothing readable is 0; a magnitude beyond the float range reads as the
// largest float of that sign.
float readFixed(const char* text);

// Room for the longest text either writer produces, with its NUL.
inline constexpr std::size_t kNumberTextSize = 64;

// Base 2: exactly 32 characters, most significant bit first.  Base 8 and
// 16: the 32-bit pattern unsigned, lower-case.  Base 10: signed.
void writeInteger(std::int32_t value, int base, char (&out)[kNumberTextSize]);
// Six decimals, as "%f".
void writeFixed(float value, char (&out)[kNumberTextSize]);

// Truncates towards zero; values beyond the 32-bit range give its nearest
// end and NaN gives 0, where a plain conversion would be undefined.
std::int32_t truncateToInteger(float value);

}  // namespace zt
