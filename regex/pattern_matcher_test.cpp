#include "regex/pattern_matcher.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "regex/pattern_compiler.h"
#include "regex/search_pattern.h"
#include "testing/recording_presenter.h"
#include "testing/regex/compiled_pattern.h"

namespace zt {
namespace {

constexpr int kNone = -1;

struct Span {
  int start;
  int end;
  bool operator==(const Span&) const = default;
};

void PrintTo(const Span& span, std::ostream* out) {
  *out << "[" << span.start << "," << span.end << ")";
}

Span spanOf(const PatternProgram& program, int slot, const char* text) {
  const char* start = program.groupStart[slot];
  const char* end = program.groupEnd[slot];
  return {start ? static_cast<int>(start - text) : kNone,
          end ? static_cast<int>(end - text) : kNone};
}

struct MatchCase {
  const char* pattern;
  const char* text;
  bool match;
  Span whole;  // ignored without a match
  Span group1;
};

TEST(PatternMatcher, FindsTheLeftmostFirstMatchAndItsGroups) {
  const Span none{kNone, kNone};
  const MatchCase cases[] = {
      {"a*", "", true, {0, 0}, none},
      {"$", "", true, {0, 0}, none},
      {"$", "ab", true, {2, 2}, none},
      {"^$", "", true, {0, 0}, none},
      {"^$", "a", false, {}, {}},
      {"abc$", "xabc", true, {1, 4}, none},
      {"abc$", "abcx", false, {}, {}},
      {"^abc", "abcx", true, {0, 3}, none},
      {"^abc", "xabc", false, {}, {}},
      {"b(^a)", "ba", false, {}, {}},
      {"a$b", "ab", false, {}, {}},
      {"a|ab", "ab", true, {0, 1}, none},
      {"ab|a", "ab", true, {0, 2}, none},
      {"c$|b", "abc", true, {1, 2}, none},
      {"b*", "abc", true, {0, 0}, none},
      {"(ab)*c", "ababc", true, {0, 5}, {2, 4}},
      {"(a|b)*c", "abac", true, {0, 4}, {2, 3}},
      {"x(a|b)+", "yxab", true, {1, 4}, {3, 4}},
      {"(a|ab)(c|bcd)", "abcd", true, {0, 4}, {0, 1}},
      {"(a*)b", "xaaab", true, {1, 5}, {1, 4}},
      // The second pass of the group is undone when the rest fails.
      {"(a)*ab", "aab", true, {0, 3}, {0, 1}},
      {"(a)|b", "b", true, {0, 1}, none},
      {"a(b)?c", "ac", true, {0, 2}, none},
      {"a(b)?c", "abc", true, {0, 3}, {1, 2}},
      {"()", "x", true, {0, 0}, {0, 0}},
      {"[^a]", "", false, {}, {}},
      {"[^a]", "a", false, {}, {}},
      {"[^a]", "ab", true, {1, 2}, none},
      {".", "", false, {}, {}},
      {"a.c", "xabc", true, {1, 4}, none},
      {"[]a]", "x]", true, {1, 2}, none},
      {"[a-]", "x-", true, {1, 2}, none},
      {"[a-a]", "b", false, {}, {}},
      {"[a-c]+", "xbcad", true, {1, 4}, none},
      {"[^a-c]*d", "abxyd", true, {2, 5}, none},
      {"x*abc", "xxab", false, {}, {}},
      {"x*abc", "zxabc", true, {1, 5}, none},
      {"a+b", "aaab", true, {0, 4}, none},
      {"a*ab", "aaab", true, {0, 4}, none},
      {"a*a*a", "aa", true, {0, 2}, none},
      {".*b", "abab", true, {0, 4}, none},
      {"[0-9]+x", "12 345x", true, {3, 7}, none},
      {"a\\.b", "axb a.b", true, {4, 7}, none},
      {"\\(a\\)", "(a)", true, {0, 3}, none},
      {"a\\tb", "a\tb", true, {0, 3}, none},
      {"[\\xe0-\\xff]+", "a\xe9\xff", true, {1, 3}, none},
      {"[^\\x80-\\xff]", "\xe9z", true, {1, 2}, none},
      {"((a)(b))+", "abab", true, {0, 4}, {2, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " on \"" + c.text + "\"");
    SearchPattern pattern(c.pattern);
    ASSERT_NE(pattern.program(), nullptr);
    ASSERT_EQ(pattern.matchText(c.text), c.match);
    if (!c.match) continue;
    EXPECT_EQ(spanOf(*pattern.program(), 0, c.text), c.whole);
    EXPECT_EQ(spanOf(*pattern.program(), 1, c.text), c.group1);
  }
}

TEST(PatternMatcher, PatternsSideBySideKeepTheirOwnSlots) {
  SearchPattern first("a(b)c");
  SearchPattern second("(x)y");
  const char* one = "abc";
  const char* two = "zxy";
  ASSERT_TRUE(first.matchText(one));
  ASSERT_TRUE(second.matchText(two));
  EXPECT_EQ(spanOf(*first.program(), 1, one), (Span{1, 2}));
  EXPECT_EQ(spanOf(*second.program(), 1, two), (Span{1, 2}));
}

struct KeepCase {
  const char* pattern;
  const char* matching;
  const char* failing;
};

// A false answer leaves the slots as the last successful match left them,
// however far the failed attempts got.
TEST(PatternMatcher, AFalseAnswerKeepsTheLastMatchInTheSlots) {
  const KeepCase cases[] = {
      {"(a)x", "zax", "a"},             // every position is tried
      {"(a)(b)c|(a)d", "abc", "abab"},  // two branches
      {"x*(a)bc", "abc", "ab"},         // rejected by the required literal
      {"^(a)b", "ab", "ac"},            // anchored
      {"(ab)+c", "abc", "ababd"},       // a group passed several times
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    SearchPattern pattern(c.pattern);
    ASSERT_NE(pattern.program(), nullptr);
    ASSERT_TRUE(pattern.matchText(c.matching));
    PatternProgram before = *pattern.program();
    EXPECT_FALSE(pattern.matchText(c.failing));
    for (int i = 0; i < kGroupSlots; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(pattern.program()->groupStart[i], before.groupStart[i]);
      EXPECT_EQ(pattern.program()->groupEnd[i], before.groupEnd[i]);
    }
  }
}

// A program written by hand, for the checks that a compiled program never
// triggers.
class HandProgram {
 public:
  explicit HandProgram(const std::vector<std::uint8_t>& nodes)
      : storage_((sizeof(PatternProgram) + nodes.size()) / sizeof(std::uint64_t) + 1) {
    program_ = new (storage_.data()) PatternProgram{};
    std::memcpy(program_->nodes(), nodes.data(), nodes.size());
  }
  PatternProgram* get() { return program_; }

 private:
  std::vector<std::uint64_t> storage_;
  PatternProgram* program_;
};

struct ConsistencyCase {
  const char* name;
  std::vector<std::uint8_t> nodes;
  bool match;
  std::string message;
};

TEST(PatternMatcher, ReportsACorruptProgram) {
  const ConsistencyCase cases[] = {
      {"no magic", {RX_ALTERNATIVE, 0, 3, RX_END, 0, 0}, false, "Internal Error: corrupt reg exp."},
      {"unknown opcode",
       {RX_MAGIC, 99, 0, 3, RX_END, 0, 0},
       false,
       "Internal Error: corrupt memory."},
      {"chain without end", {RX_MAGIC, RX_EMPTY, 0, 0}, false, "Internal Error: corrupt memory."},
      // The count is 0, so the empty match succeeds.
      {"repetition of a non-character",
       {RX_MAGIC, RX_ZERO_OR_MORE, 0, 6, RX_EMPTY, 0, 0, RX_END, 0, 0},
       true,
       "Internal Error: Bad parameters."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HandProgram program(c.nodes);
    testing::RecordingPresenter presenter;
    PatternMatcher matcher;
    EXPECT_EQ(matcher.findMatch(program.get(), "ab"), c.match);
    ASSERT_FALSE(presenter.texts().empty());
    EXPECT_EQ(presenter.texts().front(), c.message);
  }
}

TEST(PatternMatcher, RefusesMissingParameters) {
  HandProgram program({RX_MAGIC, RX_END, 0, 0});
  testing::RecordingPresenter presenter;
  PatternMatcher matcher;
  EXPECT_FALSE(matcher.findMatch(nullptr, "a"));
  EXPECT_FALSE(matcher.findMatch(program.get(), nullptr));
  EXPECT_TRUE(matcher.findMatch(program.get(), "a"));
  EXPECT_EQ(presenter.texts(), (std::vector<std::string>{"Internal Error: Bad parameters.",
                                                         "Internal Error: Bad parameters."}));
}

std::string repeated(const std::string& unit, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += unit;
  return text;
}

// The longest line the viewer hands in runs a repeated group over its whole
// length: the passes live on the heap, not on the machine stack.
TEST(PatternMatcher, RepeatsAGroupOverTheLongestLine) {
  const std::string line = repeated("ab", 8191) + "c";
  ASSERT_EQ(line.size(), 16383u);
  SearchPattern pattern("(ab)*c");
  ASSERT_TRUE(pattern.matchText(line.c_str()));
  EXPECT_EQ(spanOf(*pattern.program(), 0, line.c_str()), (Span{0, 16383}));
  EXPECT_EQ(spanOf(*pattern.program(), 1, line.c_str()), (Span{16380, 16382}));

  SearchPattern nested("(((a)))*b");
  const std::string as = repeated("a", 16382) + "b";
  ASSERT_TRUE(nested.matchText(as.c_str()));
  EXPECT_EQ(spanOf(*nested.program(), 1, as.c_str()), (Span{16381, 16382}));
}

// A repetition of a set at the start of the pattern counts each run once,
// not once per start position inside it, so long runs stay within bounds.
TEST(PatternMatcher, CountsALeadingRunOnceOnTheLongestLine) {
  const struct {
    const char* pattern;
    std::string line;
    Span whole;
  } cases[] = {
      {"[0-9]+x", repeated("7", 16380) + "y1x", {16381, 16383}},
      {"a+b", repeated("a", 16380) + "cab", {16381, 16383}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    ASSERT_EQ(c.line.size(), 16383u);
    SearchPattern pattern(c.pattern);
    ASSERT_TRUE(pattern.matchText(c.line.c_str()));
    EXPECT_EQ(spanOf(*pattern.program(), 0, c.line.c_str()), c.whole);
  }
}

using zt::testing::CompiledPattern;

struct HardCase {
  std::string pattern;
  std::string line;
  bool match;
  Span whole;  // ignored without a match
  Span group1;
};

// `unit` repeated and cut so that, with `tail` after it, the line is the
// longest the viewer hands in.
std::string longestLine(const std::string& unit, const std::string& tail) {
  constexpr std::size_t kLongest = 16383;
  std::string line = repeated(unit, kLongest / unit.size() + 1);
  line.resize(kLongest - tail.size());
  return line + tail;
}

// Shapes that take a plain backtracker exponential, cubic or quadratic
// time on the longest line.  The literal a match needs is there, so each
// line is matched, not passed over.  Each finds the first match and its
// groups, with work in proportion to the program's size times the line's
// length.
TEST(PatternMatcher, HardPatternsTakeWorkInProportionToProgramAndLine) {
  constexpr std::size_t kLine = 16383;
  constexpr std::size_t kStepsPerPair = 2;
  const Span none{kNone, kNone};
  const Span lastOne{kLine - 1, kLine};
  const HardCase cases[] = {
      // Exponentially many ways to split a run.
      {"(a|aa)*b", longestLine("a", "cb"), true, lastOne, none},
      {"(a|aa)*(b|c)", longestLine("a", ""), false, {}, {}},
      {"(a|aa)*(b|c)", longestLine("a", "c"), true, {0, kLine}, {kLine - 2, kLine - 1}},
      {"(a|a)*b", longestLine("a", "cb"), true, lastOne, none},
      {"(a+)*b", longestLine("a", "cb"), true, lastOne, none},
      {"(a+)+b", longestLine("a", ""), false, {}, {}},
      {"((a+)+)+b", longestLine("a", ""), false, {}, {}},
      {"(a*a)*b", longestLine("a", "cb"), true, lastOne, none},
      {"(a?a)*b", longestLine("a", "cb"), true, lastOne, none},
      {"((a|b)+)*c", longestLine("ab", "dc"), true, lastOne, none},
      {"((a|b)*a)*c", longestLine("ab", "dc"), true, lastOne, none},
      {"(a|b|ab|ba)*c", longestLine("ab", "dc"), true, lastOne, none},
      {"((a|b)(a|b)?)*c", longestLine("ab", "dc"), true, lastOne, none},
      {"(x+x+)+y", longestLine("x", ""), false, {}, {}},
      // The match needs no pass, which is tried last.
      {"(.+)*x", "x" + longestLine("a", "").substr(1), true, {0, 1}, none},
      {"(.*.)*x", "x" + longestLine("a", "").substr(1), true, {0, 1}, none},
      // Each start recounts the run, and each count of one repetition
      // starts the next.
      {"[ab]a*c", longestLine("a", ""), false, {}, {}},
      {"[ab]a*c", "b" + longestLine("a", "c").substr(1), true, {0, kLine}, none},
      {".*.*.*x", "x" + longestLine("a", "").substr(1), true, {0, 1}, none},
      {"a*a*a*a*b", longestLine("a", "cb"), true, lastOne, none},
      {"(a|b)*(a|b)*(a|b)*c", longestLine("ab", "dc"), true, lastOne, none},
      {"(a*a*a*a*a*a*a*a*[ab])*d", longestLine("a", "cd"), true, lastOne, none},
      // A repetition inside a repeated group, entered again while its
      // earlier entry is still pending.
      {"([ab]*b)*c", longestLine("b", "dc"), true, lastOne, none},
      {"([ab]*b)*c", longestLine("ab", "dc"), true, lastOne, none},
      {"([ab]*b)*c", longestLine("ab", "abc"), true, {0, kLine}, {0, kLine - 1}},
      {"(a*b+)*c", longestLine("ab", "dc"), true, lastOne, none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern + " on " + c.line.substr(0, 4) + "..." + c.line.substr(kLine - 4));
    ASSERT_EQ(c.line.size(), kLine);
    CompiledPattern compiled(c.pattern);
    ASSERT_NE(compiled.program(), nullptr);
    PatternMatcher matcher;
    ASSERT_EQ(matcher.findMatch(compiled.program(), c.line.c_str()), c.match);
    EXPECT_FALSE(matcher.gaveUp());
    EXPECT_LE(matcher.steps(), kStepsPerPair * compiled.size() * (kLine + 1));
    if (!c.match) continue;
    EXPECT_EQ(spanOf(*compiled.program(), 0, c.line.c_str()), c.whole);
    EXPECT_EQ(spanOf(*compiled.program(), 1, c.line.c_str()), c.group1);
  }
}

// The ordinary lines of a search never pay for the visited set.
TEST(PatternMatcher, OrdinaryLinesAreMatchedWithoutTheVisitedSet) {
  const char* const patterns[] = {"needle", "^ERROR", "x*needle", "[0-9]+x", "e.*d", "(ab|cd)+e"};
  const std::string lines[] = {"ERROR 12 needle 345x quick brown fox jumps", "",
                               "abcdabe " + repeated("word ", 24) + "7x", "0123456789x"};
  for (const char* text : patterns) {
    CompiledPattern compiled(text);
    PatternMatcher matcher;
    for (const std::string& line : lines) {
      SCOPED_TRACE(std::string(text) + " on " + line);
      matcher.findMatch(compiled.program(), line.c_str());
      EXPECT_FALSE(matcher.visited());
    }
  }
}

// Each empty-first group below leaves a choice and two slot records
// pending at every position without taking a character: more than 2^19
// entries on the longest line, within the default bound.  Past a smaller
// bound the answer is false, and the next text is answered anew.
TEST(PatternMatcher, PendingChoicesStayWithinTheirBound) {
  constexpr std::size_t kLine = 16383;
  const std::string dense = "((|a)?(|a)?(|a)?(|a)?(|a)?(|a)?(|a)?(a|b))*c";
  const std::string line = repeated("ab", kLine / 2) + "c";
  CompiledPattern compiled(dense);
  ASSERT_NE(compiled.program(), nullptr);
  PatternMatcher matcher;
  ASSERT_TRUE(matcher.findMatch(compiled.program(), line.c_str()));
  EXPECT_FALSE(matcher.gaveUp());
  EXPECT_EQ(spanOf(*compiled.program(), 0, line.c_str()), (Span{0, static_cast<int>(kLine)}));
  EXPECT_EQ(spanOf(*compiled.program(), 1, line.c_str()),
            (Span{static_cast<int>(kLine) - 2, static_cast<int>(kLine) - 1}));

  SearchPattern nested("(((a)))*b", MatchBounds{.pending = 1 << 12});
  EXPECT_FALSE(nested.matchText((repeated("a", 1000) + "b").c_str()));
  EXPECT_TRUE(nested.matchText("aab"));
}

}  // namespace
}  // namespace zt
