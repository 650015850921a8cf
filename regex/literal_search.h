// Finding a byte string in a range, the search that runs before the
// matcher when a pattern holds a literal every match passes.
#pragma once

#include <cstddef>

namespace zt {

// The first occurrence of literal[0, length) (length >= 1) in [begin,
// end), or null.  Wide compares test the literal's first and last bytes at
// 32 places at once, so that only places where both agree are compared in
// full.
const char* findLiteral(const char* begin, const char* end, const char* literal,
                        std::size_t length);

}  // namespace zt
