// The matcher against std::regex (ECMAScript, also leftmost-first and
// backtracking) on generated patterns and texts, over the syntax both read
// alike.  Repetitions apply only to operands that cannot match empty: the
// compiler refuses * and + on the others, and ECMAScript treats an empty
// pass of a repetition differently.  Then the search of a block of lines,
// which hands the matcher only the lines a literal search leaves, against
// the matcher run on every line alone.  And the matcher, with its visited
// set kept from the start and kept only once the work grows, against a
// plain backtracker on every group slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "regex/pattern_compiler.h"
#include "regex/pattern_matcher.h"
#include "regex/search_pattern.h"
#include "testing/regex/compiled_pattern.h"
#include "testing/regex/reference_matcher.h"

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
      SCOPED_TRACE(::testing::Message() << "pattern " << text << " on \"" << subject << "\"");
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
      SCOPED_TRACE(::testing::Message() << "pattern " << text << " on \"" << subject << "\"");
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

// ---- The matcher against a plain backtracker ----

using zt::testing::CompiledPattern;

int offsetIn(const char* text, const char* slot) {
  return slot ? static_cast<int>(slot - text) : -1;
}

// Pruning only what cannot match leaves the answer and every slot of the
// first match as plain backtracking finds them.  The texts run up to 56
// characters, long enough that the matcher that waits for the work to grow
// often starts its visited set in the middle of a search.
TEST(PatternDifferential, VisitedSetAgreesWithPlainBacktrackingOnEverySlot) {
  PatternGenerator generator(314159);
  std::mt19937 random(314159);
  int compared = 0;
  int matched = 0;
  int startedLate = 0;
  for (int i = 0; i < 3000; ++i) {
    std::string text = generator.pattern();
    if (text.empty() || std::count(text.begin(), text.end(), '(') > 9) continue;
    CompiledPattern compiled(text);
    ASSERT_NE(compiled.program(), nullptr) << text;
    PatternMatcher late;
    PatternMatcher early(MatchBounds{.visitFromStart = true});
    for (int j = 0; j < 20; ++j) {
      std::string subject;
      for (int n = 1 + static_cast<int>(random() % 8); n > 0; --n) subject += generator.text();
      const char* at = subject.c_str();
      ReferenceMatch expected = referenceMatch(*compiled.program(), at, 1 << 18);
      if (expected.answer == ReferenceAnswer::kGaveUp) continue;
      SCOPED_TRACE(::testing::Message() << "pattern " << text << " on \"" << subject << "\"");
      bool found = expected.answer == ReferenceAnswer::kMatch;
      ++compared;
      matched += found;
      for (PatternMatcher* matcher : {&late, &early}) {
        SCOPED_TRACE(matcher == &early ? "visited from the start" : "visited once costly");
        ASSERT_EQ(matcher->findMatch(compiled.program(), at), found);
        if (!found) continue;
        const PatternProgram& program = *compiled.program();
        for (int k = 0; k < kGroupSlots; ++k) {
          EXPECT_EQ(offsetIn(at, program.groupStart[k]), offsetIn(at, expected.groupStart[k]))
              << "start of " << k;
          EXPECT_EQ(offsetIn(at, program.groupEnd[k]), offsetIn(at, expected.groupEnd[k]))
              << "end of " << k;
        }
      }
      startedLate += late.visited();
    }
  }
  EXPECT_GT(matched, compared / 5);
  EXPECT_GT(compared - matched, compared / 10);
  EXPECT_GT(startedLate, 300);
}

// ---- The block search against the matcher alone ----

// Lines joined by line feeds, each ended by one.
std::string blockOf(const std::vector<std::string>& lines) {
  std::string block;
  for (const std::string& line : lines) block += line + '\n';
  return block;
}

// Every line findLine finds in `block`, by number, checking on the way
// that the slots of each hit are those matchText gives the line alone, and
// that the block is given back as it was.
std::vector<int> blockHits(SearchPattern& pattern, const std::vector<std::string>& lines) {
  std::string block = blockOf(lines);
  const std::string before = block;
  char* begin = block.data();
  char* end = begin + block.size();
  std::vector<std::size_t> starts;
  for (std::size_t at = 0, i = 0; i < lines.size(); at += lines[i++].size() + 1)
    starts.push_back(at);
  std::vector<int> hits;
  for (char* line = begin; (line = pattern.findLine(line, end));) {
    auto number = static_cast<int>(
        std::find(starts.begin(), starts.end(), static_cast<std::size_t>(line - begin)) -
        starts.begin());
    EXPECT_LT(number, static_cast<int>(lines.size())) << "not a line start";
    if (number >= static_cast<int>(lines.size())) break;
    hits.push_back(number);
    std::ptrdiff_t offset = pattern.program()->groupStart[0] - line;
    std::ptrdiff_t length = pattern.program()->groupEnd[0] - pattern.program()->groupStart[0];
    EXPECT_TRUE(pattern.matchText(lines[number].c_str()));
    EXPECT_EQ(pattern.program()->groupStart[0] - lines[number].c_str(), offset) << number;
    EXPECT_EQ(pattern.program()->groupEnd[0] - pattern.program()->groupStart[0], length);
    line += lines[number].size() + 1;
  }
  EXPECT_EQ(block, before) << "the block was left changed";
  return hits;
}

std::vector<int> lineHits(SearchPattern& pattern, const std::vector<std::string>& lines) {
  std::vector<int> hits;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (pattern.matchText(lines[i].c_str())) hits.push_back(static_cast<int>(i));
  }
  return hits;
}

// The generator's texts as lines, with now and then a carriage return or
// a NUL put in (a NUL ends the text the matcher sees), and empty lines.
std::vector<std::string> generatedLines(PatternGenerator& generator, std::mt19937& random) {
  std::vector<std::string> lines;
  for (int n = 1 + static_cast<int>(random() % 30); n > 0; --n) {
    std::string line = generator.text();
    switch (random() % 8) {
      case 0:
        line.insert(random() % (line.size() + 1), 1, '\0');
        break;
      case 1:
        line += '\r';
        break;
      case 2:
        line.clear();
        break;
      default:
        break;
    }
    lines.push_back(line);
  }
  return lines;
}

TEST(PatternBlockSearch, FindsTheLinesTheMatcherFindsAlone) {
  PatternGenerator generator(4242);
  std::mt19937 random(4242);
  int hitLines = 0;
  int missedLines = 0;
  for (int i = 0; i < 1500; ++i) {
    std::string text = generator.pattern();
    if (text.empty() || std::count(text.begin(), text.end(), '(') > 9) continue;
    SearchPattern pattern(text.c_str());
    ASSERT_NE(pattern.program(), nullptr) << text;
    for (int j = 0; j < 4; ++j) {
      std::vector<std::string> lines = generatedLines(generator, random);
      SCOPED_TRACE("pattern " + text);
      std::vector<int> expected = lineHits(pattern, lines);
      ASSERT_EQ(blockHits(pattern, lines), expected);
      hitLines += static_cast<int>(expected.size());
      missedLines += static_cast<int>(lines.size() - expected.size());
    }
  }
  EXPECT_GT(hitLines, 10000);
  EXPECT_GT(missedLines, 10000);
}

// Patterns of each kind of search before the matcher (a literal anywhere,
// a literal at the line start, none), on lines of words, digits and the
// literals they look for, cut in odd places.
TEST(PatternBlockSearch, LiteralsAndAnchorsOnWordLines) {
  const char* const patterns[] = {
      "needle", "^ERROR",  "x*needle", "[0-9]+x",   "^ERR|OR",  "^E.*R",  "(needle)", "ne+dle",
      "^$",     "$",       "^",        "e\\nn",     "^needle$", "dle x",  "^[0-9]+",  "a?ERROR",
      "ERROR$", "needle.", "x+",       "^\\n|^\\r", ".+needle", "[^x]+x", "R+OR",     "2+x",
  };
  const char* const words[] = {"needle", "ERROR", "ERR", "x", "12", "7x",  "ne", "dle",
                               " ",      "\r",    "e",   "n", "R",  "nee", "d",  "\0"};
  std::mt19937 random(77);
  for (const char* text : patterns) {
    SearchPattern pattern(text);
    ASSERT_NE(pattern.program(), nullptr) << text;
    int hits = 0;
    for (int round = 0; round < 200; ++round) {
      std::vector<std::string> lines;
      for (int n = static_cast<int>(random() % 12); n > 0; --n) {
        std::string line;
        for (int w = static_cast<int>(random() % 6); w > 0; --w) {
          const char* word = words[random() % std::size(words)];
          line += *word ? std::string(word) : std::string(1, '\0');
        }
        lines.push_back(line);
      }
      SCOPED_TRACE(std::string("pattern ") + text);
      std::vector<int> expected = lineHits(pattern, lines);
      ASSERT_EQ(blockHits(pattern, lines), expected);
      hits += static_cast<int>(expected.size());
    }
    // The literal across a line end never matches; every other pattern here
    // matches some line.
    if (std::string(text) == "e\\nn") {
      EXPECT_EQ(hits, 0);
    } else {
      EXPECT_GT(hits, 0) << text;
    }
  }
}

// Only lines ended by a line feed are searched, and a search can start at
// any line of the block.
TEST(PatternBlockSearch, AnUnendedLastPieceIsLeftToMatchText) {
  SearchPattern pattern("^needle");
  std::string block = "a needle\nneedle\nneedle";
  char* begin = block.data();
  char* end = begin + block.size();
  char* first = pattern.findLine(begin, end);
  ASSERT_EQ(first, begin + 9);
  EXPECT_EQ(pattern.findLine(first + 7, end), nullptr);
  EXPECT_EQ(pattern.findLine(begin, begin + 9), nullptr);
}

}  // namespace
}  // namespace zt
