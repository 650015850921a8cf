// The hits of List: one entry per line (text mode) or dump line (dump
// mode) with a hit, in file order, from the start of the file.
//
//   text: "%6.6ld: " and the line as a line read gives it, tabs as blanks,
//         without its line end (line_text.h)
//   dump: "%6.6lX: " with the dump line's byte offset, then each byte of
//         the dump line, a byte below 32 written "\xHH"
//
// The list stops short at what the List dialog's list box can hold: its
// items live in one heap block, each ended by a line feed, so the text can
// be no larger than the heap's largest request.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/index/index_progress.h"
#include "support/string_collection.h"
#include "viewer/view_position.h"

namespace zt {

// The largest text the list box can hold.
std::size_t ListBoxTextLimit();

struct HitLimits {
  std::size_t textBytes = ListBoxTextLimit();  // the entries' bytes, a line feed each, and a NUL
  std::uint16_t entries = 0xFFFF;
};

// Why the list ends where it does.
enum class HitListEnd {
  kEveryHit,  // the search reached the end of the file
  kListFull,  // more hits were left out: the list box holds no more
  kStopped,   // the progress window asked the search to stop
};

struct HitList {
  StringCollection* entries;  // owned by the caller
  HitListEnd end;
};

// Leaves the view's top line at the last hit collected (0 when none) and
// its include-top flag at 0 after a hit; a view whose file could not be
// opened or is empty gives an empty list.  A stop keeps the hits found
// before it.
HitList collectHits(ViewPosition& view, IndexProgress* progress, const HitLimits& limits = {});

}  // namespace zt
