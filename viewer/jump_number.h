// The number a user types into a jump's input box.
#pragma once

#include <cstdint>

namespace zt {

// Reads `text` as a number, blanks around it allowed: decimal with an
// optional sign, or, when `hexPrefix` allows it and the text begins with
// "0x" or "0X", the hexadecimal digits after it.  A value beyond 64 bits
// saturates.  False, leaving `value` alone, when the text holds no digits
// or anything besides the number.
bool readJumpNumber(const char* text, bool hexPrefix, std::int64_t& value);

}  // namespace zt
