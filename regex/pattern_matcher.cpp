#include "regex/pattern_matcher.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "support/error_report.h"

namespace zt {
namespace {

constexpr char kCorruptMemory[] = "Internal Error: corrupt memory.";
constexpr char kBadParameters[] = "Internal Error: Bad parameters.";

// Slot records carry the index of a start slot, or of an end slot plus this.
constexpr std::size_t kEndSlots = kGroupSlots;

// How many leading characters of `text` agree with `literal`.
std::size_t agreeing(const char* text, const char* literal) {
  std::size_t n = 0;
  while (literal[n] != 0 && text[n] == literal[n]) ++n;
  return n;
}

bool startsWith(const char* text, const char* literal) {
  return literal[agreeing(text, literal)] == 0;
}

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
  // Planned for every text: a program is known only by its address, and a
  // new one may take a freed one's.
  plan(*program);
  return findPlanned(*program, text);
}

bool PatternMatcher::findPlanned(PatternProgram& program, const char* text) {
  // The compiler ends the literal with a NUL after its required length, so
  // a plain substring search finds it.
  if (program.requiredLiteral && !std::strstr(text, program.requiredLiteral)) return false;
  textStart_ = text;
  steps_ = 0;
  gaveUp_ = false;
  return tryEach(program, text);
}

// Chooses the start positions that findPlanned tries: the hints and the
// shape of the program's first node rule out the others.
void PatternMatcher::plan(const PatternProgram& program) {
  listNode_ = nullptr;
  startLiteral_ = nullptr;
  repeatedGate_ = false;
  const std::uint8_t* first = onlyBranch(program);
  if (program.anchored) {
    starts_ = Starts::kAtTextStart;
    const std::uint8_t* lead = first && first[0] == RX_LINE_START ? nextNode(first) : nullptr;
    if (lead && lead[0] == RX_LITERAL) startLiteral_ = nodeText(lead);
    return;
  }
  if (char c = program.firstChar) {
    starts_ = Starts::kAtLiteral;
    firstChar_[0] = c;
    bool held = first && first[0] == RX_LITERAL && nodeText(first)[0] == c;
    startLiteral_ = held ? nodeText(first) : firstChar_;
    return;
  }
  // A match whose first node takes one character of a set begins only at
  // such a character, never at the NUL.
  bool repeated = first && first[0] == RX_ONE_OR_MORE;
  const std::uint8_t* gate = repeated ? nodeOperand(first) : first;
  if (gate && (gate[0] == RX_IN_SET || gate[0] == RX_NOT_IN_SET || gate[0] == RX_LITERAL)) {
    starts_ = Starts::kAtStops;
    repeatedGate_ = repeated;
    markStops(gate);
  } else {
    starts_ = Starts::kAnywhere;
  }
}

// Marks the characters that `gate` takes, and the NUL.
void PatternMatcher::markStops(const std::uint8_t* gate) {
  markTaken(gate, stops_);
  stops_[0] = 1;
}

void PatternMatcher::markTaken(const std::uint8_t* node, std::uint8_t* table) {
  switch (node[0]) {
    case RX_ANY:
      std::memset(table, 1, 256);
      break;
    case RX_IN_SET:
    case RX_NOT_IN_SET: {
      bool listed = node[0] == RX_IN_SET;
      std::memset(table, !listed, 256);
      for (auto* p = reinterpret_cast<const unsigned char*>(nodeText(node)); *p; ++p)
        table[*p] = listed;
      break;
    }
    default:  // a literal: its first character
      std::memset(table, 0, 256);
      table[static_cast<unsigned char>(nodeText(node)[0])] = 1;
      break;
  }
  table[0] = 0;
}

// Tries the planned start positions from left to right.
bool PatternMatcher::tryEach(PatternProgram& program, const char* text) {
  if (starts_ == Starts::kAtTextStart)
    return (!startLiteral_ || startsWith(text, startLiteral_)) && tryAt(program, text);
  for (const char* at = startFrom(text); at; at = nextStart(at)) {
    if (tryAt(program, at)) return true;
    if (gaveUp_) return false;
  }
  return false;
}

// The first planned start position from `at` on, or null.
const char* PatternMatcher::startFrom(const char* at) const {
  switch (starts_) {
    case Starts::kAtLiteral:
      return std::strstr(at, startLiteral_);
    case Starts::kAtStops:
      at = nextStop(at);
      return *at != 0 ? at : nullptr;
    default:
      return at;
  }
}

// The planned start position after a failed attempt at `at`, or null.
const char* PatternMatcher::nextStart(const char* at) const {
  if (*at == 0) return nullptr;
  // A failed x+ has tried every end within its run of x; a later start in
  // the run can only end at those places again.
  if (repeatedGate_) {
    while (at[1] != 0 && stops_[static_cast<unsigned char>(at[1])]) ++at;
  }
  return startFrom(at + 1);
}

// The first character from `at` on that stops_ marks; the NUL is marked, so
// the text's end is never passed.  Unrolled: it runs over most of the text.
const char* PatternMatcher::nextStop(const char* at) const {
  auto stops = [&](const char* p) { return stops_[static_cast<unsigned char>(*p)] != 0; };
  for (;; at += 4) {
    if (stops(at)) return at;
    if (stops(at + 1)) return at + 1;
    if (stops(at + 2)) return at + 2;
    if (stops(at + 3)) return at + 3;
  }
}

bool PatternMatcher::tryAt(PatternProgram& program, const char* position) {
  input_ = position;
  if (slotsUsed_) {
    std::fill(std::begin(slots_), std::end(slots_), nullptr);
    slotsUsed_ = false;
  }
  if (!matchFrom(program.nodes() + 1)) return false;
  std::copy(slots_, slots_ + kGroupSlots, program.groupStart);
  std::copy(slots_ + kEndSlots, slots_ + kEndSlots + kGroupSlots, program.groupEnd);
  program.groupStart[0] = position;
  program.groupEnd[0] = input_;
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
        ok = *input_ != 0;
        if (ok) ++input_;
        break;
      case RX_IN_SET:
      case RX_NOT_IN_SET:
        ok = takenBy(node)[static_cast<unsigned char>(*input_)] != 0;
        if (ok) ++input_;
        break;
      case RX_LITERAL: {
        const char* literal = nodeText(node);
        std::size_t n = agreeing(input_, literal);
        ok = spend(n) && literal[n] == 0;
        if (ok) input_ += n;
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

// The characters an RX_IN_SET or RX_NOT_IN_SET node takes, as a table by
// character code; never the NUL.  Kept for the list used last.
const std::uint8_t* PatternMatcher::takenBy(const std::uint8_t* list) {
  if (list != listNode_) {
    listNode_ = list;
    markTaken(list, listTakes_);
  }
  return listTakes_;
}

std::size_t PatternMatcher::countRepeat(const std::uint8_t* node) {
  const char* text = nodeText(node);
  std::size_t count = 0;
  switch (node[0]) {
    case RX_ANY:
      count = std::strlen(input_);
      break;
    case RX_IN_SET:
    case RX_NOT_IN_SET: {
      const std::uint8_t* takes = takenBy(node);
      while (takes[static_cast<unsigned char>(input_[count])]) ++count;
      break;
    }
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
      slots_[entry.count] = entry.position;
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
  if (stack_.size() > 0 && !remember({nullptr, slots_[index], index})) return;
  slots_[index] = position;
  slotsUsed_ = true;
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
