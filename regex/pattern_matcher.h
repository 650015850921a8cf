// Runs a compiled PatternProgram against one NUL-terminated text: a
// backtracking interpreter that tries start positions from left to right,
// alternatives in order and repetitions longest first, and stops at the
// first success.  The match and each group are left in the program's slots;
// a false answer leaves them as the last successful match left them.
//
// The work on one text is bounded (MatchBounds): a match that would take
// more steps (nodes visited, characters compared or counted, counts backed
// off) or keep more pending choices and slot records than allowed answers
// false.  The default bounds let a line of 16383 characters run patterns
// such as (ab)*c over its whole length, and stop exponential patterns after
// a few tens of milliseconds.
#pragma once

#include <cstddef>
#include <cstdint>

#include "memory/heap/heap_object.h"
#include "regex/backtrack_stack.h"
#include "regex/pattern_program.h"

namespace zt {

struct MatchBounds {
  std::size_t steps = std::size_t{1} << 24;
  std::size_t pending = std::size_t{1} << 19;  // 24 bytes each
};

class PatternMatcher : public HeapObject {
 public:
  explicit PatternMatcher(const MatchBounds& bounds = {})
      : stepBudget_(bounds.steps), stack_(bounds.pending) {}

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
  bool backOff(const std::uint8_t* repeat, const char* start, std::size_t count);
  void saveSlot(std::size_t index, const char* position);
  bool remember(const BacktrackEntry& entry);
  bool spend(std::size_t steps);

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
  std::size_t stepBudget_;
  BacktrackStack stack_;
  std::size_t steps_ = 0;
  bool gaveUp_ = false;
};

}  // namespace zt
