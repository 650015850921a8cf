// The tab spacing a view takes from the answer to "Enter Tab Stops".
#pragma once

#include <cstdint>

namespace zt {

// The decimal number at the start of `answer`: 1 when it is 0 or less or
// there is none, and no more than the largest 16-bit spacing.
std::int16_t tabSpacingFrom(const char* answer);

}  // namespace zt
