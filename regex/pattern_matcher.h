// Runs a compiled PatternProgram against one NUL-terminated text: a
// backtracking interpreter that tries start positions from left to right,
// alternatives in order and repetitions longest first, and stops at the
// first success.  The match and each group are left in the program's slots;
// a false answer leaves them as the last successful match left them.
//
// The work on one text is bounded by the program's size times the text's
// length.  Patterns have no back-references and no repetition of an operand
// that can match empty, so whether the rest of the program matches from a
// node at a text position depends on that pair alone, and no path meets a
// pair twice: a pair met again was tried in full and failed.  Once the
// steps on a text pass a few per character, the matcher keeps such pairs
// in a VisitedSet and fails them at once; for a counted repetition it also
// keeps the positions from which the repetition is known to fail, so each
// run of its character is counted about once.  Ordinary texts never reach
// that point and pay nothing for it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "memory/heap/heap_object.h"
#include "regex/backtrack_stack.h"
#include "regex/pattern_program.h"
#include "regex/visited_set.h"

namespace zt {

struct MatchBounds {
  // Pending choices and slot records, 24 bytes each, allocated as needed.
  // A path through the program holds at most one per choice, repetition
  // and group node at each text position; a pattern of 255 characters has
  // fewer than 150 such nodes, so on a line of 16383 a path stays below
  // this.  Past it the answer is false.
  std::size_t pending = std::size_t{1} << 22;
  // Bits the visited set may take (a pattern of 255 characters on a line
  // of 16383 needs at most 2^25); a text that needs more is matched
  // without one.
  std::size_t visitedBits = std::size_t{1} << 28;
  // Keeps the visited set from a text's first step on, instead of once the
  // work grows: for comparing the two.
  bool visitFromStart = false;
};

class PatternMatcher : public HeapObject {
 public:
  explicit PatternMatcher(const MatchBounds& bounds = {})
      : visitedBits_(bounds.visitedBits),
        visitFromStart_(bounds.visitFromStart),
        stack_(bounds.pending) {}

  // True when `text` contains a match of `program`; slot 0 then holds the
  // match, slots 1-9 the groups.  False leaves the slots as they were.
  bool findMatch(PatternProgram* program, const char* text);

  // findMatch in two steps, for many texts matched against one program:
  // `plan` chooses the start positions that the program's hints and first
  // node allow, and `findPlanned` matches a text as findMatch would.  The
  // program must stay as it was planned (not freed, not recompiled).
  void plan(const PatternProgram& program);
  bool findPlanned(PatternProgram& program, const char* text);

  // Sets table[c] to 1 for each character c that the single-character
  // node takes (RX_ANY, RX_IN_SET, RX_NOT_IN_SET, or the first character
  // of an RX_LITERAL), to 0 for the others and the NUL; 256 entries.
  static void markTaken(const std::uint8_t* node, std::uint8_t* table);

  // The work spent on the last text: nodes entered, characters compared,
  // counted and marked, counts backed off.
  std::size_t steps() const { return steps_; }
  // Whether the last text was given up at the pending bound.
  bool gaveUp() const { return gaveUp_; }
  // Whether the last text was matched with the visited set.
  bool visited() const { return visiting_; }

 private:
  void markStops(const std::uint8_t* gate);
  bool tryEach(PatternProgram& program, const char* text);
  const char* startFrom(const char* at) const;
  const char* nextStart(const char* at) const;
  const char* nextStop(const char* at) const;
  bool tryAt(PatternProgram& program, const char* position);
  bool matchFrom(const std::uint8_t* node);
  std::size_t countRepeat(const std::uint8_t* node);
  const std::uint8_t* takenBy(const std::uint8_t* list);

  bool backtrack(const std::uint8_t*& node);
  bool backOff(const std::uint8_t* repeat, const char* start, std::size_t below);
  void saveSlot(std::size_t index, const char* position);
  bool remember(const BacktrackEntry& entry) {
    if (stack_.push(entry)) return true;
    gaveUp_ = true;
    return false;
  }
  void spend(std::size_t steps) {
    steps_ += steps;
    if (steps_ > nextCheck_) checkWork();
  }

  void checkWork();
  void startVisiting();
  // Marks the pair; false when it was marked already, and so failed.
  bool firstVisit(const std::uint8_t* node, const char* position) {
    auto row = static_cast<std::size_t>(node - nodes_);
    return row >= rows_ || !visited_.mark(row, static_cast<std::size_t>(position - textStart_));
  }
  bool takes(const std::uint8_t* node, char c);
  bool repeatFailedAt(const std::uint8_t* operand, const char* position) const;
  void repeatFailed(const std::uint8_t* repeat, const char* start);

  const char* input_ = nullptr;
  const char* textStart_ = nullptr;
  // Start slots, then end slots, of the attempt under way; copied into the
  // program when it succeeds.
  const char* slots_[2 * kGroupSlots] = {};
  bool slotsUsed_ = false;                  // some slot may be set
  const std::uint8_t* listNode_ = nullptr;  // the list whose table listTakes_ is
  std::uint8_t listTakes_[256] = {};

  // The start positions tried, as plan chose them.
  enum class Starts : std::uint8_t {
    kAtTextStart,  // only there, and only if the text begins with startLiteral_ (when set)
    kAtLiteral,    // where startLiteral_ occurs
    kAtStops,      // where stops_ marks a character
    kAnywhere,     // every position, the NUL included
  };
  Starts starts_ = Starts::kAnywhere;
  const char* startLiteral_ = nullptr;
  char firstChar_[2] = {};        // startLiteral_ when the first node does not hold it
  bool repeatedGate_ = false;     // kAtStops: the first node repeats the stop characters
  std::uint8_t stops_[256] = {};  // non-zero: the NUL, or where a match may start
  std::size_t visitedBits_;
  bool visitFromStart_;
  BacktrackStack stack_;
  std::size_t steps_ = 0;
  bool gaveUp_ = false;

  // The visited set of the text under way.  A repetition's failures are
  // kept in the row of its operand, a node the loop never enters.
  const std::uint8_t* nodes_ = nullptr;  // the planned program's, for offsets
  std::size_t rows_ = 0;                 // bytes of its nodes; 0 = not yet measured
  std::size_t columns_ = 0;              // the text's length + 1; 0 = not yet measured
  std::size_t nextCheck_ = 0;            // steps after which checkWork runs
  bool visiting_ = false;
  VisitedSet visited_;
};

}  // namespace zt
