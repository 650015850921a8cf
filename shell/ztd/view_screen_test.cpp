// Views on the terminal's screen: the size a view takes in the frame, the
// scroll bars the text adapter draws beside it and their thumbs, and the
// glyphs that reach the terminal for what the view draws.
#include <gtest/gtest.h>

#include <string>

#include "testing/desktop/text_mode_test_desktop.h"
#include "viewer/view_end_cases_test.h"
#include "viewer/view_layout_test_fixture.h"

namespace zt::testing {
namespace {

class ViewScreenTest : public ViewLayoutTest {
 protected:
  // The screen cell of a view's client cell: inside the window's frame,
  // whose top edge is the title row.
  POINT cellOf(const ViewWindow& view, int column, int row) {
    POINT at{0, 0};
    ClientToScreen(view.window(), &at);
    return {at.x / 8 + 1 + column, at.y / 8 + 1 + row};
  }
  // Where the thumb of a bar stands, from 1: the bar runs between its two
  // arrow cells along screen column `column` (vertical) or row `row`.
  int thumbAt(int column, int row, bool vertical) {
    constexpr std::uint8_t kThumb = 0xB2;
    for (int k = 1; k < 80; ++k) {
      int x = vertical ? column : column + k;
      int y = vertical ? row + k : row;
      if (screen_.character(x, y) == kThumb) return k;
    }
    return -1;
  }
  void keys(std::uint16_t key, int times) {
    for (int k = 0; k < times; ++k) {
      screen_.key(key);
      if (k % 64 == 63) screen_.runUntilIdle();
    }
    screen_.runUntilIdle();
  }
  void alt(char letter) {
    screen_.altLetter(letter);
    screen_.runUntilIdle();
  }

  TextModeDesktop& screen_ = textModeDesktop(desktop_);
};

// Ten lines of 100 bytes: line k is 99 copies of '0' + k and a line feed.
std::string thousandBytes() {
  std::string text;
  for (char c = '0'; c <= '9'; ++c) text += std::string(99, c) + "\n";
  return text;
}

// The screen's glyphs, as the terminal receives them, hold no C0 or C1
// control code and no DEL.
bool terminalSafe(const std::string& utf8) {
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x20 || byte == 0x7F) return false;
    if (byte == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) < 0xA0)
      return false;
  }
  return true;
}

// The frame's client area below its title: 78 columns and 23 rows inside
// the view's frame.
TEST_F(ViewScreenTest, AViewFillsTheFrameBelowItsTitle) {
  ViewWindow* view = open("text\n");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->visibleColumns(), 78);
  EXPECT_EQ(view->visibleRows(), 23);
}

TEST_F(ViewScreenTest, ScrollBarsFollowTheOffsetAndTheLeftColumn) {
  ViewWindow* view = open(thousandBytes());
  ASSERT_NE(view, nullptr);
  // The vertical bar runs beside the client rows, the horizontal one
  // below the client columns, each between its two arrows.
  const int columns = view->visibleColumns();
  const int rows = view->visibleRows();
  POINT up = cellOf(*view, columns, 0);
  POINT down = cellOf(*view, columns, rows - 1);
  POINT leftArrow = cellOf(*view, 0, rows);
  POINT rightArrow = cellOf(*view, columns - 1, rows);
  ASSERT_EQ(screen_.character(up.x, up.y), 0x1E);
  ASSERT_EQ(screen_.character(down.x, down.y), 0x1F);
  ASSERT_EQ(screen_.character(leftArrow.x, leftArrow.y), 0x11);
  ASSERT_EQ(screen_.character(rightArrow.x, rightArrow.y), 0x10);
  const int verticalTrack = down.y - up.y - 1;
  const int horizontalTrack = rightArrow.x - leftArrow.x - 1;
  EXPECT_EQ(thumbAt(up.x, up.y, true), 1);
  EXPECT_EQ(thumbAt(leftArrow.x, leftArrow.y, false), 1);
  keys(kKeyDown, 5);     // 50 percent
  keys(kKeyRight, 250);  // 25 of the 1000 columns' range
  EXPECT_EQ(thumbAt(up.x, up.y, true), 50 * verticalTrack / 100 + 1);
  EXPECT_EQ(thumbAt(leftArrow.x, leftArrow.y, false), 25 * horizontalTrack / 100 + 1);
}

// End leaves the thumb at the bottom of its track, or at its top for a
// file that fits the view.
TEST_F(ViewScreenTest, EndPutsTheThumbAtTheBottom) {
  for (const EndCase& c : endCases(78)) {
    SCOPED_TRACE(c.what);
    ViewWindow* view = open(c.text);
    ASSERT_NE(view, nullptr);
    if (c.toggle) alt(c.toggle);
    keys(kKeyEnd, 1);
    const std::int64_t top = endTop(*view, c);
    ASSERT_EQ(view->topLine(), top);
    POINT up = cellOf(*view, view->visibleColumns(), 0);
    POINT down = cellOf(*view, view->visibleColumns(), view->visibleRows() - 1);
    EXPECT_EQ(thumbAt(up.x, up.y, true), top > 0 ? down.y - up.y - 1 : 1);
    alt('k');
  }
}

// A lone CR is drawn as its code-page-437 glyph.
TEST_F(ViewScreenTest, ALoneCarriageReturnShowsAsItsGlyph) {
  ViewWindow* view = open("line1\r\nline3 lone\rCR here\rand\r\nend\n");
  ASSERT_NE(view, nullptr);
  EXPECT_NE(screen_.rowText(cellOf(*view, 0, 1).y).find("lone\u266aCR"), std::string::npos);
}

// Every byte a view shows, and a file name with control codes in the
// title, reach the terminal as glyphs, never as control codes.
TEST_F(ViewScreenTest, NothingShownIsAControlCodeForTheTerminal) {
  std::string line;
  for (int c = 1; c < 256; ++c)
    if (c != '\n' && c != '\r' && c != '\t') line += static_cast<char>(c);
  ViewWindow* view = open(std::string(128, 'p') + "\n" + line + "\n");
  ASSERT_NE(view, nullptr);
  alt('r');  // wrap, so that every byte is on the screen
  for (int r = 0; r < 25; ++r) EXPECT_TRUE(terminalSafe(screen_.rowText(r))) << "row " << r;
  alt('k');

  ViewContext context{&frame(), &windowList_, &environment_, &settings_};
  ASSERT_TRUE(
      ViewWindow::openInNewView(context, dir_.write("-odd\nname \x1b[31m", "text\n").c_str()));
  screen_.runUntilIdle();
  for (int r = 0; r < 25; ++r) {
    for (unsigned char byte : screen_.rowText(r)) {
      EXPECT_GE(byte, 0x20) << "row " << r;
      EXPECT_NE(byte, 0x7F) << "row " << r;
    }
  }
}

}  // namespace
}  // namespace zt::testing
