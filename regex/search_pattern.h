// One compiled search pattern, made from the search text once per search.
// Construction compiles the text; a text that does not compile is reported
// ("Bad regular expression.") and leaves an object that matches nothing.
// All parse and match state lives in the object, so several patterns can
// exist side by side; one object must not run two matches at once.
#pragma once

#include <cstdint>

#include "memory/heap/heap_object.h"
#include "regex/pattern_compiler.h"
#include "regex/pattern_matcher.h"
#include "regex/pattern_program.h"
#include "support/char_buf.h"

namespace zt {

class SearchPattern : public HeapObject {
 public:
  explicit SearchPattern(const char* text, const MatchBounds& bounds = {});
  ~SearchPattern();
  SearchPattern(const SearchPattern&) = delete;
  SearchPattern& operator=(const SearchPattern&) = delete;

  // Whether `text` (NUL-terminated; ^ and $ are its start and end) holds a
  // match.  The program's slots then tell where the match and its groups
  // lie; a false answer leaves them as they were.
  bool matchText(const char* text);

  // Null when the compilation failed.
  const PatternProgram* program() const { return program_; }
  // Bytes of the node program, or 0 without one.
  std::uint32_t programSize() const { return program_ ? compiler_.programSize() : 0; }

 private:
  PatternCompiler compiler_;
  PatternMatcher matcher_;
  PatternProgram* program_ = nullptr;
  CharBuf* programBuffer_ = nullptr;  // owned; holds the program
};

}  // namespace zt
