#include "regex/pattern_matcher.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "regex/search_pattern.h"
#include "testing/recording_presenter.h"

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

struct BoundCase {
  std::string pattern;
  std::string text;
  std::string matching;  // a text the pattern matches
};

// Past the bounds the answer is false, even where a match exists, and the
// same object answers the next text normally.
TEST(PatternMatcher, GivesUpPastItsBounds) {
  const MatchBounds small{1 << 20, 1 << 12};
  const BoundCase cases[] = {
      // Exponentially many ways to split the a's before each start.
      {"(a|aa)*b", repeated("a", 60) + "cb", "aacb"},
      {"((a+)+)+b", repeated("a", 60) + "c-b", "aab"},
      // More pending choices and slot records than allowed.
      {"(((a)))*b", repeated("a", 1000) + "b", "ab"},
      // Quadratic counting.
      {"([0-9]+)x", repeated("0", 2000) + "yx0x", "0x"},
      // Quadratic comparing; a leading literal alone would be found by a
      // linear scan, not by trying each position.
      {"[a]" + repeated("a", 999) + "b", repeated("a", 3000) + "b", repeated("a", 1001) + "b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    SearchPattern pattern(c.pattern.c_str(), small);
    ASSERT_NE(pattern.program(), nullptr);
    EXPECT_FALSE(pattern.matchText(c.text.c_str()));
    EXPECT_TRUE(pattern.matchText(c.matching.c_str()));
  }
}

// The default bounds stop exponential work on a short line.
TEST(PatternMatcher, DefaultBoundsStopExponentialWork) {
  SearchPattern pattern("(a|aa)*b");
  const std::string line = repeated("a", 60) + "cb";
  EXPECT_FALSE(pattern.matchText(line.c_str()));
}

TEST(PatternMatcher, FindsExponentialMatchesWithinTheBudget) {
  SearchPattern pattern("(a|aa)*b");
  const std::string text = repeated("a", 20) + "cb";
  ASSERT_TRUE(pattern.matchText(text.c_str()));
  EXPECT_EQ(spanOf(*pattern.program(), 0, text.c_str()), (Span{21, 22}));
}

}  // namespace
}  // namespace zt
