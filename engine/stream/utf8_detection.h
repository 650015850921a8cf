// Whether a file is shown as UTF-8 text: its first 64 KB, and only they,
// decide.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/stream/file_stream.h"

namespace zt {

inline constexpr std::size_t kUtf8DetectionBytes = 65536;

// True when the first kUtf8DetectionBytes of the open file are valid UTF-8
// and hold at least one sequence of more than one byte.  A sequence that
// the 64 KB end cuts does not count against it; one that the end of the
// file cuts does.  Reads from the start, no more than those bytes, and
// leaves the file positioned after them.
bool isUtf8File(FileStream& file);
// The same from no more than the first `available` bytes (a stream's
// that have come): a sequence cut at their end counts against them only
// when nothing more can come.
bool isUtf8Start(FileStream& file, std::int64_t available, bool moreMayCome);

}  // namespace zt
