#include "regex/search_pattern.h"

#include "support/error_report.h"

namespace zt {

SearchPattern::SearchPattern(const char* text, const MatchBounds& bounds) : matcher_(bounds) {
  program_ = compiler_.compilePattern(text, programBuffer_);
  if (!program_) warning("Bad regular expression.");
}

SearchPattern::~SearchPattern() { delete programBuffer_; }

bool SearchPattern::matchText(const char* text) {
  return program_ && matcher_.findMatch(program_, text);
}

}  // namespace zt
