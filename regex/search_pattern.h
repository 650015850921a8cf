// One compiled search pattern, made from the search text once per search.
// Construction compiles the text; a text that does not compile is reported
// ("Bad regular expression.") and leaves an object that matches nothing.
// All parse and match state lives in the object, so several patterns can
// exist side by side; one object must not run two matches at once.
#pragma once

#include <cstddef>
#include <cstdint>

#include "memory/heap/heap_object.h"
#include "regex/pattern_compiler.h"
#include "regex/pattern_matcher.h"
#include "regex/pattern_program.h"
#include "support/char_buf.h"

namespace zt {

class SearchPattern : public HeapObject {
 public:
  explicit SearchPattern(const char* text, const MatchBounds& bounds = {},
                         PatternLetters letters = PatternLetters::kAsWritten);
  ~SearchPattern();
  SearchPattern(const SearchPattern&) = delete;
  SearchPattern& operator=(const SearchPattern&) = delete;

  // Whether `text` (NUL-terminated; ^ and $ are its start and end) holds a
  // match.  The program's slots then tell where the match and its groups
  // lie; a false answer leaves them as they were.
  bool matchText(const char* text);

  // The first line of the block [begin, end) that holds a match, or null.
  // Lines end after each line feed; a last piece without one is not
  // examined (matchText takes it).  Each line is matched as matchText
  // matches it alone, its line feed being the text's end (a NUL in the
  // line ends it sooner): the line feed is a NUL during the match and is
  // put back after it, so the block must be writable.  The slots then
  // point into the block.  Lines that cannot match are passed over by a
  // search of the whole block: those without the literal every match
  // holds (or without it right after a character that a repetition before
  // it takes), or, for a pattern anchored by ^ and a literal, those that
  // do not begin with it.
  char* findLine(char* begin, char* end);

  // The longest literal that every match passes (a literal node on the
  // chain of the only branch, the first of equally long ones), in the
  // program and NUL-terminated; null when there is none.
  const char* chainLiteral() const { return literal_; }
  std::size_t chainLiteralLength() const { return literalLength_; }

  // Null when the compilation failed.
  const PatternProgram* program() const { return program_; }
  // Bytes of the node program, or 0 without one.
  std::uint32_t programSize() const { return program_ ? compiler_.programSize() : 0; }

 private:
  // Which lines findLine hands the matcher.
  enum class Candidates : std::uint8_t {
    kEveryLine,
    kHoldingLiteral,   // lines where literal_ occurs
    kStartingLiteral,  // lines that begin with the literal right after ^
  };

  void chooseCandidates();
  char* nextCandidate(char* line, char* end) const;

  PatternCompiler compiler_;
  PatternMatcher matcher_;
  PatternProgram* program_ = nullptr;
  CharBuf* programBuffer_ = nullptr;  // owned; holds the program
  Candidates candidates_ = Candidates::kEveryLine;
  const char* literal_ = nullptr;  // the chain literal, in the program
  std::size_t literalLength_ = 0;
  // Owned; kStartingLiteral: a line feed, then the leadLength_ bytes of
  // the literal right after ^.
  CharBuf* afterFeed_ = nullptr;
  std::size_t leadLength_ = 0;
  // kHoldingLiteral after a repetition x+: non-zero for the characters x
  // takes, one of which must come right before literal_ in its line.
  bool precededByRepeat_ = false;
  std::uint8_t preceding_[256] = {};
};

}  // namespace zt
