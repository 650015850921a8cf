// Whether the search text of one line holds a hit: the working copy as a
// substring, or a match of the compiled pattern.  It also names a run of
// bytes that the file itself must hold inside every line with a hit, so
// that the search looks at a line only where the run occurs.
#pragma once

#include <cstddef>

#include "regex/search_pattern.h"

namespace zt {

class LineMatcher {
 public:
  // The working copy: `length` bytes, zero bytes possible, upper-cased
  // when the lines are.
  LineMatcher(const char* copy, std::size_t length);
  // A compiled pattern, which must outlive the matcher; compiled with its
  // letters upper-cased when the lines are.
  explicit LineMatcher(SearchPattern& pattern);

  // `text` is NUL-terminated, `length` bytes, upper-cased when the lines are.
  // A true answer leaves where the hit lies in the text: the copy's first
  // occurrence, or the pattern's match.
  bool matches(const char* text, std::size_t length);
  std::size_t hitStart() const { return hitStart_; }
  std::size_t hitLength() const { return hitLength_; }

  // No line can hold a hit: the pattern did not compile, or the copy
  // holds a zero byte, which no line's text holds.
  bool impossible() const { return impossible_; }
  // Whether a line's text keeps its line end, as one line feed: a copy
  // that ends in "\n" finds its text at the end of a line, while a
  // pattern's $ is the end of the text.
  bool keepsLineEnd() const { return pattern_ == nullptr; }
  // Bytes that lie, unchanged by making the line's text (no blank, no line
  // feed) and in this order, within every line with a hit: the longest
  // stretch of the copy, or of the pattern's chain literal, without those
  // two bytes.  Their letters compare in any case when the lines are
  // upper-cased.  Length 0: none.
  const char* run() const { return run_; }
  std::size_t runLength() const { return runLength_; }

 private:
  void chooseRun(const char* text, std::size_t length);

  const char* copy_ = nullptr;
  std::size_t copyLength_ = 0;
  SearchPattern* pattern_ = nullptr;
  bool impossible_ = false;
  const char* run_ = nullptr;
  std::size_t runLength_ = 0;
  std::size_t hitStart_ = 0;
  std::size_t hitLength_ = 0;
};

}  // namespace zt
