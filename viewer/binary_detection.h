// Whether a file is shown as text or as a dump, judged by its first bytes.
#pragma once

#include <cstddef>

namespace zt {

// How many bytes of the start of the file are looked at.
inline constexpr std::size_t kBinaryProbeLength = 128;

// True when one of the bytes is below 32 and is neither a white-space
// control (tab, line feed, vertical tab, form feed, carriage return) nor
// 26, the end-of-file mark.
bool looksBinary(const unsigned char* bytes, std::size_t count);

}  // namespace zt
