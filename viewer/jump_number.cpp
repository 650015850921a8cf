/*
 * Turns typed text into a signed 64-bit number by skipping blanks, choosing base and sign,
 * accumulating the digits as an unsigned magnitude and applying the sign last. The caller's value
 * is written only once the whole text has been accepted.
 */
#include "viewer/jump_number.h"

#include <cctype>
#include <cstdint>

namespace zt {
namespace {

int digitValue(char c, int base) {
  auto u = static_cast<unsigned char>(c);
  int digit = std::isdigit(u) ? c - '0' : std::isxdigit(u) ? std::tolower(u) - 'a' + 10 : base;
  // Letters a to f count as 10 to 15, so base 10 turns them away here and the digit loop ends.
  return digit < base ? digit : -1;
}

}  // namespace

bool readJumpNumber(const char* text, bool hexPrefix, std::int64_t& value) {
  while (*text == ' ' || *text == '\t') ++text;
  int base = 10;
  bool negative = false;
  if (hexPrefix && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text += 2;
  } else if (*text == '-' || *text == '+') {
    negative = *text++ == '-';
  }
  // Accumulated as a magnitude, so that the most negative value fits too.
  constexpr std::uint64_t kLimit = static_cast<std::uint64_t>(INT64_MAX);
  std::uint64_t magnitude = 0;
  bool any = false;
  for (int digit; (digit = digitValue(*text, base)) >= 0; ++text) {
    any = true;
    auto next = magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    // The first test covers a product that may have wrapped. Once past 2^63 - 1 the magnitude
    // sticks at 2^63, so further digits change nothing.
    magnitude = magnitude > kLimit / static_cast<std::uint64_t>(base) || next > kLimit + 1
                    ? kLimit + 1
                    : next;
  }
  while (*text == ' ' || *text == '\t') ++text;
  if (!any || *text != '\0') return false;
  if (negative) {
    value = magnitude > kLimit ? INT64_MIN : -static_cast<std::int64_t>(magnitude);
  } else {
    value = magnitude > kLimit ? INT64_MAX : static_cast<std::int64_t>(magnitude);
  }
  return true;
}

}  // namespace zt
