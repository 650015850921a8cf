// Views of UTF-8 text on the test desktop: which files open as UTF-8, the
// rows their lines show in cells, the "&UTF-8" toggle, and the columns,
// guides, goto column and status line counting cells.
#include <gtest/gtest.h>

#include <string>

#include "engine/stream/utf8_detection.h"
#include "support/code_page_437.h"
#include "viewer/view_layout_test_fixture.h"

namespace zt::testing {
namespace {

using namespace std::string_literals;

// 128 bytes of ASCII first: a control character or a zero byte among the
// first 128 would open the file as a dump.
const std::string kLead = std::string(127, '-') + "\n";

// What the code page 437 mode shows of `bytes`: each byte's glyph.
std::string glyphsOf(const std::string& bytes) {
  std::string shown;
  for (char c : bytes) {
    char glyph[4];
    shown.append(glyph,
                 static_cast<std::size_t>(codePage437Utf8(static_cast<std::uint8_t>(c), glyph)));
  }
  return shown;
}

class Utf8ViewTest : public ViewLayoutTest {
 protected:
  std::string cells(const ViewWindow& view, int r) {
    return desktop_.clientRowText(view.window(), r);
  }
  std::string title(const ViewWindow& view) {
    char text[512] = {};
    GetWindowText(view.window(), text, sizeof text);
    return text;
  }
  void alt(char letter) {
    desktop_.altLetter(letter);
    desktop_.runUntilIdle();
  }
  void close(ViewWindow* view) {
    DestroyWindow(view->window());
    desktop_.runUntilIdle();
  }
};

// Each file opens in the mode its first 64 KB choose; its line's row, in
// UTF-8 mode (after the toggle where the file opened in the other), reads
// back from the cells as `utf8Row`.
TEST_F(Utf8ViewTest, EachFileShowsItsRowInCells) {
  // Valid for the 64 KB the detection reads, binary after.
  std::string valid64k;
  while (valid64k.size() < kUtf8DetectionBytes) valid64k += "caf\u00E9 au lait\n";
  const struct {
    const char* name;
    std::string bytes;
    bool opensUtf8;
    int row;
    std::string utf8Row;
  } cases[] = {
      {"accents", "Caf\u00E9 cr\u00E8me br\u00FBl\u00E9e\n", true, 0,
       "Caf\u00E9 cr\u00E8me br\u00FBl\u00E9e"},
      {"Chinese", "\u4E2D\u6587\u5B57|\n", true, 0, "\u4E2D\u6587\u5B57|"},
      {"emoji", "ok \U0001F600 \U0001F680!\n", true, 0, "ok \U0001F600 \U0001F680!"},
      {"combining marks on their characters", "e\u0301a\u0308 x\n", true, 0, "e\u0301a\u0308 x"},
      // The wide character takes columns 0 and 1, so the tab reaches 8.
      {"a tab after a wide character", "\u4E2D\tx\n", true, 0, "\u4E2D      x"},
      // 0xFF and 0x80 start no sequence, 0xC3 is cut by the blank.
      {"invalid bytes as their glyphs", "\u00E9 \xFF\x80\xC3 z\n", false, 0,
       "\u00E9 \u00A0\u00C7\u251C z"},
      {"over-long form and surrogate", "\xC0\xAF \xED\xA0\x80.\n", false, 0,
       "\u2514\u00BB \u03C6\u00E1\u00C7."},
      {"a sequence cut by the end of the file", "\u00E9\xE4\xB8", false, 0, "\u00E9\u03A3\u2555"},
      {"a sequence cut by the line end", "\u00E9\xE4\n\xB8\n", false, 0, "\u00E9\u03A3"},
      {"valid for 64 KB, binary after", valid64k + "\x01\x02\xFF\xFE\n", true, 0,
       "caf\u00E9 au lait"},
      {"zero bytes in UTF-8 text", kLead + "\u00E9\0\0x\n"s, true, 1, "\u00E9  x"},
      // Never reordered: right-to-left text stays in the order of its
      // bytes, and the controls show as stand-ins.
      {"right-to-left text and bidirectional controls",
       "a \u05E9\u05DC\u05D5\u05DD \u202Eb\u200Fc\u2066d\n", true, 0,
       "a \u05E9\u05DC\u05D5\u05DD \uFFFDb\uFFFDc\uFFFDd"},
      {"a row of ASCII alone among UTF-8 rows", kLead + "\u00E9\n\x1B[1m\x7F tab\tx\0y\n"s, true, 2,
       "\u2190[1m\u2302 tab       x y"},
      {"escape, C1 controls and DEL never reach the terminal", "\u00E9\x1B[31m\u0085\u009B\x7F\n",
       true, 0, "\u00E9\u2190[31m\uFFFD\uFFFD\u2302"},
  };
  for (const auto& c : cases) {
    ViewWindow* view = open(c.bytes);
    ASSERT_NE(view, nullptr) << c.name;
    ASSERT_FALSE(view->dumpMode()) << c.name;
    EXPECT_EQ(view->utf8(), c.opensUtf8) << c.name;
    if (!view->utf8()) alt('8');
    ASSERT_TRUE(view->utf8()) << c.name;
    EXPECT_EQ(cells(*view, c.row), c.utf8Row) << c.name;
    close(view);
  }
}

// The toggle goes either way; the other mode shows every byte's glyph.
TEST_F(Utf8ViewTest, TheToggleSwitchesBetweenCellsAndBytes) {
  const std::string line = "Caf\u00E9 \u4E2D\u6587";
  ViewWindow* view = open(line + "\n");
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->utf8());
  EXPECT_EQ(cells(*view, 0), line);
  alt('8');
  EXPECT_FALSE(view->utf8());
  EXPECT_EQ(cells(*view, 0), glyphsOf(line));
  alt('8');
  EXPECT_EQ(cells(*view, 0), line);
}

// Columns are cells: the left column, the guides above them, goto column
// and the status line's column.  Column 2 of the line is the first cell
// of its second wide character, column 1 the second cell of its first.
TEST_F(Utf8ViewTest, ColumnsGuidesAndGotoColumnCountCells) {
  ViewWindow* view = open("\u4E2D\u6587abc\tz\n");
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->utf8());
  alt('g');
  EXPECT_EQ(cells(*view, 2).substr(0, 10), "1234567890");
  EXPECT_EQ(cells(*view, 3), "\u4E2D\u6587abc z");
  desktop_.key(VK_RIGHT);
  desktop_.runUntilIdle();
  EXPECT_EQ(cells(*view, 2).substr(0, 4), "2345");
  EXPECT_EQ(cells(*view, 3), " \u6587abc z");
  EXPECT_EQ(title(*view).substr(0, 13), "     1#    2>");
  desktop_.altLetter('e');
  desktop_.type("3");
  desktop_.key(VK_RETURN);
  desktop_.runUntilIdle();
  EXPECT_EQ(view->leftColumn(), 2);
  EXPECT_EQ(cells(*view, 2).substr(0, 4), "3456");
  EXPECT_EQ(cells(*view, 3), "\u6587abc z");
  EXPECT_EQ(title(*view).substr(0, 13), "     1#    3>");
}

// A line of many combining marks is one cell; a row of wide characters in
// an odd width ends in a blank, the half that would not fit.
TEST_F(Utf8ViewTest, ManyMarksTakeOneCellAndAWideCharacterCutAtTheEdgeIsBlank) {
  std::string marks = "a";
  for (int k = 0; k < 100000; ++k) marks += "\u0301";
  ViewWindow* view = open(marks + "b\n");
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->utf8());
  EXPECT_EQ(cells(*view, 0), "a\u0301");
  close(view);

  std::string wide;
  for (int k = 0; k < 200; ++k) wide += "\u4E2D";
  view = open(wide + "\n");
  ASSERT_NE(view, nullptr);
  const int width = view->visibleColumns();
  std::string shown;
  for (int k = 0; k < width / 2; ++k) shown += "\u4E2D";
  EXPECT_EQ(cells(*view, 0), shown);
  desktop_.key(VK_RIGHT);
  desktop_.runUntilIdle();
  // From column 1 on: the second half of a character, then whole ones,
  // and the half of one more at the edge of an even width.
  std::string moved = " ";
  for (int k = 0; k < (width - 1) / 2; ++k) moved += "\u4E2D";
  EXPECT_EQ(cells(*view, 0), moved);
}

// The wrap toggle cuts a line into pieces of at most the view's width in
// cells, between characters: a wide one that would straddle the edge
// begins the next row, and the marks stay with their character.  The
// UTF-8 toggle cuts a wrapped view anew.
TEST_F(Utf8ViewTest, WrapCutsPiecesOfTheWidthInCellsBetweenCharacters) {
  ViewWindow* probe = open("x\n");
  ASSERT_NE(probe, nullptr);
  const int width = probe->visibleColumns();
  close(probe);
  // An 'a' first, so that the wide characters cross the edge of an even
  // width as of an odd one.
  std::string wide;
  for (int k = 0; k < width; ++k) wide += "\u4E2D";
  const std::string line =
      "a" + wide + "e\u0301" + std::string(static_cast<std::size_t>(width), 'z');
  ViewWindow* view = open(line + "\nnext\n");
  ASSERT_NE(view, nullptr);
  alt('r');
  std::string rows;
  int r = 0;
  for (; r < 8 && cells(*view, r) != "next"; ++r) {
    const std::string row = cells(*view, r);
    rows += row;
    EXPECT_EQ(row.find("\xE2\x95"), std::string::npos) << "a character cut at row " << r;
  }
  EXPECT_EQ(rows, line);
  const std::string firstRow = cells(*view, 0);
  std::string expected = "a";
  for (int k = 0; k < (width - 1) / 2; ++k) expected += "\u4E2D";
  EXPECT_EQ(firstRow, expected);
  EXPECT_EQ(cells(*view, 1).substr(0, 3), "\u4E2D");

  alt('8');
  EXPECT_FALSE(view->utf8());
  EXPECT_EQ(cells(*view, 0), glyphsOf(line.substr(0, static_cast<std::size_t>(width))));
  alt('8');
  EXPECT_EQ(cells(*view, 0), expected);
}

}  // namespace
}  // namespace zt::testing
