// The matcher against std::regex (ECMAScript, also leftmost-first and
// backtracking) on generated patterns and texts, over the syntax both read
// alike.  Repetitions apply only to operands that cannot match empty: the
// compiler refuses * and + on the others, and ECMAScript treats an empty
// pass of a repetition differently.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <regex>
#include <string>

#include "regex/search_pattern.h"

namespace zt {
namespace {

class PatternGenerator {
 public:
  explicit PatternGenerator(unsigned seed) : random_(seed) {}

  std::string pattern() {
    bool nonEmpty = false;
    return alternation(0, nonEmpty);
  }

  std::string text() {
    std::string text;
    for (int n = pick(8); n > 0; --n) text += static_cast<char>('a' + pick(3));
    return text;
  }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  std::string alternation(int depth, bool& nonEmpty) {
    nonEmpty = true;
    std::string text;
    int branches = pick(4) == 0 ? 2 + pick(2) : 1;
    for (int i = 0; i < branches; ++i) {
      if (i > 0) text += '|';
      bool branchNonEmpty = false;
      text += branch(depth, branchNonEmpty);
      nonEmpty = nonEmpty && branchNonEmpty;
    }
    return text;
  }

  std::string branch(int depth, bool& nonEmpty) {
    nonEmpty = false;
    std::string text;
    for (int n = pick(4); n > 0; --n) {
      bool atomNonEmpty = false;
      std::string piece = atom(depth, atomNonEmpty);
      if (atomNonEmpty) {
        static const char* const kRepeats[] = {"", "", "*", "+", "?"};
        const char* repeat = kRepeats[pick(5)];
        piece += repeat;
        if (*repeat == '*' || *repeat == '?') atomNonEmpty = false;
      }
      text += piece;
      nonEmpty = nonEmpty || atomNonEmpty;
    }
    return text;
  }

  std::string atom(int depth, bool& nonEmpty) {
    nonEmpty = true;
    switch (pick(depth < 2 ? 9 : 7)) {
      case 0:
      case 1:
      case 2:
        return std::string(1, static_cast<char>('a' + pick(3)));
      case 3:
        return ".";
      case 4: {
        static const char* const kLists[] = {"[ab]", "[^a]", "[a-b]", "[^bc]", "[c]"};
        return kLists[pick(5)];
      }
      case 5:
        nonEmpty = false;
        return pick(2) ? "^" : "$";
      case 6:
        return std::string(1, static_cast<char>('a' + pick(3))) + static_cast<char>('a' + pick(3));
      default:
        return "(" + alternation(depth + 1, nonEmpty) + ")";
    }
  }

  std::mt19937 random_;
};

TEST(PatternDifferential, AgreesWithStdRegexOnTheWholeMatch) {
  PatternGenerator generator(20261220);
  int compared = 0;
  int matched = 0;
  for (int i = 0; i < 1500; ++i) {
    std::string text = generator.pattern();
    // The compiler refuses an empty pattern and a tenth group.
    if (text.empty() || std::count(text.begin(), text.end(), '(') > 9) continue;
    SearchPattern pattern(text.c_str());
    ASSERT_NE(pattern.program(), nullptr) << text;
    std::regex reference(text, std::regex::ECMAScript);
    for (int j = 0; j < 25; ++j) {
      std::string subject = generator.text();
      std::smatch expected;
      bool found = std::regex_search(subject, expected, reference);
      SCOPED_TRACE("pattern " + text + " on \"" + subject + "\"");
      ASSERT_EQ(pattern.matchText(subject.c_str()), found);
      ++compared;
      if (!found) continue;
      ++matched;
      const PatternProgram& program = *pattern.program();
      EXPECT_EQ(program.groupStart[0] - subject.c_str(), expected.position(0));
      EXPECT_EQ(program.groupEnd[0] - program.groupStart[0], expected.length(0));
    }
  }
  // Both outcomes are well represented.
  EXPECT_GT(matched, compared / 5);
  EXPECT_LT(matched, compared * 4 / 5);
}

// Wrapped in a group, a pattern gives the matcher no hint and no leading
// node to skip start positions by, so it tries every position; unwrapped,
// it must find the same match and groups (shifted by one).
TEST(PatternDifferential, SkippingStartPositionsChangesNoMatch) {
  PatternGenerator generator(7);
  int matched = 0;
  for (int i = 0; i < 1500; ++i) {
    std::string text = generator.pattern();
    if (text.empty() || std::count(text.begin(), text.end(), '(') > 8) continue;
    SearchPattern pattern(text.c_str());
    SearchPattern wrapped(("(" + text + ")").c_str());
    ASSERT_NE(pattern.program(), nullptr) << text;
    ASSERT_NE(wrapped.program(), nullptr) << text;
    ASSERT_EQ(wrapped.program()->firstChar, 0);
    ASSERT_EQ(wrapped.program()->requiredLiteral, nullptr);
    for (int j = 0; j < 25; ++j) {
      std::string subject = generator.text();
      SCOPED_TRACE("pattern " + text + " on \"" + subject + "\"");
      bool found = wrapped.matchText(subject.c_str());
      ASSERT_EQ(pattern.matchText(subject.c_str()), found);
      if (!found) continue;
      ++matched;
      const PatternProgram& plain = *wrapped.program();
      const PatternProgram& fast = *pattern.program();
      EXPECT_EQ(fast.groupStart[0], plain.groupStart[1]);
      EXPECT_EQ(fast.groupEnd[0], plain.groupEnd[1]);
      for (int k = 1; k < kGroupSlots - 1; ++k) {
        EXPECT_EQ(fast.groupStart[k], plain.groupStart[k + 1]) << "group " << k;
        EXPECT_EQ(fast.groupEnd[k], plain.groupEnd[k + 1]) << "group " << k;
      }
    }
  }
  EXPECT_GT(matched, 1000);
}

}  // namespace
}  // namespace zt
