// Takes arbitrary bytes as a scheme file: what comes out is either the
// built-in scheme, untouched, or a valid one (every colour 0-15, a screen
// line count, shadows 0 or 1) holding the file's fields where the file has
// them and the built-in values elsewhere.  A valid scheme taken again from
// its own bytes stays the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "textwin/scheme/colour_scheme.h"

namespace {

using zt::ColourScheme;
using zt::kSchemeFileSize;

constexpr std::size_t kTableBytes = 112;

struct FileBytes {
  std::uint8_t bytes[kSchemeFileSize];
  explicit FileBytes(const ColourScheme& scheme) { scheme.fileBytes(bytes); }
  int word(std::size_t at) const { return bytes[at] | bytes[at + 1] << 8; }
};

void checkValid(const FileBytes& scheme) {
  for (std::size_t i = 0; i < kTableBytes; ++i) {
    if (scheme.bytes[i] > 15) std::abort();
  }
  if (!ColourScheme::isScreenLineCount(scheme.word(112))) std::abort();
  if (scheme.word(114) > 1) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const FileBytes builtIn{ColourScheme()};
  ColourScheme scheme;
  bool taken = scheme.takeFileBytes(data, size);
  const FileBytes result{scheme};
  if (!taken) {
    if (std::memcmp(result.bytes, builtIn.bytes, kSchemeFileSize) != 0) std::abort();
    return 0;
  }
  checkValid(result);
  std::size_t held = size < kSchemeFileSize ? size : kSchemeFileSize;
  // A 16-bit field counts only when the file holds both of its bytes.
  if (held % 2 == 1 && held > kTableBytes) --held;
  for (std::size_t i = 0; i < kSchemeFileSize; ++i) {
    std::uint8_t expected = i < held ? data[i] : builtIn.bytes[i];
    if (result.bytes[i] != expected) std::abort();
  }

  ColourScheme again;
  if (!again.takeFileBytes(result.bytes, kSchemeFileSize)) std::abort();
  if (std::memcmp(FileBytes(again).bytes, result.bytes, kSchemeFileSize) != 0) std::abort();
  return 0;
}
