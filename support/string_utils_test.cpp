/*
 * Checks the CharBuf text operations, mostly through tables of inputs and expected results. Rows
 * run on buffers that bufferOf sizes to the exact text, so an operation that lengthens the text
 * has to go through the growth path. textOf reads back up to the first NUL; tests that care about
 * bytes past it compare the raw storage with an explicit length. The death tests run the fatal
 * cases in a child process, so the parent's buffers stay usable and are deleted afterwards.
 */
#include "support/string_utils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "testing/recording_presenter.h"

namespace zt {
namespace {

using ::testing::ExitedWithCode;

// A buffer just big enough for `text`, so that any lengthening must grow it.
CharBuf* bufferOf(const std::string& text) {
  // The capacity is 16 bits wide and includes the NUL, so `text` may hold at most 65534 bytes. The
  // caller owns the buffer and deletes it.
  auto* buffer = new CharBuf(static_cast<std::uint16_t>(text.size() + 1));
  std::memcpy(buffer->data(), text.c_str(), text.size() + 1);
  return buffer;
}

std::string textOf(const CharBuf& buffer) { return std::string(buffer.data()); }

TEST(StringUtils, EnsureRoomGrowsOnlyWhenNeeded) {
  CharBuf buffer(20);
  std::strcpy(buffer.data(), "abcd");
  // The answer is the size needed, 4 + 5 + 1 = 10, not the capacity, which stays at 20.
  EXPECT_EQ(ensureRoom(buffer, 5), 10);
  EXPECT_EQ(buffer.capacity(), 20);
  // 4 + 30 + 1 = 35 exceeds 20, so the buffer grows to exactly that, and the NUL checked below
  // sits in its last byte, 34.
  EXPECT_EQ(ensureRoom(buffer, 30), 35);
  EXPECT_EQ(buffer.capacity(), 35);
  EXPECT_EQ(textOf(buffer), "abcd");
  EXPECT_EQ(buffer.data()[34], 0);
}

TEST(StringUtils, AppendGrowsTheBuffer) {
  CharBuf* buffer = bufferOf("ab");
  append(*buffer, "cde");
  // Exact fit: 2 + 3 characters and the NUL.
  EXPECT_EQ(buffer->capacity(), 6);
  appendText(*buffer, "fg");
  EXPECT_EQ(textOf(*buffer), "abcdefg");
  CharBuf* other = bufferOf("XY");
  appendText(*buffer, *other);
  EXPECT_EQ(textOf(*buffer), "abcdefgXY");
  // Texts taken from the buffer itself survive its growth.
  appendText(*buffer, *buffer);
  EXPECT_EQ(textOf(*buffer), "abcdefgXYabcdefgXY");
  // The text is now 18 long, so offset 16 is its final "XY". The pointer is taken before the call
  // and leads into storage that the growth may replace.
  appendText(*buffer, buffer->data() + 16);
  EXPECT_EQ(textOf(*buffer), "abcdefgXYabcdefgXYXY");
  CharBuf* joined = appendedCopy(*other, "Z");
  EXPECT_EQ(textOf(*joined), "XYZ");
  EXPECT_EQ(textOf(*other), "XY");
  delete joined;
  delete other;
  delete buffer;
}

TEST(StringUtils, InsertAt) {
  struct Case {
    const char* text;
    int position;
    const char* inserted;
    bool shift;
    const char* expected;
  };
  // The first row centres: (10 - 4) / 2 = 3, so bytes 3 to 6 are overwritten. Overwriting 4 bytes
  // at 8 runs past the 10 there are, so that row must grow the buffer even without a shift.
  // Position 99 is taken as the end, 4.
  const Case cases[] = {
      {"0123456789", -1, "abcd", false, "012abcd789"},
      {"0123456789", 2, "ab", true, "01ab23456789"},
      {"0123456789", 0, "ab", true, "ab0123456789"},
      {"0123456789", 10, "ab", true, "0123456789ab"},
      {"0123456789", 8, "abcd", false, "01234567abcd"},
      {"0123", 99, "ab", true, "0123ab"},
      {"ab", -1, "wxyz", false, "wxyz"},  // longer than the text: from 0
      {"", 0, "x", true, "x"},
  };
  for (const auto& c : cases) {
    CharBuf* buffer = bufferOf(c.text);
    insertAt(*buffer, c.position, c.inserted, c.shift);
    EXPECT_EQ(textOf(*buffer), c.expected) << c.text << " at " << c.position;
    delete buffer;
  }
  CharBuf* buffer = bufferOf("abcdef");
  // The inserted "def" lies in the tail that the shift moves, and the buffer must also grow from 7
  // to 10 bytes. The text has to be inserted as it was before either step.
  insertAt(*buffer, 1, buffer->data() + 3, true);
  EXPECT_EQ(textOf(*buffer), "adefbcdef");
  delete buffer;
}

TEST(StringUtils, InsertCharAndSetLastChar) {
  struct Case {
    const char* text;
    int position;
    bool shift;
    const char* expected;
  };
  // At position 3 the overwritten byte is the NUL, so the text gets longer with or without
  // `shift`. Position 9 is brought back to 3.
  const Case cases[] = {
      {"abc", 1, true, "aXbc"}, {"abc", 1, false, "aXc"},  {"abc", 3, false, "abcX"},
      {"abc", 3, true, "abcX"}, {"abc", 9, false, "abcX"}, {"", 0, true, "X"},
  };
  for (const auto& c : cases) {
    CharBuf* buffer = bufferOf(c.text);
    insertChar(*buffer, c.position, 'X', c.shift);
    EXPECT_EQ(textOf(*buffer), c.expected) << c.text << " at " << c.position;
    delete buffer;
  }

  CharBuf buffer(8);
  std::memcpy(buffer.data(), "abcdefg", 8);
  // -1 means 8 - 2 = 6, the place of the 'g'; the NUL at 7 stays.
  setLastChar(buffer, -1, 'Z');
  setLastChar(buffer, 0, 'A');
  setLastChar(buffer, 8, '!');   // outside: ignored
  setLastChar(buffer, -5, '!');  // ignored
  EXPECT_EQ(std::string(buffer.data(), 8), std::string("AbcdefZ\0", 8));
}

TEST(StringUtils, ReplaceAll) {
  struct Case {
    const char* text;
    const char* find;
    const char* replacement;
    bool answer;
    const char* expected;
  };
  // A null replacement removes the matches. An equal replacement answers false even though "b"
  // occurs, since replacing it would never come to an end.
  const Case cases[] = {
      {"a\tb\tc\t", "\t", " ", true, "a b c "},
      {"abc", "\t", " ", false, "abc"},
      {"one two two", "two", "three", true, "one three three"},
      {"xaxbx", "x", nullptr, true, "ab"},
      {"abc", "b", "b", false, "abc"},
      {"abc", nullptr, "z", false, "abc"},
      {"abc", "", "z", false, "abc"},
      // The search starts again from the front, so new occurrences that
      // a replacement forms are replaced too.
      {"aaaa", "aa", "a", true, "a"},
      {"abbb", "ab", "a", true, "a"},
  };
  for (const auto& c : cases) {
    CharBuf* buffer = bufferOf(c.text);
    EXPECT_EQ(replaceAll(*buffer, c.find, c.replacement), c.answer) << c.text;
    EXPECT_EQ(textOf(*buffer), c.expected) << c.text;
    delete buffer;
  }
}

TEST(StringUtils, RemoveAndReplaceChar) {
  CharBuf* buffer = bufferOf("a-b--c-");
  removeChar(*buffer, '-');
  EXPECT_EQ(textOf(*buffer), "abc");
  delete buffer;

  // The zero bytes after the text are replaced as well, all but the last.
  CharBuf line(8);
  // The copy includes the zero bytes inside and after the text, so offsets 2, 5 and 6 are replaced
  // and 7 is kept as the terminator.
  std::memcpy(line.data(), "ab\0cd\0\0\0", 8);
  EXPECT_TRUE(replaceChar(line, 0, ' '));
  EXPECT_EQ(std::string(line.data(), 8), std::string("ab cd   ", 7) + '\0');
  // The one zero left is the last byte, which is outside the range searched.
  EXPECT_FALSE(replaceChar(line, 0, ' '));
  // Replacing a character by itself answers false although 'a' is present.
  EXPECT_FALSE(replaceChar(line, 'a', 'a'));
}

TEST(StringUtils, ExpandTabs) {
  struct Case {
    unsigned spacing;
    const char* text;
    const char* expected;
  };
  // Columns count the blanks already put in. With spacing 3, "\tab\t\tc" has ab in columns 3 and
  // 4, the next tab fills only column 5, and the one after it fills 6 to 8, which puts four blanks
  // before c.
  const Case cases[] = {
      {8, "\t", "        "},
      {8, "ab\t", "ab      "},
      {8, "1234567\tx", "1234567 x"},
      {8, "\t\t", "                "},
      {8, "a\tbc\td", "a       bc      d"},
      {1, "a\t\tb", "a  b"},
      {3, "\tab\t\tc", "   ab    c"},
      {0, "a\tb", "a\tb"},
      {4, "no tabs", "no tabs"},
  };
  for (const auto& c : cases) {
    CharBuf* buffer = bufferOf(c.text);
    expandTabs(*buffer, c.spacing);
    EXPECT_EQ(textOf(*buffer), c.expected) << c.spacing << " [" << c.text << "]";
    delete buffer;
  }
}

TEST(StringUtils, TrimLeft) {
  // One of each character that is trimmed; the blanks at the end must survive.
  CharBuf* buffer = bufferOf(" \t\n\v\f\rtext  ");
  trimLeft(*buffer);
  EXPECT_EQ(textOf(*buffer), "text  ");
  delete buffer;
  buffer = bufferOf("  \t");
  trimLeft(*buffer);
  EXPECT_EQ(textOf(*buffer), "");
  delete buffer;
}

TEST(StringUtils, TokenWalksAreIndependent) {
  CharBuf* first = bufferOf(",,one, two;;three ");
  CharBuf* second = bufferOf("x y");
  // Counting comes before the walk, because the walk writes NULs into the text and would change
  // the count.
  EXPECT_EQ(countTokens(*first, ",; "), 3u);
  EXPECT_EQ(textOf(*first), ",,one, two;;three ");
  TokenWalk a, b;
  // The calls on the two buffers alternate, so any position kept outside `a` and `b` would mix up
  // the walks.
  EXPECT_STREQ(nextToken(*first, ",; ", true, a), "one");
  EXPECT_STREQ(nextToken(*second, " ", true, b), "x");
  EXPECT_STREQ(nextToken(*first, ",; ", false, a), "two");
  EXPECT_STREQ(nextToken(*second, " ", false, b), "y");
  EXPECT_EQ(nextToken(*second, " ", false, b), nullptr);
  EXPECT_STREQ(nextToken(*first, ",; ", false, a), "three");
  EXPECT_EQ(nextToken(*first, ",; ", false, a), nullptr);
  EXPECT_EQ(nextToken(*first, ",; ", false, a), nullptr);
  // Starting again walks what the first walk left of the text.
  EXPECT_STREQ(nextToken(*first, ",; ", true, a), "one");
  EXPECT_EQ(nextToken(*first, ",; ", false, a), nullptr);

  CharBuf* blank = bufferOf(" ;, ");
  EXPECT_EQ(countTokens(*blank, ",; "), 0u);
  EXPECT_EQ(nextToken(*blank, ",; ", true, a), nullptr);
  delete blank;
  delete second;
  delete first;
}

TEST(StringUtils, FormatIntoIsCutToTheCapacity) {
  CharBuf buffer(6);
  EXPECT_EQ(formatInto(buffer, "%d-%s", 12, "ab"), 5);
  EXPECT_EQ(textOf(buffer), "12-ab");
  // The full text would be "0000ABCD", 8 characters; a capacity of 6 keeps five of them and the
  // NUL. An answer not below the capacity therefore tells a caller that the text was cut.
  EXPECT_EQ(formatInto(buffer, "%08X", 0xABCDu), 8);
  EXPECT_EQ(textOf(buffer), "0000A");
}

TEST(StringUtils, ReadHex) {
  struct Case {
    const char* text;
    std::size_t start;
    std::uint32_t expected;
  };
  // Reading stops at the first character that is not a hexadecimal digit. Nine digits keep the low
  // 32 bits, so the leading 1 is lost, and "-1" wraps to all ones. A start past the end reads as
  // 0.
  const Case cases[] = {
      {"1f", 0, 0x1f},       {"xx  0x10zz", 2, 0x10},
      {"A0b1", 1, 0xb1},     {"zz", 0, 0},
      {"12", 5, 0},          {"FFFFFFFF", 0, 0xFFFFFFFF},
      {"-1", 0, 0xFFFFFFFF}, {"123456789", 0, 0x23456789},
      {"0x", 0, 0},
  };
  for (const auto& c : cases) {
    CharBuf* buffer = bufferOf(c.text);
    EXPECT_EQ(readHex(*buffer, c.start), c.expected) << c.text;
    delete buffer;
  }
}

TEST(StringUtils, TranslateEscapes) {
  struct Case {
    bool pattern;
    const char* text;
    // A std::string rather than a pointer, so that NUL bytes inside the result are compared too.
    std::string expected;
  };
  // A lone backslash at the end is dropped in plain mode but kept in pattern mode. After a doubled
  // backslash the n is an ordinary letter, so no line feed may appear in either mode.
  const Case cases[] = {
      {false, "\\n", "\n"},
      {false, "a\\tb\\Rc\\B\\N", "a\tb\rc\b\n"},
      {false, "\\x41", "A"},
      {false, "\\X4g", std::string("\x04g")},
      {false, "\\x00z", std::string("\0z", 2)},
      {false, "\\xq", std::string("\0q", 2)},  // no digit: the byte 0
      {false, "\\101", "A"},
      {false, "\\0\\x41", std::string("\0A", 2)},
      {false, "\\18", "\x01"},  // octal stops at 8, the digit still goes
      {false, "\\377", "\xff"},
      {false, "\\.", "."},
      {false, "\\\\n", "\\n"},
      {false, "ab\\", "ab"},
      {true, "\\.", "\\."},
      {true, "\\t\\.x", "\t\\.x"},
      {true, "a\\", "a\\"},
      {true, "a\\\\nb", "a\\\\nb"},  // a doubled backslash is one literal backslash
      {true, "\\\\\\t", "\\\\\t"},
      {false, "plain", "plain"},
  };
  for (const auto& c : cases) {
    testing::RecordingPresenter presenter;
    CharBuf* buffer = bufferOf(c.text);
    std::uint16_t length = translateEscapes(*buffer, c.pattern);
    EXPECT_EQ(std::string(buffer->data(), length), c.expected) << c.text;
    // The result is also terminated at its length, beyond any NUL bytes it contains.
    EXPECT_EQ(buffer->data()[length], 0) << c.text;
    EXPECT_TRUE(presenter.texts().empty()) << c.text;
    delete buffer;
  }
}

TEST(StringUtils, TranslateEscapesRejectsLongConstants) {
  struct Case {
    const char* text;
    const char* warning;
  };
  // \x takes two digits at most, so a third one is an error. \400 is 256, one more than the
  // largest byte, \377. Some rows have valid text or a valid escape first: the answer is 0 all the
  // same.
  const Case cases[] = {
      {"\\x414", "Hex constant is too long."},
      {"ab\\x1fF", "Hex constant is too long."},
      {"\\400", "Octal constant is too long."},
      {"\\n\\0777", "Octal constant is too long."},
  };
  for (const auto& c : cases) {
    testing::RecordingPresenter presenter;
    CharBuf* buffer = bufferOf(c.text);
    EXPECT_EQ(translateEscapes(*buffer, false), 0) << c.text;
    ASSERT_EQ(presenter.reports().size(), 1u) << c.text;
    EXPECT_EQ(presenter.reports()[0].caption, "Warning");
    EXPECT_EQ(presenter.reports()[0].text, c.warning);
    delete buffer;
  }
}

TEST(StringUtils, GrowsUpToOneBlock) {
  CharBuf* buffer = bufferOf("");
  std::string chunk(1000, 'a');
  // 60 * 1000 characters and the NUL need 60001 bytes, which still fits a 16-bit capacity.
  for (int i = 0; i < 60; ++i) appendText(*buffer, chunk.c_str());
  EXPECT_EQ(textLength(*buffer), 60000);
  EXPECT_EQ(buffer->data()[59999], 'a');
  delete buffer;
}

TEST(StringUtilsDeath, GrowingPastOneBufferIsOutOfMemory) {
  // Doubling this text needs 80001 bytes, more than 16 bits can express. The check must work on
  // the full sum, since a wrapped one would look like a small size.
  CharBuf* big = bufferOf(std::string(40000, 'a'));
  EXPECT_EXIT(appendText(*big, *big), ExitedWithCode(1), "Out of memory\\.");
  EXPECT_EXIT(insertAt(*big, 0, big->data(), true), ExitedWithCode(1), "Out of memory\\.");
  delete big;
  // 9000 tabs of 8 columns need 72000 bytes.
  CharBuf* tabs = bufferOf(std::string(9000, '\t'));
  EXPECT_EXIT(expandTabs(*tabs, 8), ExitedWithCode(1), "Out of memory\\.");
  delete tabs;
  CharBuf* growing = bufferOf("x");
  // Each replacement leaves an "x" to find again, so the text grows until it no longer fits.
  EXPECT_EXIT(replaceAll(*growing, "x", "xx"), ExitedWithCode(1), "Out of memory\\.");
  delete growing;
}

TEST(StringUtilsDeath, BorrowedBufferCannotGrow) {
  char storage[4] = "abc";
  CharBuf borrowed(4, storage);
  // 3 + 0 + 1 = 4 is just the capacity; one more character needs 5 and is fatal.
  append(borrowed, "");  // fits: no growth
  EXPECT_EQ(textOf(borrowed), "abc");
  EXPECT_EXIT(appendText(borrowed, "d"), ExitedWithCode(1), "this is not owner\\.");
}

// Only a-z change: the bytes beside them in the code table, NULs and
// bytes above 127 stay.
TEST(StringUtils, UpperCaseLettersTouchesOnlyAToZ) {
  char text[] = "`az{@AZ[\x00\x82\xe1m";
  upperCaseLetters(text, sizeof text - 1);
  // The length is given because the text holds a NUL at offset 8; without it the comparison would
  // stop there and miss the final m.
  EXPECT_EQ(std::string(text, sizeof text - 1), std::string("`AZ{@AZ[\x00\x82\xe1M", 12));
}

}  // namespace
}  // namespace zt
