/*
 * Checks the chart at two levels: the text of each line straight from FormatAsciiChartLine, then
 * the dialog that RunAsciiChart shows on a simulated desktop. The dialog is modal, so its input
 * and the callback that inspects it are queued before the call, and the results are compared after
 * it returns.
 */
#include "tools/ascii_chart.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "testing/desktop/shell_desktop.h"

namespace zt {
namespace {

// An 8-character label and 16 codes of 3 characters each: 8 + 48 = 56.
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
  // Code 32 is itself a blank, so its column looks like three blanks.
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
      EXPECT_EQ(text.substr(8 + 3 * static_cast<std::size_t>(j), 3), expected) << code;
    }
  }
}

TEST(AsciiChartLineTest, EveryLineIsFiftySixCharactersAndNoOtherLineHasText) {
  for (int line = 0; line < kAsciiChartLines; ++line) {
    char text[kAsciiChartLineSize];
    FormatAsciiChartLine(line, text);
    // strlen stops at the first zero byte, so the full length also proves that code 0 did not end
    // its line early.
    EXPECT_EQ(std::strlen(text), static_cast<std::size_t>(kLineLength)) << line;
  }
  EXPECT_EQ(chartLine(-1), "");
  EXPECT_EQ(chartLine(kAsciiChartLines), "");
}

class AsciiChartTest : public testing::ShellDesktopTest {};

// The chart's lines are its static texts, in order, with code 10's line
// in the pieces around the line feed that would break it; "&" is itself.
TEST_F(AsciiChartTest, ShowsEveryLineAsStaticTextsWithAmpersandsAsThemselves) {
  std::vector<std::string> expected;
  for (int line = 0; line < kAsciiChartLines; ++line) {
    std::string text = chartLine(line);
    for (std::size_t start = 0;;) {
      std::size_t end = text.find('\n', start);
      std::string piece = text.substr(start, end - start);
      if (!piece.empty() || end == std::string::npos) expected.push_back(piece);
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  std::vector<std::string> statics;
  std::string caption;
  int okId = -1;
  // Copies what it finds into locals, because the dialog has ended by the time the expectations
  // run.
  desktop_.whenReached([&] {
    HWND chart = desktop_.topDialog();
    for (const testing::ShownControl& control : desktop_.controls(chart))
      if (control.kind == testing::ControlKind::kStatic) statics.push_back(control.text);
    char text[32] = {};
    GetWindowText(chart, text, sizeof text);
    caption = text;
    okId = desktop_.controlId(chart, "Ok");
  });
  desktop_.key(VK_RETURN);
  RunAsciiChart(nullptr);
  // Nothing left waiting shows that the dialog took the key.
  EXPECT_EQ(desktop_.waitingInput(), 0);
  EXPECT_EQ(statics, expected);
  EXPECT_EQ(caption, "ASCII Chart");
  // Still -1 if the callback never ran.
  EXPECT_GE(okId, 0);
  EXPECT_FALSE(desktop_.shows("Dec    |"));
}

TEST_F(AsciiChartTest, OkAndEscBothEndIt) {
  for (WPARAM key : {VK_RETURN, VK_ESCAPE}) {
    desktop_.key(key);
    RunAsciiChart(nullptr);
    EXPECT_EQ(desktop_.waitingInput(), 0) << key;
  }
  // The letter marked by "&" in "&Ok".
  desktop_.altLetter('o');
  RunAsciiChart(nullptr);
  EXPECT_EQ(desktop_.waitingInput(), 0);
}

}  // namespace
}  // namespace zt
