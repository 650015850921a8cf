// The search of a text view: the first line, from a given one on, whose
// search text (line_text.h; with a fixed line length, a piece without a
// line end joined to the next one) holds a hit.
//
// The file is read in large blocks and searched there for the matcher's
// run of bytes; only a line where the run occurs is made into its text and
// matched, and the line of an occurrence is found in the line index, which
// takes the line starts of each block as the search reads it.  Without a
// run every line is matched.  Either way the answer is the line a
// line-by-line search would give.
//
// A line's search text lies in the file byte for byte from the line's
// start, the joined piece's too, up to the line end: so the hit's place in
// the text, from the line's offset, is its place in the file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/index/index_progress.h"
#include "engine/index/line_index.h"
#include "engine/stream/read_buffer.h"
#include "memory/heap/mem_block.h"
#include "viewer/byte_range.h"
#include "viewer/line_matcher.h"
#include "viewer/search_progress.h"

namespace zt {

class TextSearch {
 public:
  // With `upperCased` every line is upper-cased before it is matched.
  TextSearch(LineIndex& index, LineMatcher& matcher, bool upperCased);
  ~TextSearch();
  TextSearch(const TextSearch&) = delete;
  TextSearch& operator=(const TextSearch&) = delete;

  // The first line at or after `line` with a hit; -1 when there is none,
  // or when `progress` asked the search to stop.
  std::int64_t findFrom(std::int64_t line, IndexProgress* progress);
  // The bytes of the hit the last findFrom found.
  ByteRange hit() const { return hit_; }

 private:
  std::int64_t findByRun(std::int64_t first, std::int64_t start);
  std::int64_t findEveryLine(std::int64_t first);
  const char* findRun(const char* from, const char* end) const;

  void extendIndexPast(std::int64_t offset);
  std::size_t lineLength(std::int64_t line, std::int64_t start);
  bool loadBlock(std::int64_t start);
  const char* lineBytes(std::int64_t start, std::size_t length, std::size_t& got, bool moveBlock);
  bool lineMatches(std::int64_t line, bool moveBlock);
  std::size_t appendText(std::int64_t line, std::size_t at, bool moveBlock, bool& ended);

  LineIndex& index_;
  LineMatcher& matcher_;
  bool upperCased_;
  bool byRun_ = false;  // false: every line is matched
  std::int64_t fileSize_;
  bool indexComplete_ = false;
  // The running search's progress, and whether it asked to stop.
  SearchProgress* report_ = nullptr;
  bool stopped_ = false;

  ReadBuffer block_;
  std::int64_t blockStart_ = 0;
  std::size_t blockLength_ = 0;
  MemBlock lineRaw_;   // a line that lies outside the block
  MemBlock lineText_;  // the search text of the line being matched
  ByteRange hit_;
};

}  // namespace zt
