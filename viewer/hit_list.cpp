/*
 * Collects the hits of a search into a list of display strings. collectHits asks the search engine
 * for one hit after another, has each formatted as a text line or a dump line, and stops when
 * there are no more, the user stops it or the list is full. The view's top line moves along to the
 * last hit listed.
 */
#include "viewer/hit_list.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "memory/heap/segment_heap.h"
#include "support/char_buf.h"
#include "support/string_utils.h"
#include "viewer/search_engine.h"

namespace zt {
namespace {

constexpr std::size_t kPrefixRoom = 24;  // "%6.6ld: " of any 64-bit number

// A wrapped line cut between the CR and the LF of its end.
bool nextPieceBeginsWithLineFeed(LineIndex& source, std::int64_t line) {
  std::int64_t next = source.lineOffset(line + 1);
  char byte = 0;
  // A read that finds nothing sets the error flag, which ends the index's scans.
  return next >= 0 && next < source.size() && source.readAt(next, &byte, 1) == 1 && byte == '\n';
}

// The caller owns the entry. The text is read into a zeroed buffer, so its length can be found
// even when less than `length` arrives.
CharBuf* textEntry(LineIndex& source, std::int64_t line) {
  std::uint16_t length = source.lineLength(line);
  auto* entry = new CharBuf(static_cast<std::uint16_t>(kPrefixRoom + length + 1));
  int prefix = formatInto(*entry, "%6.6" PRId64 ": ", line);
  CharBuf text(static_cast<std::uint16_t>(length + 1));
  std::memset(text.data(), 0, text.capacity());
  source.seek(source.lineOffset(line), SEEK_SET);
  source.readLine(text, length);
  // A line read ends in its line feed; the list box ends every item itself.
  std::size_t kept = std::strlen(text.data());
  // A CR is dropped only when it fills the line's last place and the next piece starts with LF:
  // "abc\r" before "\n" is listed as "abc". Any other CR is text and stays.
  if ((kept > 0 && text.data()[kept - 1] == '\n') ||
      (kept == length && kept > 0 && text.data()[kept - 1] == '\r' &&
       nextPieceBeginsWithLineFeed(source, line))) {
    --kept;
  }
  char* out = entry->data() + prefix;
  for (std::size_t i = 0; i < kept; ++i) out[i] = text.data()[i] == '\t' ? ' ' : text.data()[i];
  out[kept] = '\0';
  return entry;
}

CharBuf* dumpEntry(RecordIndex& source, SearchEngine& engine, std::int64_t dumpLine) {
  std::uint16_t length = source.recordLength();
  std::int64_t offset = dumpLine * length;
  // Four characters for each byte is the worst case, all of them control bytes: 41 0A becomes
  // "A\x0A".
  auto* entry = new CharBuf(static_cast<std::uint16_t>(kPrefixRoom + length * std::size_t{4} + 1));
  int prefix = formatInto(*entry, "%6.6" PRIX64 ": ", static_cast<std::uint64_t>(offset));
  CharBuf bytes(length > 0 ? length : 1);
  std::size_t got = engine.readDumpLine(dumpLine, bytes.data());
  char* out = entry->data() + prefix;
  for (std::size_t i = 0; i < got; ++i) {
    auto byte = static_cast<unsigned char>(bytes.data()[i]);
    if (byte > 31) {
      *out++ = static_cast<char>(byte);
    } else {
      // Size 5 covers the four characters and a NUL, which the next byte or the final NUL
      // overwrites.
      std::snprintf(out, 5, "\\x%2.2X", byte);
      out += 4;
    }
  }
  *out = '\0';
  return entry;
}

}  // namespace

std::size_t ListBoxTextLimit() { return theHeap().largestRequest(); }

// The caller owns the entries. With a file error the list is empty and its end is still kEveryHit.
HitList collectHits(ViewPosition& view, IndexProgress* progress, const HitLimits& limits) {
  HitList list{new StringCollection, HitListEnd::kEveryHit};
  view.topLine = 0;
  view.includeTop = 1;
  if (view.fileError) return list;
  SearchEngine engine(view);
  std::size_t used = 1;  // the NUL after the last entry
  std::size_t room = limits.entries;
  if (list.entries->maxCount() < room) room = list.entries->maxCount();
  for (std::int64_t from = 0;;) {
    std::int64_t hit = engine.findFrom(from, progress);
    if (hit < 0) {
      // A negative hit means either no more hits or a stopped search; only the progress tells them
      // apart.
      if (progress && progress->stopRequested()) list.end = HitListEnd::kStopped;
      break;
    }
    CharBuf* entry = view.textSource ? textEntry(*view.textSource, hit)
                                     : dumpEntry(*view.dumpSource, engine, hit);
    std::size_t size = std::strlen(entry->data()) + 1;
    // Sizes include each entry's NUL: "000001: ab" takes 11, bringing `used` from 1 to 12.
    bool fits = list.entries->count() < room && used + size <= limits.textBytes;
    if (fits) list.entries->addCopy(entry->data());
    delete entry;
    if (!fits) {
      list.end = HitListEnd::kListFull;
      break;
    }
    used += size;
    // Set only after the entry is stored, so a hit that did not fit leaves the view at the last
    // one listed.
    view.topLine = hit;
    view.includeTop = 0;
    from = hit + 1;
  }
  return list;
}

}  // namespace zt
