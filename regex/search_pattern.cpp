#include "regex/search_pattern.h"

#include <cstring>

#include "support/byte_search.h"
#include "support/error_report.h"

namespace zt {

SearchPattern::SearchPattern(const char* text, const MatchBounds& bounds, PatternLetters letters)
    : matcher_(bounds) {
  program_ = compiler_.compilePattern(text, programBuffer_, letters);
  if (!program_) {
    warning("Bad regular expression.");
    return;
  }
  matcher_.plan(*program_);
  chooseCandidates();
}

SearchPattern::~SearchPattern() {
  delete afterFeed_;
  delete programBuffer_;
}

// The program is this object's own and was planned when it was made, so
// no text needs it planned again.
bool SearchPattern::matchText(const char* text) {
  if (!program_) return false;
  if (!text) return matcher_.findMatch(program_, text);  // reports the fault
  return matcher_.findPlanned(*program_, text);
}

// A literal node on the only branch's own chain is passed by every match
// (one inside a group or a repetition is an operand, off the chain).  The
// longest one is the most selective; one right after ^ must begin the line.
void SearchPattern::chooseCandidates() {
  const std::uint8_t* first = onlyBranch(*program_);
  if (!first) return;
  const std::uint8_t* before = nullptr;  // the node before the longest literal
  for (const std::uint8_t *node = first, *previous = nullptr; node;
       previous = node, node = nextNode(node)) {
    if (node[0] != RX_LITERAL) continue;
    std::size_t length = std::strlen(nodeText(node));
    if (length > literalLength_) {
      literal_ = nodeText(node);
      literalLength_ = length;
      before = previous;
    }
  }
  if (first[0] == RX_LINE_START) {
    const std::uint8_t* lead = nextNode(first);
    if (lead && lead[0] == RX_LITERAL) {
      candidates_ = Candidates::kStartingLiteral;
      leadLength_ = std::strlen(nodeText(lead));
      afterFeed_ = new CharBuf(static_cast<std::uint16_t>(leadLength_ + 1));
      afterFeed_->data()[0] = '\n';
      std::memcpy(afterFeed_->data() + 1, nodeText(lead), leadLength_);
      return;
    }
  }
  if (!literal_) return;
  candidates_ = Candidates::kHoldingLiteral;
  // After x+ the literal follows a character x takes, in the same line.
  if (before && before[0] == RX_ONE_OR_MORE) {
    PatternMatcher::markTaken(nodeOperand(before), preceding_);
    preceding_[static_cast<unsigned char>('\n')] = 0;
    precededByRepeat_ = true;
  }
}

char* SearchPattern::findLine(char* begin, char* end) {
  if (!program_) return nullptr;
  for (char* line = begin; line < end;) {
    char* start = nextCandidate(line, end);
    if (!start) return nullptr;
    auto* feed =
        static_cast<char*>(std::memchr(start, '\n', static_cast<std::size_t>(end - start)));
    if (!feed) return nullptr;
    *feed = 0;
    bool found = matcher_.findPlanned(*program_, start);
    *feed = '\n';
    if (found) return start;
    line = feed + 1;
  }
  return nullptr;
}

// The start of the first line from `line` (a line start) on that may hold
// a match, or null.
char* SearchPattern::nextCandidate(char* line, char* end) const {
  switch (candidates_) {
    case Candidates::kHoldingLiteral: {
      // `line` is a line start: a hit there has nothing before it.
      auto passes = [&](const char* at) {
        return !precededByRepeat_ ||
               (at > line && preceding_[static_cast<unsigned char>(at[-1])] != 0);
      };
      const char* hit = searchBytes(line, end, literal_, literalLength_);
      while (hit && !passes(hit)) hit = searchBytes(hit + 1, end, literal_, literalLength_);
      if (!hit) return nullptr;
      auto* feed = static_cast<char*>(memrchr(line, '\n', static_cast<std::size_t>(hit - line)));
      return feed ? feed + 1 : line;
    }
    case Candidates::kStartingLiteral: {
      const char* lead = afterFeed_->data() + 1;
      if (end - line >= static_cast<std::ptrdiff_t>(leadLength_) &&
          std::memcmp(line, lead, leadLength_) == 0)
        return line;
      const char* hit = searchBytes(line, end, afterFeed_->data(), leadLength_ + 1);
      return hit ? line + (hit - line) + 1 : nullptr;
    }
    default:
      return line;
  }
}

}  // namespace zt
