// Finding a run of bytes in a range: the search that passes over the bytes
// that cannot hold a hit, ahead of the pattern matcher and of the view's
// line-by-line check.  Wide compares test the run's first and last bytes
// at 32 places at once, so that only places where both agree are compared
// in full.
#pragma once

#include <cstddef>

namespace zt {

// The first place p in [begin, end) where run[0, length) (length >= 1)
// lies whole within [begin, end), or null.
const char* searchBytes(const char* begin, const char* end, const char* run, std::size_t length);

// The same with the case of letters ignored: a letter of the run also
// accepts the same letter in the other case; other bytes, those above 127
// included, match only themselves.
const char* searchBytesAnyCase(const char* begin, const char* end, const char* run,
                               std::size_t length);

}  // namespace zt
