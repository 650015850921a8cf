/*
 * Checks the row makers on strings in memory, with no window or file. Guide, text and dump rows
 * are compared with written-out results, and text rows also with plainRow, a simple model that
 * expands the whole line before cutting it. The random test feeds both from the same line, but
 * gives makeTextRow only the bytes textRowReadLength asks for.
 */
#include "viewer/view_rows.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace zt {
namespace {

struct Guides {
  std::string hundreds, tens, units;
};

// The buffers start full of x, so the NUL that ends each returned string has to come from
// makeGuideRows.
Guides guidesFrom(int leftColumn, int columns) {
  std::vector<char> h(static_cast<std::size_t>(columns) + 1, 'x');
  std::vector<char> t(h.size(), 'x');
  std::vector<char> u(h.size(), 'x');
  makeGuideRows(leftColumn, columns, h.data(), t.data(), u.data());
  return {h.data(), t.data(), u.data()};
}

// Left column 95 counts from 0, so the first cell is column 96. The fifth is column 100, where 100
// / 100 = 1 starts the hundreds row and 100 / 10 = 10 puts a 0 in the tens row.
TEST(GuideRows, FromColumn96ShowHundredsFrom100) {
  Guides g = guidesFrom(95, 16);  // columns 96 to 111
  EXPECT_EQ(g.hundreds, "    111111111111");
  EXPECT_EQ(g.tens, "9999000000000011");
  EXPECT_EQ(g.units, "6789012345678901");
}

TEST(GuideRows, FirstColumnsShowOnlyTheirUnits) {
  Guides g = guidesFrom(0, 12);
  EXPECT_EQ(g.hundreds, "            ");
  EXPECT_EQ(g.tens, "         111");
  EXPECT_EQ(g.units, "123456789012");
}

// For column 1999 the quotients 19 and 199 both end in 9; for column 2000 they are 20 and 200,
// both ending in 0.
TEST(GuideRows, ColumnsAbove999KeepOneDigitPerCell) {
  Guides g = guidesFrom(1998, 4);  // columns 1999 to 2002
  EXPECT_EQ(g.hundreds, "9000");
  EXPECT_EQ(g.tens, "9000");
  EXPECT_EQ(g.units, "9012");
}

struct RowCase {
  const char* name;
  std::string bytes;
  bool lineFeedAfter;
  int tabSpacing;
  int leftColumn;
  int columns;
  std::string row;
};

// The result stops at the first NUL, so a zero byte copied through unchanged would shorten it and
// fail the comparison.
std::string rowOf(const RowCase& c) {
  std::vector<char> out(static_cast<std::size_t>(c.columns) + 1, 'x');
  makeTextRow(c.bytes.data(), c.bytes.size(), c.lineFeedAfter, c.tabSpacing, c.leftColumn,
              c.columns, out.data());
  return out.data();
}

TEST(TextRow, ShowsTheLineAsTheViewDoes) {
  using namespace std::string_literals;
  // Inputs with a zero byte carry the s suffix, because a string made from a plain literal would
  // end at that byte.
  const RowCase cases[] = {
      {"plain line with LF", "hello\n", false, 8, 0, 20, "hello"},
      {"CR LF end", "hello\r\n", false, 8, 0, 20, "hello"},
      {"only the CR before the LF ends the text", "a\r\r\n", false, 8, 0, 20, "a\r"},
      {"tab in column 3 with spacing 4 is one blank", "abc\tde\n", false, 4, 0, 20, "abc de"},
      {"tab at column 0 with spacing 8", "\tx\n", false, 8, 0, 20, "        x"},
      {"two tabs in a row", "\t\tx", false, 8, 0, 20, "                x"},
      {"spacing 1 makes one blank per tab", "a\t\tb", false, 1, 0, 20, "a  b"},
      {"spacing 0 leaves the tab", "a\tb", false, 0, 0, 20, "a\tb"},
      {"zero byte shows as blank", "a\0b\n"s, false, 8, 0, 20, "a b"},
      {"tab after a zero byte still expands", "a\0\tb"s, false, 4, 0, 20, "a   b"},
      {"lone CR in a line with LF is shown", "ab\rcd\n", false, 8, 0, 20, "ab\rcd"},
      {"lone CRs in a line without LF are shown", "ab\rc\rd", false, 8, 0, 20, "ab\rc\rd"},
      {"CR at the end of the file is shown", "ab\r", false, 8, 0, 20, "ab\r"},
      {"CR whose LF lies beyond the bytes", "ab\r", true, 8, 0, 20, "ab"},
      {"a LF after the bytes leaves other bytes", "ab", true, 8, 0, 20, "ab"},
      {"read runs into the next line", "ab\ncd\n", false, 8, 0, 20, "ab"},
      {"cut at the visible columns", "abcdefghij", false, 8, 0, 4, "abcd"},
      {"from the left column on", "abcdefghij\n", false, 8, 3, 4, "defg"},
      {"line shorter than the left column shows nothing", "abc\n", false, 8, 3, 10, ""},
      {"left column inside a tab's blanks", "\tx", false, 8, 6, 10, "  x"},
      {"control bytes and high bytes pass through", "\x1b[2J\x7f\xff", false, 8, 0, 20,
       "\x1b[2J\x7f\xff"},
      {"empty line", "\n", false, 8, 0, 20, ""},
  };
  for (const RowCase& c : cases) EXPECT_EQ(rowOf(c), c.row) << c.name;
}

// With spacing 8, 4000 tabs reach the left column 32000 and ten more fill the 80 columns. The
// layout has to stop there, as the buffer holds just 80 characters and the NUL.
TEST(TextRow, ALineOfTabsNeverFillsMoreThanTheRow) {
  std::string tabs(kTextRowBytes, '\t');
  RowCase c{"", tabs, false, 8, 32000, 80, ""};
  std::string row = rowOf(c);
  EXPECT_EQ(row, std::string(80, ' '));
}

TEST(TextRow, ReadLengthCoversTheColumnsShownAndNoMore) {
  EXPECT_EQ(textRowReadLength(0, 80), 80u);
  EXPECT_EQ(textRowReadLength(95, 80), 175u);
  EXPECT_EQ(textRowReadLength(32767, 300), kTextRowBytes);
  EXPECT_EQ(textRowReadLength(-5, 10), 10u);
}

// The row as the plain algorithm makes it: the whole line without the
// line end it closes with (LF, or CR LF), every tab expanded, the text cut
// to the columns shown.
std::string plainRow(const std::string& line, int tabSpacing, int leftColumn, int columns) {
  // CR LF is tested first: such a line also ends in LF, and dropping that alone would leave the CR
  // in the text.
  std::string text = line;
  if (text.ends_with("\r\n")) {
    text.resize(text.size() - 2);
  } else if (text.ends_with('\n')) {
    text.pop_back();
  }
  std::string expanded;
  for (char c : text) {
    if (c != '\t') {
      expanded += c;
      continue;
    }
    // After 3 characters with spacing 4 the stop is (0 + 1) * 4 = 4, one blank; after 4 it is 8.
    // The spacing divides, so it must be at least 1.
    std::size_t stop = (expanded.size() / static_cast<std::size_t>(tabSpacing) + 1) *
                       static_cast<std::size_t>(tabSpacing);
    expanded.resize(stop, ' ');
  }
  // substr throws when its start lies past the end, so a left column beyond the text returns
  // first.
  if (static_cast<std::size_t>(leftColumn) >= expanded.size()) return "";
  return expanded.substr(static_cast<std::size_t>(leftColumn), static_cast<std::size_t>(columns));
}

TEST(TextRow, ReadingOnlyWhatTheRowShowsGivesThePlainRow) {
  // The fixed seed gives the same lines on each run, so a reported trial number can be reproduced.
  std::mt19937 random(20261220);
  for (int trial = 0; trial < 20000; ++trial) {
    // Carriage returns are rare and half the lines hold no tab, so that
    // most rows run to their last column.
    bool tabs = random() % 2 == 0;
    std::string line;
    int length = static_cast<int>(random() % 300);
    for (int k = 0; k < length; ++k) {
      unsigned pick = random() % 100;
      // Pick 0 of 0 to 99 makes a CR and picks 1 to 14 make tabs in lines that have them; the rest
      // split between a and a blank.
      line += pick < 1 ? '\r' : tabs && pick < 15 ? '\t' : pick % 2 ? 'a' : ' ';
    }
    switch (random() % 4) {
      case 0:
        break;  // the file's last line
      case 1:
        line += "\r\n";
        break;
      default:
        line += '\n';
        break;
    }
    int spacing = 1 + static_cast<int>(random() % 8);
    // Left columns go up to 349 while a line's body has at most 299 bytes, so a row can also start
    // past its line.
    int left = static_cast<int>(random() % 350);
    int columns = 1 + static_cast<int>(random() % 100);
    // The bounded read, which may run on into the next line, and the
    // file's byte after it.
    std::string file = line.ends_with('\n') ? line + "next\r\n" : line;
    std::size_t count = std::min(file.size(), textRowReadLength(left, columns));
    // When the read stops between a CR and its LF, this flag alone tells makeTextRow that the CR
    // belongs to the line end.
    bool lineFeedAfter = count < file.size() && file[count] == '\n';
    std::vector<char> row(static_cast<std::size_t>(columns) + 1);
    makeTextRow(file.data(), count, lineFeedAfter, spacing, left, columns, row.data());
    ASSERT_EQ(std::string(row.data()), plainRow(line, spacing, left, columns))
        << "trial " << trial << " left " << left << " columns " << columns;
  }
}

TEST(DumpRow, FromTheLeftColumnCutToTheColumnsLeftOfTheMargin) {
  char line[32] = "00000010 41 42 43";
  EXPECT_STREQ(dumpRowText(line, sizeof line, 0, 9), "00000010");
  // dumpRowText writes its cut into the line it gets, so this call needs a fresh array: the first
  // one now ends after 8 characters.
  char again[32] = "00000010 41 42 43";
  EXPECT_STREQ(dumpRowText(again, sizeof again, 9, 80), "41 42 43");
  // A left column equal to the length, here 4, already leaves nothing to show.
  char shortLine[32] = "0000";
  EXPECT_EQ(dumpRowText(shortLine, sizeof shortLine, 4, 80), nullptr);
}

}  // namespace
}  // namespace zt
