/*
 * Checks the chart twice: the formatted lines as plain strings, then the dialog as cells on a test
 * desktop. The expected cells come from FormatAsciiChartLine, so the cell test proves only that
 * the dialog shows what the formatter wrote; the string tests pin the content. Keys are queued
 * before RunAsciiChart, because the modal call returns only after the dialog has ended.
 */
#include "tools/ascii_chart.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "testing/desktop/shell_desktop.h"

namespace zt {
namespace {

// Stated apart from the chart's own constant, so a changed line length fails the test.
constexpr int kLineLength = 56;

std::string chartLine(int line) {
  char text[kAsciiChartLineSize];
  FormatAsciiChartLine(line, text);
  return text;
}

TEST(AsciiChartLineTest, HeadingsAndSeparator) {
  EXPECT_EQ(chartLine(0), "Dec    |  0  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15");
  EXPECT_EQ(chartLine(1), "   Hex | 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F");
  EXPECT_EQ(chartLine(2), "-------+------------------------------------------------");
}

TEST(AsciiChartLineTest, CodeLinesLabelTheirFirstCodeAndShowEachCodeAfterTwoBlanks) {
  EXPECT_EQ(chartLine(3 + 4), " 64 40 |  @  A  B  C  D  E  F  G  H  I  J  K  L  M  N  O");
  // Code 32 is itself a blank, so three blanks follow the bar and two more precede the "!".
  EXPECT_EQ(chartLine(3 + 2), " 32 20 |     !  \"  #  $  %  &  '  (  )  *  +  ,  -  .  /");
  for (int line = 3; line < kAsciiChartLines; ++line) {
    std::string text = chartLine(line);
    int first = (line - 3) * 16;
    char label[16];
    std::snprintf(label, sizeof label, "%3d %2.2X |", first, first);
    EXPECT_EQ(text.substr(0, 8), label) << line;
    for (int j = 0; j < 16; ++j) {
      int code = first + j;
      std::string expected = code == 0 ? "   " : std::string("  ") + static_cast<char>(code);
      // Cell j starts at 8 + 3 * j: for code 65, j is 1 and the cell is characters 11 to 13.
      EXPECT_EQ(text.substr(8 + 3 * static_cast<std::size_t>(j), 3), expected) << code;
    }
  }
}

TEST(AsciiChartLineTest, EveryLineIsFiftySixCharactersAndNoOtherLineHasText) {
  for (int line = 0; line < kAsciiChartLines; ++line) {
    char text[kAsciiChartLineSize];
    FormatAsciiChartLine(line, text);
    EXPECT_EQ(std::strlen(text), static_cast<std::size_t>(kLineLength)) << line;
  }
  // One step past either end of the valid range gives an empty text.
  EXPECT_EQ(chartLine(-1), "");
  EXPECT_EQ(chartLine(kAsciiChartLines), "");
}

class AsciiChartTest : public testing::ShellDesktopTest {
 protected:
  // The column where the chart's first line starts on `row`, or -1.
  int lineStart(int row) const {
    for (int column = 0; column + 3 < 80; ++column) {
      if (desktop_.character(column, row) == 'D' && desktop_.character(column + 1, row) == 'e' &&
          desktop_.character(column + 2, row) == 'c')
        return column;
    }
    return -1;
  }
};

// Every cell of the chart, glyphs of the control codes included; a line
// feed would break a static text, so code 10's cell stays blank.
TEST_F(AsciiChartTest, ShowsEveryLineCellByCellWithAmpersandsAsThemselves) {
  // The checks need the dialog on the screen, so they are registered before the modal call that
  // shows it.
  desktop_.whenReached([&] {
    int top = -1;
    int left = -1;
    for (int row = 0; row < 25 && left < 0; ++row) {
      left = lineStart(row);
      top = row;
    }
    ASSERT_GE(left, 0) << desktop_.dump(0, 0, 79, 24);
    for (int line = 0; line < kAsciiChartLines; ++line) {
      std::string text = chartLine(line);
      for (int i = 0; i < kLineLength; ++i) {
        auto expected = static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]);
        if (expected == '\n') expected = ' ';
        EXPECT_EQ(desktop_.character(left + i, top + line), expected)
            << "line " << line << " column " << i;
      }
    }
    EXPECT_NE(desktop_.rowText(top - 1).find("ASCII Chart"), std::string::npos);
    EXPECT_NE(desktop_.rowText(top + 20).find("Ok"), std::string::npos);
  });
  desktop_.key(kKeyEnter);
  RunAsciiChart(nullptr);
  EXPECT_EQ(desktop_.waitingInput(), 0);
  EXPECT_EQ(lineStart(1), -1);
}

TEST_F(AsciiChartTest, OkAndEscBothEndIt) {
  for (std::uint16_t key : {kKeyEnter, kKeyEsc}) {
    desktop_.key(key);
    RunAsciiChart(nullptr);
    EXPECT_EQ(desktop_.waitingInput(), 0) << key;
  }
  // The third way out is the mnemonic of "&Ok".
  desktop_.altLetter('o');
  RunAsciiChart(nullptr);
  EXPECT_EQ(desktop_.waitingInput(), 0);
}

}  // namespace
}  // namespace zt
