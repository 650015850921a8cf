// Test-only: a plain backtracker over a compiled node program, for the
// regex tests to compare the matcher with.  It follows the node semantics
// word for word: every start position, a recursion per choice, repetition
// and group, no hints, no lookahead, no explicit stack and no visited set.
// A group slot is set as the recursion returns, unless already set, so the
// last pass of a group wins.
#pragma once

#include <cstddef>

#include "regex/pattern_program.h"

namespace zt {

enum class ReferenceAnswer { kNoMatch, kMatch, kGaveUp };

struct ReferenceMatch {
  ReferenceAnswer answer = ReferenceAnswer::kNoMatch;
  // With a match: slot 0 the whole match, 1-9 the groups; null = not matched.
  const char* groupStart[kGroupSlots] = {};
  const char* groupEnd[kGroupSlots] = {};
};

// Gives up after `steps` nodes entered or `depth` nested calls.
ReferenceMatch referenceMatch(const PatternProgram& program, const char* text,
                              std::size_t steps = std::size_t{1} << 22, std::size_t depth = 4000);

}  // namespace zt
