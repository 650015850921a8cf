// The search of a dump view: the first dump line, from a given one on,
// whose bytes hold the first byte of an occurrence of the working copy,
// compared exactly or with the case of letters ignored.  The file is read
// in large blocks that overlap by the copy's length less one, so every
// occurrence lies whole in some block, however long the copy.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/index/index_progress.h"
#include "engine/index/record_index.h"

namespace zt {

// -1 when there is none, when the record length is 0, or when `progress`
// asked the search to stop.
std::int64_t findDumpLine(RecordIndex& source, const char* copy, std::size_t length, bool anyCase,
                          std::int64_t dumpLine, IndexProgress* progress);

}  // namespace zt
