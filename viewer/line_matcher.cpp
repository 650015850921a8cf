#include "viewer/line_matcher.h"

#include <cstring>

#include "regex/pattern_program.h"

namespace zt {
namespace {

// Bytes that making a line's text may put where the file has another.
bool madeByLineText(char c) { return c == ' ' || c == '\n'; }

bool isSmallLetter(char c) { return c >= 'a' && c <= 'z'; }

// The longest literal that every match of the program passes: the literal
// nodes on the chain of its only branch, which no choice can step round.
// Null when the program has several branches or no such literal.
const std::uint8_t* longestChainLiteral(const PatternProgram& program) {
  const std::uint8_t* best = nullptr;
  std::size_t bestLength = 0;
  for (const std::uint8_t* node = onlyBranch(program); node && node[0] != RX_END;
       node = nextNode(node)) {
    if (node[0] != RX_LITERAL) continue;
    std::size_t length = std::strlen(nodeText(node));
    if (length > bestLength) {
      best = node;
      bestLength = length;
    }
  }
  return best;
}

}  // namespace

LineMatcher::LineMatcher(const char* copy, std::size_t length, bool upperCased)
    : copy_(copy), copyLength_(length) {
  for (std::size_t i = 0; i < length; ++i) {
    if (copy[i] == '\0' || (upperCased && isSmallLetter(copy[i]))) impossible_ = true;
  }
  chooseRun(copy, length);
}

LineMatcher::LineMatcher(SearchPattern& pattern, bool upperCased) : pattern_(&pattern) {
  const PatternProgram* program = pattern.program();
  if (!program) {
    impossible_ = true;
    return;
  }
  const char* text = program->requiredLiteral;
  std::size_t length = text ? program->requiredLength : 0;
  if (const std::uint8_t* literal = longestChainLiteral(*program)) {
    if (std::strlen(nodeText(literal)) > length) {
      text = nodeText(literal);
      length = std::strlen(text);
    }
  }
  for (std::size_t i = 0; i < length; ++i) {
    if (upperCased && isSmallLetter(text[i])) impossible_ = true;
  }
  chooseRun(text, length);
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
  if (pattern_) return pattern_->matchText(text);
  return ::memmem(text, length, copy_, copyLength_) != nullptr;
}

}  // namespace zt
