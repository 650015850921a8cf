// The ASCII chart on the terminal's screen, cell by cell.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "testing/desktop/text_mode_shell_desktop.h"
#include "tools/ascii_chart.h"

namespace zt::testing {
namespace {

constexpr int kLineLength = 56;

std::string chartLine(int line) {
  char text[kAsciiChartLineSize];
  FormatAsciiChartLine(line, text);
  return text;
}

class AsciiChartScreenTest : public TextModeShellTest {
 protected:
  // The column where the chart's first line starts on `row`, or -1.
  int lineStart(int row) const {
    for (int column = 0; column + 3 < 80; ++column) {
      if (screen_.character(column, row) == 'D' && screen_.character(column + 1, row) == 'e' &&
          screen_.character(column + 2, row) == 'c')
        return column;
    }
    return -1;
  }
};

// Every cell of the chart, glyphs of the control codes included; a line
// feed would break a static text, so code 10's cell stays blank.
TEST_F(AsciiChartScreenTest, ShowsEveryLineCellByCellWithAmpersandsAsThemselves) {
  screen_.whenReached([&] {
    int top = -1;
    int left = -1;
    for (int row = 0; row < 25 && left < 0; ++row) {
      left = lineStart(row);
      top = row;
    }
    ASSERT_GE(left, 0) << screen_.dump(0, 0, 79, 24);
    for (int line = 0; line < kAsciiChartLines; ++line) {
      std::string text = chartLine(line);
      for (int i = 0; i < kLineLength; ++i) {
        auto expected = static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]);
        if (expected == '\n') expected = ' ';
        EXPECT_EQ(screen_.character(left + i, top + line), expected)
            << "line " << line << " column " << i;
      }
    }
    EXPECT_NE(screen_.rowText(top - 1).find("ASCII Chart"), std::string::npos);
    EXPECT_NE(screen_.rowText(top + 20).find("Ok"), std::string::npos);
  });
  screen_.key(kKeyEnter);
  RunAsciiChart(nullptr);
  EXPECT_EQ(screen_.waitingInput(), 0);
  EXPECT_EQ(lineStart(1), -1);
}

}  // namespace
}  // namespace zt::testing
