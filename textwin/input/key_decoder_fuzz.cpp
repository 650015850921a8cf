// Feeds arbitrary bytes to the key decoder in chunks, with pauses between
// some of them, and checks that it never stalls or reports a mouse cell
// off the grid of counted cells.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "textwin/input/key_decoder.h"

namespace {

std::uint8_t mapAll(char32_t c) { return static_cast<std::uint8_t>(0x80 | (c & 0x7F)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static zt::KeyDecoder* decoder = new zt::KeyDecoder(mapAll);
  zt::InputEvent event;
  std::size_t offset = 0;
  while (offset < size) {
    // The first byte of each chunk gives its length and whether time
    // passes after it.
    std::uint8_t control = data[offset++];
    std::size_t length = control & 0x3F;
    if (length > size - offset) length = size - offset;
    std::size_t taken = decoder->addBytes(reinterpret_cast<const char*>(data + offset), length);
    if (taken != length && decoder->room() != 0) std::abort();
    offset += length;
    if (control & 0x40) decoder->timePassed();
    while (decoder->next(event)) {
      if (event.kind == zt::InputKind::kMouse && (event.column < 0 || event.row < 0)) std::abort();
    }
  }
  decoder->timePassed();
  while (decoder->next(event)) {
  }
  if (decoder->pending()) std::abort();
  return 0;
}
