// Feeds arbitrary bytes to the key decoder in chunks, with pauses between
// some of them, and checks that it never stalls or reports a mouse cell
// off the grid of counted cells.  Then, with no pauses, the same bytes fed
// in those chunks and fed whole must give the same events.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "textwin/input/key_decoder.h"

namespace {

using zt::InputEvent;
using zt::KeyDecoder;

std::uint8_t mapAll(char32_t c) { return static_cast<std::uint8_t>(0x80 | (c & 0x7F)); }
// Maps only some characters, so that others come out as their bytes.
std::uint8_t mapSome(char32_t c) { return c & 1 ? mapAll(c) : 0; }

constexpr int kLargestCell = 32766;

void check(const InputEvent& event) {
  if (event.kind != zt::InputKind::kMouse) return;
  if (event.column < 0 || event.row < 0) std::abort();
  if (event.column > kLargestCell || event.row > kLargestCell) std::abort();
}

// Adds `bytes` as room allows, taking every event that comes meanwhile.
void feed(KeyDecoder& decoder, const std::uint8_t* bytes, std::size_t length,
          std::vector<InputEvent>* events) {
  InputEvent event;
  std::size_t offset = 0;
  do {
    std::size_t room = decoder.room();
    std::size_t taken =
        decoder.addBytes(reinterpret_cast<const char*>(bytes + offset), length - offset);
    if (taken != std::min(room, length - offset)) std::abort();
    offset += taken;
    while (decoder.next(event)) {
      check(event);
      if (events) events->push_back(event);
    }
    // Full and still not decoding: stalled.
    if (offset < length && decoder.room() == 0) std::abort();
  } while (offset < length);
}

// A pause, then every event left; nothing may stay pending.
void settle(KeyDecoder& decoder, std::vector<InputEvent>* events) {
  decoder.timePassed();
  InputEvent event;
  while (decoder.next(event)) {
    check(event);
    if (events) events->push_back(event);
  }
  if (decoder.pending()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  KeyDecoder::CharacterMap map = data[0] & 0x80 ? mapSome : mapAll;

  // The first byte of each chunk gives its length and whether time passes
  // after it.
  KeyDecoder paused(map);
  KeyDecoder chunked(map);
  std::vector<std::uint8_t> payload;
  std::vector<InputEvent> inChunks;
  std::size_t offset = 0;
  while (offset < size) {
    std::uint8_t control = data[offset++];
    std::size_t length = control & 0x3F;
    if (length > size - offset) length = size - offset;
    feed(paused, data + offset, length, nullptr);
    if (control & 0x40) paused.timePassed();
    feed(chunked, data + offset, length, &inChunks);
    payload.insert(payload.end(), data + offset, data + offset + length);
    offset += length;
  }
  settle(paused, nullptr);
  settle(chunked, &inChunks);

  KeyDecoder whole(map);
  std::vector<InputEvent> atOnce;
  feed(whole, payload.data(), payload.size(), &atOnce);
  settle(whole, &atOnce);
  if (atOnce != inChunks) std::abort();
  return 0;
}
