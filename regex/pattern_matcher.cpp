#include "regex/pattern_matcher.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>

#include "support/error_report.h"

namespace zt {
namespace {

constexpr char kCorruptMemory[] = "Internal Error: corrupt memory.";
constexpr char kBadParameters[] = "Internal Error: Bad parameters.";

// Slot records carry the index of a start slot, or of an end slot plus this.
constexpr std::size_t kEndSlots = kGroupSlots;

// Steps on a text before the matcher measures its length, and per position
// of it before the visited set is kept: ordinary texts stay below both.
constexpr std::size_t kPlainSteps = 256;
constexpr std::size_t kPlainStepsPerPosition = 4;

bool isSingle(std::uint8_t op) {
  return op == RX_ANY || op == RX_IN_SET || op == RX_NOT_IN_SET || op == RX_LITERAL;
}

bool isNodeOpcode(std::uint8_t op) {
  return op <= RX_LOOP_BACK || op == RX_ONE_OR_MORE || op == RX_LITERAL || op == RX_EMPTY ||
         op == RX_ZERO_OR_MORE || isGroupOpen(op) || isGroupClose(op);
}

// Bytes from RX_MAGIC to the end of RX_END, the node a compiler writes
// last.  A walk that meets an unknown opcode stops before it: nodes from
// there on are never marked.
std::size_t programExtent(const std::uint8_t* nodes) {
  constexpr std::size_t kLargest = std::numeric_limits<std::uint16_t>::max();
  std::size_t offset = 1;
  while (offset < kLargest && isNodeOpcode(nodes[offset])) {
    std::uint8_t op = nodes[offset];
    offset += kNodeHeader;
    if (op == RX_END) break;
    if (hasText(op)) offset += std::strlen(nodeText(nodes + offset - kNodeHeader)) + 1;
  }
  return offset;
}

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
  steps_ = 0;
  gaveUp_ = false;
  visiting_ = false;
  // The compiler ends the literal with a NUL after its required length, so
  // a plain substring search finds it.
  if (program.requiredLiteral && !std::strstr(text, program.requiredLiteral)) return false;
  textStart_ = text;
  // The visited set serves every start position: whether the program
  // matches from a node at a position does not depend on where the
  // attempt began.
  columns_ = 0;
  nextCheck_ = kPlainSteps;
  if (visitFromStart_) startVisiting();
  return tryEach(program, text);
}

// Chooses the start positions that findPlanned tries: the hints and the
// shape of the program's first node rule out the others.
void PatternMatcher::plan(const PatternProgram& program) {
  nodes_ = program.nodes();
  rows_ = 0;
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
    spend(1);
    if (visiting_ && !firstVisit(node, input_)) {
      if (!backtrack(node)) return false;
      continue;
    }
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
        spend(n);
        ok = literal[n] == 0;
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
        const std::uint8_t* operand = nodeOperand(node);
        if (visiting_ && repeatFailedAt(operand, start)) {
          ok = false;
          break;
        }
        ok = backOff(node, start, countRepeat(operand) + 1);
        if (!ok) repeatFailed(node, start);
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
  auto row = static_cast<std::size_t>(node - nodes_);
  if (visiting_ && row < rows_ && isSingle(node[0])) {
    // From a position where the repetition is known to fail, every longer
    // count fails as well.
    std::size_t column = static_cast<std::size_t>(input_ - textStart_);
    while (takes(node, input_[count])) {
      ++count;
      if (visited_.marked(row, column + count)) break;
    }
    input_ += count;
    spend(count);
    return count;
  }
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
    } else {
      repeatFailed(entry.node, entry.position);
    }
  }
  return false;
}

// Takes the longest count below `below`, and at least the repetition's
// minimum, after which the next literal can start; the counts below it
// stay on the stack.  While the visited set is kept, the last count of a
// run longer than the minimum leaves an entry too, so that the failure of
// the repetition is seen and marked over the run.
bool PatternMatcher::backOff(const std::uint8_t* repeat, const char* start, std::size_t below) {
  std::size_t minimum = repeat[0] == RX_ONE_OR_MORE ? 1 : 0;
  const std::uint8_t* next = nextNode(repeat);
  char lookahead = next && next[0] == RX_LITERAL ? nodeText(next)[0] : 0;
  for (std::size_t n = below; n-- > minimum;) {
    spend(1);
    if (lookahead && start[n] != lookahead) continue;
    bool more = n > minimum || (visiting_ && takes(nodeOperand(repeat), start[minimum]));
    if (more && !remember({repeat, start, n})) return false;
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

// The first check on a text measures its length; the next, a few steps
// per position later, starts the visited set.
void PatternMatcher::checkWork() {
  if (columns_ == 0) {
    columns_ = std::strlen(textStart_) + 1;
    nextCheck_ = kPlainStepsPerPosition * columns_ + kPlainSteps;
    if (steps_ <= nextCheck_) return;
  }
  startVisiting();
}

// Starting in the middle of a search is sound: a pair entered before is
// merely not known, and the pairs still pending are never met again.
void PatternMatcher::startVisiting() {
  nextCheck_ = std::numeric_limits<std::size_t>::max();
  if (columns_ == 0) columns_ = std::strlen(textStart_) + 1;
  if (rows_ == 0) rows_ = programExtent(nodes_);
  if (rows_ > visitedBits_ / columns_) return;
  visited_.reset(rows_, columns_);
  visiting_ = true;
}

// Whether the single-character node takes `c`; never the NUL.
bool PatternMatcher::takes(const std::uint8_t* node, char c) {
  switch (node[0]) {
    case RX_ANY:
      return c != 0;
    case RX_IN_SET:
    case RX_NOT_IN_SET:
      return takenBy(node)[static_cast<unsigned char>(c)] != 0;
    case RX_LITERAL:
      return c != 0 && c == nodeText(node)[0];
    default:
      return false;
  }
}

bool PatternMatcher::repeatFailedAt(const std::uint8_t* operand, const char* position) const {
  auto row = static_cast<std::size_t>(operand - nodes_);
  return row < rows_ && visited_.marked(row, static_cast<std::size_t>(position - textStart_));
}

// The repetition entered at `start` tried every count and failed.  From a
// later position of the same run it would try a part of the same ends, so
// it fails there too: marked up to the first position already marked or
// the first its operand does not take.
void PatternMatcher::repeatFailed(const std::uint8_t* repeat, const char* start) {
  if (!visiting_ || gaveUp_) return;
  const std::uint8_t* operand = nodeOperand(repeat);
  auto row = static_cast<std::size_t>(operand - nodes_);
  if (row >= rows_) return;
  const char* at = start;
  while (!visited_.mark(row, static_cast<std::size_t>(at - textStart_)) && takes(operand, *at))
    ++at;
  spend(static_cast<std::size_t>(at - start) + 1);
}

}  // namespace zt
