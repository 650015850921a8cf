// Runs a compiled PatternProgram against one NUL-terminated text: a
// backtracking interpreter that tries start positions from left to right,
// alternatives in order and repetitions longest first, and stops at the
// first success.  The match and each group are left in the program's slots.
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
  // match, slots 1-9 the groups.
  bool findMatch(PatternProgram* program, const char* text);

 private:
  bool tryAt(PatternProgram& program, const char* position);
  bool matchFrom(const std::uint8_t* node);
  std::size_t countRepeat(const std::uint8_t* node);
  bool acceptsOne(const std::uint8_t* node, char c);

  bool backtrack(const std::uint8_t*& node);
  bool backOff(const std::uint8_t* repeat, const char* start, std::size_t count);
  void saveSlot(std::size_t index, const char* position);
  const char*& slot(std::size_t index);
  bool remember(const BacktrackEntry& entry);
  bool spend(std::size_t steps);

  const char* input_ = nullptr;
  const char* textStart_ = nullptr;
  const char** starts_ = nullptr;
  const char** ends_ = nullptr;
  const std::uint8_t* listNode_ = nullptr;  // whose members listMembers_ holds
  std::uint8_t listMembers_[32] = {};
  std::size_t stepBudget_;
  BacktrackStack stack_;
  std::size_t steps_ = 0;
  bool gaveUp_ = false;
};

}  // namespace zt
