// Test-only: the regex tests compare compiled programs through it; no
// production target links it.
//
// A readable listing of a node program, one node per line in layout order:
// its offset (RX_MAGIC is offset 0), its opcode, its operand, and after a
// '>' the offset of the node its link leads to.  For example "abc":
//   1 ALTERNATIVE >11
//   4 LITERAL "abc" >11
//   11 END
#pragma once

#include <cstddef>
#include <cstdint>

#include "regex/pattern_program.h"

namespace zt {

// Writes the listing of the `size` bytes of `program`'s node program into
// `out`, cut to `capacity` and NUL-terminated; answers the length written.
std::size_t dumpPattern(const PatternProgram& program, std::uint32_t size, char* out,
                        std::size_t capacity);

}  // namespace zt
