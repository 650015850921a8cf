// Turns the bytes a terminal sends into key and mouse events: xterm-style
// key sequences (CSI and SS3 forms, with ";2" ";3" ";5" ... modifiers),
// Esc + key as Alt+key, SGR mouse and wheel reports (ESC [ < b ; x ; y M/m), plain
// and control characters, and UTF-8 characters.  It reads no file: bytes
// go in through addBytes, events come out of next().  A sequence whose
// number parameter is over-long or out of range is consumed whole and
// gives no event.  Bytes arriving whole or split at any points, with no
// time passing, give the same events.
//
// A lone Esc cannot be told from the start of a sequence until no more
// bytes come; the caller waits a short while and then calls timePassed(),
// which settles what is pending (Esc alone becomes the Esc key).
#pragma once

#include <cstddef>
#include <cstdint>

#include "memory/heap/heap_object.h"
#include "textwin/input/input_event.h"

namespace zt {

class KeyDecoder : public HeapObject {
 public:
  // Maps a non-ASCII character to the screen's code page 128-255, 0 for
  // none.  A character that maps to nothing comes out as its UTF-8 bytes,
  // each a character key of its own, as the screen shows those bytes in a
  // file.
  using CharacterMap = std::uint8_t (*)(char32_t);
  static constexpr std::size_t kBufferSize = 4096;

  explicit KeyDecoder(CharacterMap map = nullptr) : map_(map) {}

  // Room left for bytes not yet decoded.
  std::size_t room() const { return kBufferSize - length_; }
  // Takes at most room() bytes and answers how many it took.
  std::size_t addBytes(const char* bytes, std::size_t count);
  // No byte came for a while: what is pending may be settled.
  void timePassed();
  // The next complete event; false when the bytes left (if any) are the
  // start of a sequence that is still waiting for more bytes or time.
  bool next(InputEvent& event);
  // Bytes are waiting that only more bytes or timePassed() can settle.
  bool pending() const { return length_ > 0; }

 private:
  // Drops `used` decoded bytes from the front.
  void consume(std::size_t used);

  CharacterMap map_;
  std::uint8_t buffer_[kBufferSize];
  std::size_t start_ = 0;   // first byte not yet decoded
  std::size_t length_ = 0;  // bytes from start_ on
  // length_ when timePassed() was last called: an incomplete sequence is
  // settled only when no byte came after that call.
  std::size_t settledLength_ = 0;
  std::uint8_t buttons_ = 0;  // mouse buttons held, kMouseLeft / kMouseRight
  // Bytes from start_ on that come out as characters as they are: the rest
  // of a UTF-8 character with no glyph.
  std::size_t verbatim_ = 0;
};

}  // namespace zt
