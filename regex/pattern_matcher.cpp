#include "regex/pattern_matcher.h"

#include <cstring>

#include "support/error_report.h"

namespace zt {
namespace {

constexpr char kCorruptMemory[] = "Internal Error: corrupt memory.";
constexpr char kBadParameters[] = "Internal Error: Bad parameters.";

// Slot records carry the index of a start slot, or of an end slot plus this.
constexpr std::size_t kEndSlots = kGroupSlots;

}  // namespace

bool PatternMatcher::findMatch(PatternProgram* program, const char* text) {
  if (!program || !text) {
    warning(kBadParameters);
    return false;
  }
  if (program->nodes()[0] != RX_MAGIC) {
    warning("Internal Error: corrupt reg exp.");
    return false;
  }
  if (const char* literal = program->requiredLiteral) {
    std::size_t length = program->requiredLength;
    const char* at = std::strchr(text, literal[0]);
    while (at && std::strncmp(at, literal, length) != 0) at = std::strchr(at + 1, literal[0]);
    if (!at) return false;
  }

  textStart_ = text;
  listNode_ = nullptr;
  steps_ = 0;
  gaveUp_ = false;
  if (program->anchored) return tryAt(*program, text);
  if (char first = program->firstChar) {
    for (const char* at = std::strchr(text, first); at && !gaveUp_; at = std::strchr(at + 1, first))
      if (tryAt(*program, at)) return true;
    return false;
  }
  for (const char* at = text;; ++at) {
    if (tryAt(*program, at)) return true;
    if (gaveUp_ || *at == 0) return false;
  }
}

bool PatternMatcher::tryAt(PatternProgram& program, const char* position) {
  input_ = position;
  starts_ = program.groupStart;
  ends_ = program.groupEnd;
  for (int i = 0; i < kGroupSlots; ++i) {
    starts_[i] = nullptr;
    ends_[i] = nullptr;
  }
  if (!matchFrom(program.nodes() + 1)) return false;
  starts_[0] = position;
  ends_[0] = input_;
  return true;
}

// The recursion of a plain backtracker, turned into a loop over an explicit
// stack: a choice pushes the alternative not taken, a repetition the next
// shorter count, a group node the slot value it overwrites.  A group thus
// keeps the positions of its last pass on the successful path.
bool PatternMatcher::matchFrom(const std::uint8_t* node) {
  stack_.clear();
  for (;;) {
    if (!node) {
      warning(kCorruptMemory);  // a chain that ends before RX_END
      if (!backtrack(node)) return false;
      continue;
    }
    if (!spend(1)) return false;
    const std::uint8_t* next = nextNode(node);
    bool ok = true;
    switch (std::uint8_t op = node[0]) {
      case RX_END:
        return true;
      case RX_LINE_START:
        ok = input_ == textStart_;
        break;
      case RX_LINE_END:
        ok = *input_ == 0;
        break;
      case RX_ANY:
      case RX_IN_SET:
      case RX_NOT_IN_SET:
        ok = acceptsOne(node, *input_);
        if (ok) ++input_;
        break;
      case RX_LITERAL: {
        const char* literal = nodeText(node);
        const char* at = input_;
        while (*literal != 0 && *at == *literal) {
          ++at;
          ++literal;
        }
        ok = spend(static_cast<std::size_t>(at - input_)) && *literal == 0;
        if (ok) input_ = at;
        break;
      }
      case RX_EMPTY:
      case RX_LOOP_BACK:
        break;
      case RX_ALTERNATIVE:
        // A choice of one costs nothing to undo.
        if (next && next[0] == RX_ALTERNATIVE && !remember({next, input_, 0})) return false;
        next = nodeOperand(node);
        break;
      case RX_ZERO_OR_MORE:
      case RX_ONE_OR_MORE: {
        const char* start = input_;
        std::size_t count = countRepeat(nodeOperand(node));
        ok = !gaveUp_ && backOff(node, start, count);
        break;
      }
      default:
        if (isGroupOpen(op)) {
          saveSlot(op - RX_GROUP_OPEN, input_);
        } else if (isGroupClose(op)) {
          saveSlot(kEndSlots + op - RX_GROUP_CLOSE, input_);
        } else {
          warning(kCorruptMemory);
          ok = false;
        }
        break;
    }
    if (gaveUp_) return false;
    if (ok) {
      node = next;
    } else if (!backtrack(node)) {
      return false;
    }
  }
}

// One character against RX_ANY, RX_IN_SET or RX_NOT_IN_SET; never the NUL.
// The members of the list tested last are kept as a bit map.
bool PatternMatcher::acceptsOne(const std::uint8_t* node, char c) {
  if (c == 0) return false;
  if (node[0] == RX_ANY) return true;
  if (node != listNode_) {
    listNode_ = node;
    std::memset(listMembers_, 0, sizeof listMembers_);
    for (auto* p = reinterpret_cast<const unsigned char*>(nodeText(node)); *p; ++p)
      listMembers_[*p >> 3] = static_cast<std::uint8_t>(listMembers_[*p >> 3] | 1u << (*p & 7));
  }
  auto code = static_cast<unsigned char>(c);
  bool member = (listMembers_[code >> 3] >> (code & 7) & 1) != 0;
  return node[0] == RX_IN_SET ? member : !member;
}

std::size_t PatternMatcher::countRepeat(const std::uint8_t* node) {
  const char* text = nodeText(node);
  std::size_t count = 0;
  switch (node[0]) {
    case RX_ANY:
      count = std::strlen(input_);
      break;
    case RX_IN_SET:
    case RX_NOT_IN_SET:
      while (acceptsOne(node, input_[count])) ++count;
      break;
    case RX_LITERAL:
      if (text[0] != 0) {
        while (input_[count] == text[0]) ++count;
      }
      break;
    default:
      warning(kBadParameters);
      return 0;
  }
  input_ += count;
  spend(count);
  return count;
}

// Resumes the latest choice left on the stack, restoring the slots written
// since; false when none is left or the bounds are reached.
bool PatternMatcher::backtrack(const std::uint8_t*& node) {
  BacktrackEntry entry;
  while (!gaveUp_ && stack_.pop(entry)) {
    if (!entry.node) {
      slot(entry.count) = entry.position;
    } else if (entry.node[0] == RX_ALTERNATIVE) {
      input_ = entry.position;
      const std::uint8_t* following = nextNode(entry.node);
      if (following && following[0] == RX_ALTERNATIVE && !remember({following, entry.position, 0}))
        return false;
      node = nodeOperand(entry.node);
      return true;
    } else if (backOff(entry.node, entry.position, entry.count)) {
      node = nextNode(entry.node);
      return true;
    }
  }
  return false;
}

// Takes the longest count up to `count`, and at least the repetition's
// minimum, after which the next literal can start; the next shorter count
// stays on the stack.
bool PatternMatcher::backOff(const std::uint8_t* repeat, const char* start, std::size_t count) {
  std::size_t minimum = repeat[0] == RX_ONE_OR_MORE ? 1 : 0;
  const std::uint8_t* next = nextNode(repeat);
  char lookahead = next && next[0] == RX_LITERAL ? nodeText(next)[0] : 0;
  for (std::size_t n = count + 1; n-- > minimum;) {
    if (!spend(1)) return false;
    if (lookahead && start[n] != lookahead) continue;
    if (n > minimum && !remember({repeat, start, n - 1})) return false;
    input_ = start + n;
    return true;
  }
  return false;
}

void PatternMatcher::saveSlot(std::size_t index, const char* position) {
  // With no choice pending a failure ends the attempt, and the old value
  // is never needed again.
  if (stack_.size() > 0 && !remember({nullptr, slot(index), index})) return;
  slot(index) = position;
}

const char*& PatternMatcher::slot(std::size_t index) {
  return index < kEndSlots ? starts_[index] : ends_[index - kEndSlots];
}

bool PatternMatcher::remember(const BacktrackEntry& entry) {
  if (stack_.push(entry)) return true;
  gaveUp_ = true;
  return false;
}

bool PatternMatcher::spend(std::size_t steps) {
  steps_ += steps;
  if (steps_ <= stepBudget_) return true;
  gaveUp_ = true;
  return false;
}

}  // namespace zt
