#include "viewer/line_matcher.h"

#include <cstring>

namespace zt {
namespace {

// Bytes that making a line's text may put where the file has another.
bool madeByLineText(char c) { return c == ' ' || c == '\n'; }

}  // namespace

LineMatcher::LineMatcher(const char* copy, std::size_t length) : copy_(copy), copyLength_(length) {
  impossible_ = std::memchr(copy, '\0', length) != nullptr;
  chooseRun(copy, length);
}

LineMatcher::LineMatcher(SearchPattern& pattern) : pattern_(&pattern) {
  if (!pattern.program()) {
    impossible_ = true;
    return;
  }
  chooseRun(pattern.chainLiteral(), pattern.chainLiteralLength());
}

// The longest stretch of the text without a byte that making a line's
// text may have put in; the later of equally long ones.
void LineMatcher::chooseRun(const char* text, std::size_t length) {
  for (std::size_t i = 0; i < length;) {
    if (madeByLineText(text[i])) {
      ++i;
      continue;
    }
    std::size_t start = i;
    while (i < length && !madeByLineText(text[i])) ++i;
    if (i - start >= runLength_) {
      run_ = text + start;
      runLength_ = i - start;
    }
  }
}

bool LineMatcher::matches(const char* text, std::size_t length) {
  if (impossible_) return false;
  if (pattern_) {
    if (!pattern_->matchText(text)) return false;
    const PatternProgram& program = *pattern_->program();
    hitStart_ = static_cast<std::size_t>(program.groupStart[0] - text);
    hitLength_ = static_cast<std::size_t>(program.groupEnd[0] - program.groupStart[0]);
    return true;
  }
  const void* found = ::memmem(text, length, copy_, copyLength_);
  if (!found) return false;
  hitStart_ = static_cast<std::size_t>(static_cast<const char*>(found) - text);
  hitLength_ = copyLength_;
  return true;
}

}  // namespace zt
