// The status line a view keeps as its window title, and the positions of
// its two scroll bars.
#pragma once

#include <cstdint>

#include "support/char_buf.h"

namespace zt {

// How far `offset` stands into a file of `size` bytes, in whole percent:
// 0 for an empty file, 100 at most (a file that shrank under the view).
std::int64_t percentInto(std::int64_t offset, std::int64_t size);

// "%6ld# %4d> %3ld%% %7ld Bytes  %s" with the top line + 1, the left
// column + 1, the percentage of the top line's offset, the size and the
// file's name.  Grows `line` to fit.
void formatStatusLine(CharBuf& line, std::int64_t topLine, int leftColumn, std::int64_t offset,
                      std::int64_t size, const char* name);

// (offset / size) x 100, truncated; the horizontal range is 0 to 1000.
int verticalScrollPosition(std::int64_t offset, std::int64_t size);
int horizontalScrollPosition(int leftColumn);

}  // namespace zt
