#include "tools/calculator_numbers.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace zt {
namespace {

int digitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return 99;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

const char* skipBlanks(const char* text) {
  while (*text == ' ' || *text == '\t') ++text;
  return text;
}

std::int32_t readBinary(const char* text) {
  std::uint32_t value = 0;
  for (; isDigit(*text); ++text) value = (value << 1) | (*text == '1' ? 1u : 0u);
  return static_cast<std::int32_t>(value);
}

// How far the decimal number at `text` (after any sign) reaches, and
// whether it has a whole part that is not zero.
const char* endOfDecimal(const char* text, bool& wholePart) {
  bool point = false;
  wholePart = false;
  for (; isDigit(*text) || (*text == '.' && !point); ++text) {
    if (*text == '.') {
      point = true;
    } else if (*text != '0' && !point) {
      wholePart = true;
    }
  }
  return text;
}

}  // namespace

std::int32_t readInteger(const char* text, int base) {
  if (base == 2) return readBinary(text);
  text = skipBlanks(text);
  bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  std::uint32_t value = 0;
  for (int digit; (digit = digitValue(*text)) < base; ++text)
    value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
  return static_cast<std::int32_t>(negative ? 0u - value : value);
}

float readFixed(const char* text) {
  text = skipBlanks(text);
  bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  bool wholePart = false;
  const char* end = endOfDecimal(text, wholePart);
  double magnitude = 0;
  // from_chars answers out of range only for magnitudes far past the float
  // range (or far below it), told apart by the digits.
  if (std::from_chars(text, end, magnitude).ec == std::errc::result_out_of_range)
    magnitude = wholePart ? DBL_MAX : 0;
  if (magnitude > FLT_MAX) magnitude = FLT_MAX;
  float value = static_cast<float>(magnitude);
  return negative ? -value : value;
}

void writeInteger(std::int32_t value, int base, char (&out)[kNumberTextSize]) {
  auto bits = static_cast<std::uint32_t>(value);
  switch (base) {
    case 2:
      for (int i = 0; i < 32; ++i) out[i] = ((bits >> (31 - i)) & 1) != 0 ? '1' : '0';
      out[32] = '\0';
      break;
    case 8:
      std::snprintf(out, sizeof out, "%lo", static_cast<unsigned long>(bits));
      break;
    case 16:
      std::snprintf(out, sizeof out, "%lx", static_cast<unsigned long>(bits));
      break;
    default:
      std::snprintf(out, sizeof out, "%ld", static_cast<long>(value));
      break;
  }
}

void writeFixed(float value, char (&out)[kNumberTextSize]) {
  auto written = std::to_chars(out, out + sizeof out - 1, value, std::chars_format::fixed, 6);
  *written.ptr = '\0';
}

std::int32_t truncateToInteger(float value) {
  if (std::isnan(value)) return 0;
  // 2^31 is exact in a float; every float below it truncates into range.
  if (value >= 2147483648.0f) return INT32_MAX;
  if (value <= -2147483648.0f) return INT32_MIN;
  return static_cast<std::int32_t>(value);
}

}  // namespace zt
