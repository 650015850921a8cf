// The streams the program views through copies (stream_copy.h), each under
// the name a FileStream opens it by: standard input as "(standard input)",
// a FIFO or a file of /proc or /sys under its own name.  A copy lives from
// the first view on it to the end of the program, so that a view opened on
// the name again (from the window list) goes on where the last one was.
#pragma once

#include "engine/stream/stream_copy.h"

namespace zt {

inline constexpr char kStandardInputName[] = "(standard input)";

// Standard input carries data to view, not keys: a pipe, a FIFO, a socket
// or a regular file rather than a terminal or another device.
bool standardInputCarriesData();
// A copy of standard input under kStandardInputName, made once; false when
// standard input carries no data to view.
bool copyStandardInput();
// When `name` is a FIFO, or a regular file whose size reads 0 but that has
// bytes to read, a copy of it under `name` (a FIFO is opened without
// waiting for a writer; a file is read at once as far as kReadAtOnce).
// Answers whether `name` is read through a copy now.
bool copyWhenStream(const char* name);
inline constexpr std::int64_t kReadAtOnce = 1 << 20;

// The copy under `name`, or null.
StreamCopy* findStreamCopy(const char* name);
// Every copy goes; at the end of the program, once no view reads any.
void dropStreamCopies();

}  // namespace zt
