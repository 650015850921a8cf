/*
 * Searches a text for the first place where a compiled program matches, trying the start positions
 * from left to right. At each one Reference follows the node links in a loop and calls itself
 * through matchFrom where there is a choice to come back to or a group slot to set. The step
 * budget is shared by all start positions, and once it or the depth runs out the whole search
 * ends. The text must be NUL-terminated; no node consumes the NUL.
 */
#include "testing/regex/reference_matcher.h"

#include <cstring>

namespace zt {
namespace {

// clearSlots must come before matchFrom, since the group nodes write through slots_.
class Reference {
 public:
  Reference(const char* text, std::size_t steps, std::size_t depth)
      : text_(text), steps_(steps), depth_(depth) {}

  bool gaveUp() const { return gaveUp_; }

  void clearSlots(ReferenceMatch& match) {
    slots_ = &match;
    for (int i = 0; i < kGroupSlots; ++i) match.groupStart[i] = match.groupEnd[i] = nullptr;
  }

  // Whether the program matches from `node` at `at`; `end` is then where.
  bool matchFrom(const std::uint8_t* node, const char* at, const char*& end) {
    // Depth is given back on return and so limits nesting only; steps are never given back.
    if (depth_ == 0) return giveUp();
    --depth_;
    bool found = walk(node, at, end);
    ++depth_;
    return found;
  }

 private:
  bool giveUp() {
    gaveUp_ = true;
    return false;
  }

  static bool inList(const std::uint8_t* node, char c) {
    // strchr also finds the terminator, so without the first test the end of the text would count
    // as a member of every set.
    return c != 0 && std::strchr(nodeText(node), c) != nullptr;
  }

  static bool single(const std::uint8_t* node, char c) {
    switch (node[0]) {
      case RX_ANY:
        return c != 0;
      case RX_IN_SET:
        return inList(node, c);
      case RX_NOT_IN_SET:
        return c != 0 && !inList(node, c);
      default:
        // A literal under a repetition is compared by its first character alone.
        return c != 0 && c == nodeText(node)[0];
    }
  }

  bool walk(const std::uint8_t* node, const char* at, const char*& end) {
    while (node) {
      if (gaveUp_ || steps_ == 0) return giveUp();
      --steps_;
      const std::uint8_t* next = nextNode(node);
      std::uint8_t op = node[0];
      switch (op) {
        case RX_END:
          end = at;
          return true;
        case RX_LINE_START:
          // Line start and line end mean the ends of the whole text; a '\n' inside it does not
          // count.
          if (at != text_) return false;
          break;
        case RX_LINE_END:
          if (*at != 0) return false;
          break;
        case RX_ANY:
        case RX_IN_SET:
        case RX_NOT_IN_SET:
          if (!single(node, *at)) return false;
          ++at;
          break;
        case RX_LITERAL: {
          const char* literal = nodeText(node);
          std::size_t length = std::strlen(literal);
          if (std::strncmp(at, literal, length) != 0) return false;
          at += length;
          break;
        }
        case RX_EMPTY:
        case RX_LOOP_BACK:
          break;
        case RX_ALTERNATIVE:
          // The last or only alternative leaves nothing to come back to, so the loop goes on into
          // its operand without a recursion.
          if (!next || next[0] != RX_ALTERNATIVE) {
            next = nodeOperand(node);
            break;
          }
          for (const std::uint8_t* choice = node; choice && choice[0] == RX_ALTERNATIVE;
               choice = nextNode(choice)) {
            // True means that RX_END was reached, not just the end of this branch, so the first
            // choice with a matching rest wins, even if a later one is longer.
            if (matchFrom(nodeOperand(choice), at, end)) return true;
            if (gaveUp_) return false;
          }
          return false;
        case RX_ZERO_OR_MORE:
        case RX_ONE_OR_MORE: {
          const std::uint8_t* operand = nodeOperand(node);
          std::size_t count = 0;
          while (single(operand, at[count])) ++count;
          std::size_t minimum = op == RX_ONE_OR_MORE ? 1 : 0;
          // Longest run first, then one character less each time. With count 2 and minimum 1 it
          // tries 2, then 1; with count 0 and minimum 1 it tries nothing and fails.
          for (std::size_t n = count + 1; n-- > minimum;) {
            if (matchFrom(next, at + n, end)) return true;
            if (gaveUp_) return false;
          }
          return false;
        }
        default: {
          bool open = isGroupOpen(op);
          if (!open && !isGroupClose(op)) return false;
          int group = open ? op - RX_GROUP_OPEN : op - RX_GROUP_CLOSE;
          // Slots are written only after the rest has matched, so a failed branch leaves nothing
          // to undo.
          if (!matchFrom(next, at, end)) return false;
          const char*& slot = open ? slots_->groupStart[group] : slots_->groupEnd[group];
          if (!slot) slot = at;
          return true;
        }
      }
      node = next;
    }
    return false;
  }

  const char* text_;
  std::size_t steps_;
  std::size_t depth_;
  bool gaveUp_ = false;
  ReferenceMatch* slots_ = nullptr;
};

}  // namespace

ReferenceMatch referenceMatch(const PatternProgram& program, const char* text, std::size_t steps,
                              std::size_t depth) {
  ReferenceMatch match;
  Reference reference(text, steps, depth);
  const char* last = text + std::strlen(text);
  // The terminator is a start position too, so an empty match at the end, or in an empty text, is
  // found.
  for (const char* at = text; at <= last; ++at) {
    reference.clearSlots(match);
    const char* end = nullptr;
    // Offset 0 holds RX_MAGIC; the first node is at 1.
    if (reference.matchFrom(program.nodes() + 1, at, end)) {
      match.answer = ReferenceAnswer::kMatch;
      match.groupStart[0] = at;
      match.groupEnd[0] = end;
      return match;
    }
    if (reference.gaveUp()) break;
  }
  reference.clearSlots(match);
  match.answer = reference.gaveUp() ? ReferenceAnswer::kGaveUp : ReferenceAnswer::kNoMatch;
  return match;
}

}  // namespace zt
