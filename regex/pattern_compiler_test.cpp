/*
 * Checks compiled patterns from several sides: the exact node layout, the derived hints, the
 * messages reported and what the finished program matches. Most tests run a table of cases through
 * SearchPattern, which compiles in its constructor, and SCOPED_TRACE names the failing case. Where
 * messages matter, a RecordingPresenter is set up before the pattern is built and read afterwards.
 */
#include "regex/pattern_compiler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "regex/search_pattern.h"
#include "testing/recording_presenter.h"
#include "testing/regex/pattern_dump.h"

namespace zt {
namespace {

// The dump lists nodes by byte offset, with > giving the offset a node links to. Offsets start at
// 1 because RX_MAGIC takes byte 0.
std::string dumpOf(const SearchPattern& pattern) {
  char out[4096];
  dumpPattern(*pattern.program(), pattern.programSize(), out, sizeof out);
  return out;
}

struct DumpCase {
  const char* pattern;
  // The bytes of the node program, RX_MAGIC included but not the PatternProgram header.
  std::uint32_t size;
  const char* dump;
};

TEST(PatternCompiler, EmitsTheNodeProgram) {
  // A node header takes 3 bytes and a text its length plus a terminator. So "abc" is 1 for
  // RX_MAGIC, 3 for the alternative, 3 + 4 for the literal and 3 for the end: 14. The operand of
  // ZERO_OR_MORE shows no link because its chain is never continued; the repeat node carries the
  // link instead.
  const DumpCase cases[] = {
      {"abc", 14,
       "1 ALTERNATIVE >11\n"
       "4 LITERAL \"abc\" >11\n"
       "11 END\n"},
      {"ab*", 20,
       "1 ALTERNATIVE >17\n"
       "4 LITERAL \"a\" >9\n"
       "9 ZERO_OR_MORE >17\n"
       "12 LITERAL \"b\"\n"
       "17 END\n"},
      {"a|b", 20,
       "1 ALTERNATIVE >9\n"
       "4 LITERAL \"a\" >17\n"
       "9 ALTERNATIVE >17\n"
       "12 LITERAL \"b\" >17\n"
       "17 END\n"},
      {"(a)+", 33,
       "1 ALTERNATIVE >30\n"
       "4 GROUP_OPEN 1 >7\n"
       "7 ALTERNATIVE >15\n"
       "10 LITERAL \"a\" >15\n"
       "15 GROUP_CLOSE 1 >18\n"
       "18 ALTERNATIVE >24\n"
       "21 LOOP_BACK >4\n"
       "24 ALTERNATIVE >27\n"
       "27 EMPTY >30\n"
       "30 END\n"},
      {"[]a-c]", 15,
       "1 ALTERNATIVE >12\n"
       "4 IN_SET \"]abc\" >12\n"
       "12 END\n"},
      {"(ab)*c", 39,
       "1 ALTERNATIVE >36\n"
       "4 ALTERNATIVE >25\n"
       "7 GROUP_OPEN 1 >10\n"
       "10 ALTERNATIVE >19\n"
       "13 LITERAL \"ab\" >19\n"
       "19 GROUP_CLOSE 1 >22\n"
       "22 LOOP_BACK >4\n"
       "25 ALTERNATIVE >28\n"
       "28 EMPTY >31\n"
       "31 LITERAL \"c\" >36\n"
       "36 END\n"},
      {"a?", 21,
       "1 ALTERNATIVE >18\n"
       "4 ALTERNATIVE >12\n"
       "7 LITERAL \"a\" >15\n"
       "12 ALTERNATIVE >15\n"
       "15 EMPTY >18\n"
       "18 END\n"},
      {"^[^\\x80-\\x81-]$|", 26,
       "1 ALTERNATIVE >17\n"
       "4 LINE_START >7\n"
       "7 NOT_IN_SET \"\\x80\\x81-\" >14\n"
       "14 LINE_END >23\n"
       "17 ALTERNATIVE >23\n"
       "20 EMPTY >23\n"
       "23 END\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    SearchPattern pattern(c.pattern);
    ASSERT_NE(pattern.program(), nullptr);
    EXPECT_EQ(pattern.program()->nodes()[0], RX_MAGIC);
    EXPECT_EQ(pattern.programSize(), c.size);
    EXPECT_EQ(dumpOf(pattern), c.dump);
  }
}

struct HintCase {
  const char* pattern;
  // 0 when matches have no known first character.
  char firstChar;
  bool anchored;
  const char* required;  // null: none
};

TEST(PatternCompiler, DerivesTheHints) {
  // The cases mark the limits of each hint. A second top-level branch removes them all, as in
  // ^a|b. A required literal is sought only after a leading repeat, so "abc" has none. In
  // x*(ab|cde)f the longer "cde" can be bypassed, which leaves "f", and in x*a? the a can be.
  const HintCase cases[] = {
      {"abc", 'a', false, nullptr}, {"ab*", 'a', false, nullptr}, {"a*bcd|x", 0, false, nullptr},
      {"x*abc", 0, false, "abc"},   {"x*ab*cd", 0, false, "cd"},  {"x*ab.cd", 0, false, "cd"},
      {"x*cd.ab", 0, false, "ab"},  {"^abc", 0, true, nullptr},   {"^a|b", 0, false, nullptr},
      {"a?bc", 0, false, "bc"},     {"(x*a)bc", 0, false, "bc"},  {"x*(ab|cde)f", 0, false, "f"},
      {"x*a?", 0, false, nullptr},  {"x*", 0, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    SearchPattern pattern(c.pattern);
    const PatternProgram* program = pattern.program();
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->firstChar, c.firstChar);
    EXPECT_EQ(program->anchored != 0, c.anchored);
    if (c.required) {
      ASSERT_NE(program->requiredLiteral, nullptr);
      EXPECT_STREQ(program->requiredLiteral, c.required);
      EXPECT_EQ(program->requiredLength, std::strlen(c.required));
      // It lies inside the node program.
      auto* at = reinterpret_cast<const std::uint8_t*>(program->requiredLiteral);
      // Strictly above the start, since byte 0 is RX_MAGIC.
      EXPECT_GT(at, program->nodes());
      EXPECT_LT(at, program->nodes() + pattern.programSize());
    } else {
      EXPECT_EQ(program->requiredLiteral, nullptr);
      EXPECT_EQ(program->requiredLength, 0);
    }
  }
}

struct MessageCase {
  // A std::string, so the table owns its texts.
  std::string pattern;
  // Compared whole, so order and number count as well as wording.
  std::vector<std::string> messages;  // empty: compiles
};

// Follows the specific message of each failing case, or stands alone when the compiler fails
// silently. It is reported outside compilePattern, as the null-argument test below shows by not
// getting it.
const char kBad[] = "Bad regular expression.";

TEST(PatternCompiler, ReportsEveryFaultThenBadRegularExpression) {
  // Some faults are less obvious than they look. In [] the ] is taken as a member, so the list is
  // never closed. ^* fails because ^ matches no text, while (^a)* compiles since its group does
  // consume some. [\t-\r] has permitted ends, but the range runs through codes 11 and 12. Nine
  // groups compile, nested or side by side, and a tenth is too many.
  const MessageCase cases[] = {
      {"[z-a]", {"invalid [] range", kBad}},
      {"[abc", {"unmatched []", kBad}},
      {"[]", {"unmatched []", kBad}},
      {"(a*)*", {"*+ operand could be empty", kBad}},
      {"(a|)+", {"*+ operand could be empty", kBad}},
      {"^*", {"*+ operand could be empty", kBad}},
      {"((a|b)*)*c", {"*+ operand could be empty", kBad}},
      {"(.*)*x", {"*+ operand could be empty", kBad}},
      {"(a?b?)+", {"*+ operand could be empty", kBad}},
      {"a**", {"nested *?+", kBad}},
      {"a+?", {"nested *?+", kBad}},
      {"*a", {"?+* follows nothing", kBad}},
      {"a|*b", {"?+* follows nothing", kBad}},
      {"(+)", {"?+* follows nothing", kBad}},
      {"a\\", {"trailing \\", kBad}},
      {"(a", {"unmatched ()", kBad}},
      {"a)", {"unmatched ()", kBad}},
      {"((a)", {"unmatched ()", kBad}},
      {"(((((((((())))))))))", {"too many ()", kBad}},
      {"", {kBad}},
      {"\\x123", {"Hex constant is too long.", kBad}},
      // Excluded codes: directly, from an escape, inside a range.
      {"a\x01", {kBad}},
      {"\\x1f", {kBad}},
      {"[\\t-\\r]", {kBad}},
      {"[a\\x0b]", {kBad}},
      // A NUL would cut the pattern short.
      {"a\\x00z", {kBad}},
      {"\\0", {kBad}},
      // These compile.
      {"()", {}},
      {"(a*)?", {}},
      {"(a?)?", {}},
      {"(^a)*", {}},
      {"((((((((()))))))))", {}},
      {"(a)(b)(c)(d)(e)(f)(g)(h)(i)", {}},
      {"\\x10", {}},
      {"[\\b\\t\\n\\r\\x10 -~]", {}},
      {"]{}-", {}},
      {"a\\*", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    testing::RecordingPresenter presenter;
    SearchPattern pattern(c.pattern.c_str());
    EXPECT_EQ(presenter.texts(), c.messages);
    // A program exists exactly when nothing was reported.
    EXPECT_EQ(pattern.program() != nullptr, c.messages.empty());
  }
}

// `text` is searched for a match anywhere, so cases that must cover all of it use ^ and $.
struct LettersCase {
  const char* pattern;
  PatternLetters letters;
  const char* text;
  bool matches;
};

// For upper-cased lines a small letter an escape makes compiles as the
// typed letter, upper-cased, would: alone, in a list and as a range's end.
// Other bytes stay as they are.
TEST(PatternCompiler, UpperCasedLettersTakeEscapedLettersAsTyped) {
  constexpr PatternLetters kUpper = PatternLetters::kUpperCased;
  constexpr PatternLetters kAsWritten = PatternLetters::kAsWritten;
  // The octal escapes \152 and \142 are j and b. With upper-casing, [A-\x7a] covers codes 65 to 90
  // and leaves out _ at 95; as written it runs to 122 and takes _ in. The byte \xe9 is outside a-z
  // and stays unchanged.
  const LettersCase cases[] = {
      {"\\x6a", kUpper, "J", true},
      {"\\x6a", kUpper, "j", false},
      {"\\152", kUpper, "J", true},
      {"\\x4a", kUpper, "J", true},
      {"^A\\142C$", kUpper, "ABC", true},
      {"[\\x6a]", kUpper, "J", true},
      {"^[\\x61-\\x7a]$", kUpper, "Q", true},
      {"^[\\x61-\\x7a]$", kUpper, "q", false},
      // [A-\x7a] is [A-Z], as a typed [A-z] with case off.
      {"[A-\\x7a]", kUpper, "_", false},
      {"[^\\x6a]", kUpper, "J", false},
      {"\\xe9", kUpper, "\xe9", true},
      {"\\[\\x6a\\]", kUpper, "[J]", true},
      {"\\x6a", kAsWritten, "j", true},
      {"\\x6a", kAsWritten, "J", false},
      {"[A-\\x7a]", kAsWritten, "_", true},
  };
  for (const LettersCase& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " on " + c.text);
    SearchPattern pattern(c.pattern, {}, c.letters);
    ASSERT_NE(pattern.program(), nullptr);
    EXPECT_EQ(pattern.matchText(c.text), c.matches);
  }
}

TEST(PatternCompiler, UpperCasedLettersGiveTheLiteralAndRangesOfTypedOnes) {
  // The leading x* is there because a required literal is derived only for a pattern that may
  // begin with a repetition. The typed a and both escaped letters must end up in one literal.
  SearchPattern chained("x*a\\x62\\143", {}, PatternLetters::kUpperCased);
  ASSERT_NE(chained.chainLiteral(), nullptr);
  EXPECT_STREQ(chained.chainLiteral(), "ABC");
  // [_-\x7a] is [_-Z], whose ends are out of order, as a typed [_-z] with
  // case off.
  testing::RecordingPresenter presenter;
  // _ is 95 and Z is 90, so upper-casing turns a valid range into a reversed one. As written, the
  // range would run from 95 to 122.
  SearchPattern range("[_-\\x7a]", {}, PatternLetters::kUpperCased);
  EXPECT_EQ(range.program(), nullptr);
  EXPECT_EQ(presenter.texts(), (std::vector<std::string>{"invalid [] range", kBad}));
}

TEST(PatternCompiler, RefusesAProgramTooBigForOneBlock) {
  std::string ranges;
  // Only 11 characters of text each, but every list expands to 224 members, a header and a
  // terminator, 228 bytes. The 300 lists come to 68400 bytes, so the text passes the first size
  // check and the program fails the second.
  for (int i = 0; i < 300; ++i) ranges += "[\\x20-\\xff]";
  // Fails on the length of the text alone, before any parsing.
  const std::string tooLong(70000, 'a');
  for (const std::string& text : {ranges, tooLong}) {
    testing::RecordingPresenter presenter;
    SearchPattern pattern(text.c_str());
    EXPECT_EQ(pattern.program(), nullptr);
    EXPECT_EQ(presenter.texts(), (std::vector<std::string>{"regular expression too big", kBad}));
  }
}

// Links longer than 32767 bytes are read back as unsigned 16-bit values.
TEST(PatternCompiler, LongLinksSpanTheWholeProgram) {
  // The literal is 65000 bytes, so its node takes 65004 and the second alternative lands at offset
  // 65008. The link to it from offset 1 is 65007, which a signed 16-bit reading would turn into
  // -529.
  std::string literal = "Q" + std::string(64998, 'q') + "z";
  SearchPattern pattern((literal + "|y").c_str());
  ASSERT_NE(pattern.program(), nullptr);
  EXPECT_TRUE(pattern.matchText(("x" + literal).c_str()));
  // Reaches y only by following that long link to the second branch.
  EXPECT_TRUE(pattern.matchText("xy"));
  // Without its Q the text matches neither branch, as it has no y either.
  EXPECT_FALSE(pattern.matchText(literal.substr(1).c_str()));
}

TEST(PatternCompiler, AFailedPatternMatchesNothing) {
  testing::RecordingPresenter presenter;
  SearchPattern pattern("(a");
  EXPECT_EQ(pattern.program(), nullptr);
  // The pattern's own text is among these, so a failed pattern does not fall back to a plain
  // search.
  for (const char* text : {"", "a", "(a", "aaa"}) EXPECT_FALSE(pattern.matchText(text));
  // Read after the matching, which shows that searching with a failed pattern reports nothing
  // more.
  EXPECT_EQ(presenter.texts(), (std::vector<std::string>{"unmatched ()", kBad}));
}

TEST(PatternCompiler, ANullTextIsANullArgument) {
  testing::RecordingPresenter presenter;
  // Calls the compiler directly, so only its own message is recorded.
  PatternCompiler compiler;
  CharBuf* buffer = nullptr;
  EXPECT_EQ(compiler.compilePattern(nullptr, buffer), nullptr);
  EXPECT_EQ(buffer, nullptr);
  EXPECT_EQ(presenter.texts(), std::vector<std::string>{"NULL argument"});
}

}  // namespace
}  // namespace zt
