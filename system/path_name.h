// File-name arithmetic on '/'-separated names; nothing here touches the
// file system except for reading the current directory.
#pragma once

#include <cstddef>

#include "support/char_buf.h"

namespace zt::sys {

// Puts `length` bytes of `text` and a NUL into `out`, growing it when it
// owns its storage; false when the text does not fit.
bool copyText(CharBuf& out, const char* text, std::size_t length);
bool copyText(CharBuf& out, const char* text);
// A new owned buffer holding `text`; empty when the text does not fit one.
CharBuf* newTextCopy(const char* text);

// `length` bytes of `directory`, a '/' unless they already end in one, then
// `name`, into `out`; false when the result does not fit.
bool joinName(const char* directory, std::size_t length, const char* name, CharBuf& out);
// The directory part of `name`: up to its last '/', "/" for a name just
// under the root, "." for a name without any '/'.
bool directoryOf(const char* name, CharBuf& out);

// The part after the last '/', or the whole name when it has none.
const char* baseName(const char* name);

// Writes into `out` (grown as needed) the absolute form of `name`: relative
// names are taken from the current directory, then "." and ".." are
// resolved and repeated '/' collapsed without following links.  Case is
// kept.  False only when the current directory cannot be read.
bool absoluteName(const char* name, CharBuf& out);

}  // namespace zt::sys
