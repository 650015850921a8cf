// The search of a dump view: the first dump line, from a given one on,
// whose bytes hold the first byte of an occurrence of the working copy,
// compared exactly or with the case of letters ignored.  The file is read
// in large blocks that overlap by the copy's length less one, so every
// occurrence lies whole in some block, however long the copy.
//
// The last block read is kept: a search from a later dump line that starts
// inside it (the next search of List, from the line after a hit) goes on in
// the bytes held before it reads more, and the bytes of a hit's dump line
// come from there too, so List reads each block once however many hits it
// holds.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/index/index_progress.h"
#include "engine/index/record_index.h"
#include "engine/stream/read_buffer.h"
#include "viewer/byte_range.h"

namespace zt {

class DumpSearch {
 public:
  // `copy` stays the caller's, and unchanged, while the search lives.
  DumpSearch(RecordIndex& source, const char* copy, std::size_t length, bool anyCase);
  DumpSearch(const DumpSearch&) = delete;
  DumpSearch& operator=(const DumpSearch&) = delete;

  // The first dump line at or after `dumpLine` with a hit; -1 when there
  // is none, when the record length is 0, or when `progress` asked the
  // search to stop.
  std::int64_t findFrom(std::int64_t dumpLine, IndexProgress* progress);
  // The bytes of the occurrence the last findFrom found.
  ByteRange hit() const { return hit_; }
  // Up to a record length of the bytes of dump line n, as a read from its
  // offset gives them, into `destination`; answers how many.
  std::size_t readDumpLine(std::int64_t dumpLine, char* destination);

 private:
  const char* searchIn(const char* begin, const char* end) const;
  // The dump line of an occurrence at `offset`, kept as the hit.
  std::int64_t found(std::int64_t offset);
  // The held block's end, past its last byte.
  std::int64_t heldEnd() const { return blockStart_ + static_cast<std::int64_t>(blockLength_); }

  RecordIndex& source_;
  const char* copy_;
  std::size_t length_;
  bool anyCase_;
  ReadBuffer block_;
  std::int64_t blockStart_ = 0;
  std::size_t blockLength_ = 0;  // 0: nothing held
  std::size_t want_ = 0;         // the size of the last block asked for
  ByteRange hit_;
};

}  // namespace zt
