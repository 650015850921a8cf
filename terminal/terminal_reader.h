// Reads a terminal's bytes from a descriptor and decodes them into key and
// mouse events.  The start of a sequence left at the end of a read (an Esc
// above all) is settled by time only when nothing more is readable: bytes
// already waiting are always read first, so a sequence split across reads
// never becomes a lone Esc and keys nobody typed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

#include "memory/heap/heap_object.h"
#include "textwin/input/input_event.h"
#include "textwin/input/key_decoder.h"

namespace zt {

class TerminalReader : public HeapObject {
 public:
  // How long the start of a sequence waits for its rest once nothing more
  // is readable.
  static constexpr int kEscapeWaitMs = 50;
  // The most bytes one read takes.
  static constexpr std::size_t kReadSize = 1024;
  // A deadline that never comes: the wait ends only on an event or a wake.
  static constexpr std::int64_t kNoDeadline = std::numeric_limits<std::int64_t>::max();

  enum class Wait {
    kEvent,    // an event came
    kWoken,    // the wake descriptor became readable
    kWatched,  // one of the watched descriptors became ready (below)
    kTimeout,  // the deadline passed with no event
    // The terminal is gone: end of file, a read error, a hang-up or an
    // error on either descriptor, or one that is not open.
    kGone,
  };

  // `output` (-1: none) is the descriptor the terminal is written through;
  // its hang-up also means the terminal is gone.
  TerminalReader(int descriptor, KeyDecoder::CharacterMap map, int output = -1)
      : descriptor_(descriptor), output_(output), decoder_(map) {}

  // An event decoded from bytes already read; reads nothing.
  bool decoded(InputEvent& event) { return decoder_.next(event); }
  // Reads and decodes until an event comes, `wake` (-1: none) becomes
  // readable, one of the `watchedCount` descriptors of `watched` has bytes
  // to read, reaches its end or is in trouble, or the clock
  // (sys::monotonicMilliseconds) reaches `deadlineMs` (kNoDeadline:
  // never).  The terminal's own bytes come first.  A deadline already past
  // still reads what is waiting and settles a sequence start whose wait is
  // over.  Once the terminal is gone every wait answers kGone at once.
  static constexpr int kMostWatched = 16;
  Wait wait(InputEvent& event, std::int64_t deadlineMs, int wake, const int* watched = nullptr,
            int watchedCount = 0);

 private:
  int descriptor_;
  int output_;
  // Since when the decoder holds the start of a sequence and nothing more
  // came; -1 while it holds none.
  std::int64_t pendingSinceMs_ = -1;
  KeyDecoder decoder_;
};

}  // namespace zt
