// Compiles arbitrary bytes as a pattern and matches the program against
// arbitrary text.  Input: the pattern, a NUL, the text; without a NUL the
// pattern is matched against itself.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "regex/pattern_compiler.h"
#include "regex/pattern_matcher.h"
#include "regex/search_pattern.h"
#include "support/error_report.h"
#include "testing/regex/reference_matcher.h"

namespace {

bool within(const char* p, const std::string& text) {
  return p >= text.c_str() && p <= text.c_str() + text.size();
}

// The slots of a match lie in the text, and a group that took part has both
// ends, in order.
void checkSlots(const zt::PatternProgram& program, const std::string& text) {
  for (int i = 0; i < zt::kGroupSlots; ++i) {
    const char* start = program.groupStart[i];
    const char* end = program.groupEnd[i];
    if (!start && !end && i > 0) continue;
    if (!start || !end || !within(start, text) || !within(end, text) || start > end)
      __builtin_trap();
  }
}

// The nodes fill the program exactly, and every link leads to a node.
void checkLayout(const zt::PatternProgram& program, std::uint32_t size) {
  const std::uint8_t* nodes = program.nodes();
  std::vector<bool> isNode(size + 1, false);
  std::uint32_t offset = 1;
  while (offset < size) {
    isNode[offset] = true;
    std::uint8_t op = nodes[offset];
    std::uint32_t length = zt::kNodeHeader;
    if (zt::hasText(op))
      length +=
          static_cast<std::uint32_t>(strnlen(zt::nodeText(nodes + offset), size - offset)) + 1;
    offset += length;
  }
  if (nodes[0] != zt::RX_MAGIC || offset != size) __builtin_trap();
  for (offset = 1; offset < size; ++offset) {
    if (!isNode[offset]) continue;
    const std::uint8_t* next = zt::nextNode(nodes + offset);
    if (next && (next < nodes || next >= nodes + size || !isNode[next - nodes])) __builtin_trap();
  }
}

// In a group the pattern gives the matcher no hint or leading node to skip
// start positions by; where the group finds a match, the bare pattern finds
// the same one.
void checkAgainstWrapped(const zt::PatternProgram& bare, bool found, const std::string& pattern,
                         const std::string& text) {
  zt::SearchPattern wrapped(("(" + pattern + ")").c_str());
  if (!wrapped.program() || !wrapped.matchText(text.c_str())) return;
  const zt::PatternProgram& plain = *wrapped.program();
  if (!found || bare.groupStart[0] != plain.groupStart[1] || bare.groupEnd[0] != plain.groupEnd[1])
    __builtin_trap();
  for (int i = 1; i + 1 < zt::kGroupSlots; ++i) {
    if (bare.groupStart[i] != plain.groupStart[i + 1] || bare.groupEnd[i] != plain.groupEnd[i + 1])
      __builtin_trap();
  }
}

bool sameSlots(const zt::PatternProgram& one, const zt::PatternProgram& other) {
  for (int i = 0; i < zt::kGroupSlots; ++i) {
    if (one.groupStart[i] != other.groupStart[i] || one.groupEnd[i] != other.groupEnd[i])
      return false;
  }
  return true;
}

// The visited set prunes only what cannot match: kept from the first step
// or only once the work grows, the matcher finds the match and groups that
// plain backtracking finds, where that ends within its bounds.
void checkAgainstPlain(const std::string& pattern, const std::string& text) {
  zt::PatternCompiler compiler;
  zt::CharBuf* buffer = nullptr;
  zt::PatternProgram* program = compiler.compilePattern(pattern.c_str(), buffer);
  if (!program) return;
  zt::PatternMatcher late;
  zt::PatternMatcher early(zt::MatchBounds{.visitFromStart = true});
  bool found = late.findMatch(program, text.c_str());
  zt::PatternProgram lateSlots = *program;
  bool earlyFound = early.findMatch(program, text.c_str());
  if (late.gaveUp() || early.gaveUp()) {
    delete buffer;
    return;
  }
  if (earlyFound != found || (found && !sameSlots(lateSlots, *program))) __builtin_trap();
  zt::ReferenceMatch plain = zt::referenceMatch(*program, text.c_str(), 1 << 16, 2000);
  if (plain.answer != zt::ReferenceAnswer::kGaveUp) {
    if (found != (plain.answer == zt::ReferenceAnswer::kMatch)) __builtin_trap();
    for (int i = 0; found && i < zt::kGroupSlots; ++i) {
      if (program->groupStart[i] != plain.groupStart[i] ||
          program->groupEnd[i] != plain.groupEnd[i])
        __builtin_trap();
    }
  }
  delete buffer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static zt::SilentPresenter silent;
  static bool installed = (zt::setReportPresenter(&silent), true);
  (void)installed;

  const char* bytes = reinterpret_cast<const char*>(data);
  const void* nul = std::memchr(bytes, 0, size);
  std::size_t patternLength =
      nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - bytes) : size;
  std::string pattern(bytes, patternLength);
  std::string text =
      nul ? std::string(bytes + patternLength + 1, size - patternLength - 1) : pattern;

  zt::SearchPattern compiled(pattern.c_str());
  if (compiled.program()) checkLayout(*compiled.program(), compiled.programSize());
  bool found = compiled.matchText(text.c_str());
  if (found) checkSlots(*compiled.program(), text);
  if (compiled.program()) checkAgainstWrapped(*compiled.program(), found, pattern, text);
  if (compiled.program()) checkAgainstPlain(pattern, text);
  // A second text through the same object.
  if (compiled.matchText(pattern.c_str())) checkSlots(*compiled.program(), pattern);
  return 0;
}
