/*
 * Tests the screen operations against a MemoryScreen, mostly by comparing text dumps of the whole
 * grid. The fixture installs a small screen for each test and puts the earlier back end back
 * afterwards. Tests then write through the free functions and check the result through dumps,
 * ReadCell or the MemoryScreen itself. The last two tests do without the fixture: one needs no
 * back end at all, the other uses grids directly.
 */
#include "textwin/screen/screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "textwin/screen/memory_screen.h"
#include "textwin/screen/screen_dump.h"

namespace zt {
namespace {

class CountingHook : public MousePointerHook {
 public:
  void hidePointer() override { ++hides; }
  void showPointer() override { ++shows; }
  int hides = 0;
  int shows = 0;
};

// Installing the screen also resets the draw colours and empties the cursor stack, so no test
// inherits them from another. The destructor body runs before screen_ is destroyed, so the
// installed pointer does not outlive its target.
class ScreenTest : public ::testing::Test {
 protected:
  // Four rows by eight columns, the size the expected dumps are written for.
  ScreenTest() : screen_(4, 8) { before_ = installScreen(&screen_); }
  ~ScreenTest() override { installScreen(before_); }

  std::string dump(bool colours = false) const { return dumpScreen(screen_, colours); }

  MemoryScreen screen_;
  ScreenBackend* before_;
};

TEST_F(ScreenTest, PutStringWritesOneAttributeAndDropsTheBlinkBit) {
  PutString(1, 2, "Hi\xC9", 15, 1);
  // 14 | 12 * 16 is 0xCE, and masking with 0x7F leaves 0x4E, hence the tag {e4}.
  PutCell(2, 0, 176, 14, 12);  // background 12 is written as 4
  EXPECT_EQ(dump(true),
            "{70}        \n"
            "{70}  {f1}Hi╔{70}   \n"
            "{e4}░{70}       \n"
            "{70}        \n");
  // PutString takes the row first and ReadCell the column first, so this reads the 'H' written at
  // row 1, column 2.
  EXPECT_EQ(ReadCell(2, 1), 0x1F000048u);  // the code point, the attribute in bits 24-31
  EXPECT_EQ(ScreenRows(), 4);
  EXPECT_EQ(ScreenColumns(), 8);
}

TEST_F(ScreenTest, AttributeKeepsFourForegroundAndThreeBackgroundBits) {
  // For 14 on 15 the sum of bits is 0xFE and the mask leaves 0x7E; for 0 on 8 only bit 7 was set,
  // so 0x00 remains.
  struct Case {
    int foreground, background;
    std::uint8_t attribute;
  } cases[] = {{7, 0, 0x07}, {15, 1, 0x1F},  {0, 7, 0x70},
               {0, 8, 0x00}, {14, 15, 0x7E}, {8, 0, 0x08}};
  for (const Case& c : cases) {
    PutCell(0, 0, 'x', c.foreground, c.background);
    EXPECT_EQ(cellAttribute(ReadCell(0, 0)), c.attribute) << c.foreground << "," << c.background;
  }
}

TEST_F(ScreenTest, WritesOutsideTheScreenAreDroppedEvenAfterItShrinks) {
  // Only 'a' and 'b' fit, in columns 6 and 7.
  PutString(0, 6, "abcdef", 7, 0);  // runs off the right edge
  PutCell(-1, 0, 'x', 7, 0);
  WriteCell(0, 4, makeCell('y', 7));
  screen_.resize(2, 4);
  PutString(3, 0, "zzzz", 7, 0);
  // The grid is now four columns wide, so 'q' and 'r' land in columns 2 and 3 and the rest is
  // dropped.
  PutString(1, 2, "qrst", 7, 0);
  EXPECT_EQ(dump(), "    \n  qr\n");
  EXPECT_EQ(ReadCell(7, 0), kBlankCell);
  EXPECT_EQ(ReadCell(-3, -3), kBlankCell);
  // Growing again does not bring back the cells that were cut off: "ab" is gone, while "qr" was
  // inside throughout.
  screen_.resize(3, 8);
  EXPECT_EQ(dump(), "        \n  qr    \n        \n");
}

TEST_F(ScreenTest, SaveAndRestoreMoveWholeCellsRowByRow) {
  PutString(0, 0, "abcdefgh", 7, 0);
  PutString(1, 0, "ijklmnop", 2, 1);
  std::vector<Cell> saved(6);
  SaveRect(1, 0, 3, 1, saved.data());
  EXPECT_EQ(saved[0], makeCell('b', 0x07));
  // The rectangle is three cells wide, so index 3 is the first cell of its second row: 'j', with
  // attribute 2 | 1 * 16 = 0x12.
  EXPECT_EQ(saved[3], makeCell('j', 0x12));
  PutString(0, 0, "########", 4, 0);
  PutString(1, 0, "########", 4, 0);
  RestoreRect(1, 0, 3, 1, saved.data());
  EXPECT_EQ(dump(), "#bcd####\n#jkl####\n        \n        \n");
  // A buffer can be restored elsewhere as long as the rectangle has the same width and height.
  RestoreRect(5, 2, 7, 3, saved.data());
  EXPECT_EQ(dumpScreen(screen_, 5, 2, 7, 3, true), "{70}bcd\n{21}jkl\n");
}

TEST_F(ScreenTest, ScrollMovesTheRectangleOneLineAndBlanksTheFreedRow) {
  PutString(0, 0, "aaaaaaaa", 7, 0);
  PutString(1, 0, "bbbbbbbb", 7, 0);
  PutString(2, 0, "cccccccc", 7, 0);
  PutString(3, 0, "dddddddd", 7, 0);
  // Columns 1 to 3 of rows 0 to 2 move, and row 2 is blanked with attribute 0x70, which the dump
  // shows as {07}, foreground first.
  ScrollRect(1, 0, 3, 2, true, makeAttribute(0, 7));
  EXPECT_EQ(dump(true),
            "{70}abbbaaaa\n"
            "{70}bcccbbbb\n"
            "{70}c{07}   {70}cccc\n"
            "{70}dddddddd\n");
  // Right 20 becomes 7 and bottom 9 becomes 3. Rows 1 and 2 move to 2 and 3, and row 1 is freed.
  ScrollRect(5, 1, 20, 9, false, makeAttribute(7, 0));  // clipped to the screen
  EXPECT_EQ(dump(), "abbbaaaa\nbcccb   \nc   cbbb\ndddddccc\n");
}

TEST_F(ScreenTest, CellsHoldCodePointsWideCharactersAndMarks) {
  // A wide character takes two PutGlyph calls, one for each cell; the dump prints nothing for the
  // continuation.
  PutGlyph(0, 0, U'中', CellShape::kWide, 0, 7, 0);
  PutGlyph(0, 1, 0, CellShape::kContinuation, 0, 7, 0);
  PutGlyph(0, 2, U'e', CellShape::kNarrow, 0x0301, 14, 1);
  PutGlyph(0, 3, 0x1F600, CellShape::kWide, 0, 7, 0);
  PutGlyph(0, 4, 0, CellShape::kContinuation, 0, 7, 0);
  PutCell(0, 5, 0xC9, 7, 0);
  EXPECT_EQ(dump(true), "{70}中{e1}e\xCC\x81{70}😀╔  \n{70}        \n{70}        \n{70}        \n");
  Cell cell = ReadCell(2, 0);
  EXPECT_EQ(cellGlyph(cell), U'e');
  EXPECT_EQ(cellMark(cell), 0x0301u);
  EXPECT_EQ(cellShape(ReadCell(3, 0)), CellShape::kWide);
  EXPECT_EQ(cellGlyph(ReadCell(3, 0)), 0x1F600u);
  EXPECT_EQ(cellShape(ReadCell(4, 0)), CellShape::kContinuation);
  EXPECT_EQ(cellAttribute(cell), makeAttribute(14, 1));
  // A code-page-437 code is kept as its glyph and read back as its code.
  EXPECT_EQ(cellGlyph(ReadCell(5, 0)), U'╔');
  EXPECT_EQ(cellCharacter(ReadCell(5, 0)), 0xC9);
  EXPECT_EQ(cellCharacter(ReadCell(0, 0)), 0);  // no code has it
  EXPECT_EQ(withAttribute(cell, 0x08), makeGlyphCell(U'e', 0x08, CellShape::kNarrow, 0x0301));
}

TEST_F(ScreenTest, OnlyTheOperationsUnderThePointerHideIt) {
  CountingHook hook;
  MousePointerHook* before = setMousePointerHook(&hook);
  Cell buffer[4];
  PutCell(0, 0, 'a', 7, 0);
  PutString(0, 0, "ab", 7, 0);
  EXPECT_EQ(hook.hides, 0);
  ReadCell(0, 0);
  WriteCell(0, 0, kBlankCell);
  SaveRect(0, 0, 1, 1, buffer);
  RestoreRect(0, 0, 1, 1, buffer);
  ScrollRect(0, 0, 1, 1, true, 7);
  { MousePointerHidden hidden; }
  // Four calls, ScrollRect and the bare scope hide the pointer once each, however many cells they
  // touch.
  EXPECT_EQ(hook.hides, 6);
  EXPECT_EQ(hook.shows, 6);
  // The hook is a local variable, so the previous one must be back before this function returns.
  setMousePointerHook(before);
}

TEST_F(ScreenTest, HideAndShowCursorKeepTheScanLines) {
  SetCursorShape(kCursorBlock);
  HideCursor();
  EXPECT_EQ(CursorShape(), kCursorBlock | kCursorHiddenBit);
  // Hiding twice needs just one ShowCursor, because the hidden state is a bit and not a count.
  HideCursor();
  ShowCursor();
  EXPECT_EQ(CursorShape(), kCursorBlock);
}

TEST_F(ScreenTest, CursorStackHoldsFiftyStatesAndIgnoresOverAndUnderflow) {
  PopCursor();  // empty: nothing changes
  EXPECT_EQ(CursorShape(), kCursorUnderline);
  for (int i = 0; i < kCursorStackSize; ++i) {
    // Most of these columns lie beyond the eight-column screen; the position is kept as given, not
    // clipped.
    SetCursorPos(i, 1);
    SetCursorShape(static_cast<std::uint16_t>(0x0100 + i));
    PushCursor();
  }
  SetCursorPos(77, 3);
  PushCursor();  // the 51st is ignored
  EXPECT_EQ(CursorStackDepth(), kCursorStackSize);
  PopCursor();
  // The state from i = 49 comes back, not column 77, which shows that the extra push overwrote
  // nothing.
  EXPECT_EQ(screen_.cursorColumn(), 49);
  EXPECT_EQ(CursorShape(), 0x0100 + 49);
  while (CursorStackDepth() > 0) PopCursor();
  EXPECT_EQ(screen_.cursorColumn(), 0);
  EXPECT_EQ(screen_.cursorRow(), 1);
  EXPECT_EQ(CursorShape(), 0x0100);
}

TEST_F(ScreenTest, BellBlinkFlushAndDrawColoursReachTheBackEnd) {
  Beep();
  Beep();
  SetBlink(false);
  FlushScreen();
  // The colours are held by the screen operations, so they are read back there and not from
  // screen_.
  SetDrawColours(14, 1);
  EXPECT_EQ(screen_.bells(), 2);
  EXPECT_FALSE(screen_.blink());
  EXPECT_EQ(screen_.flushes(), 1);
  EXPECT_EQ(DrawForeground(), 14);
  EXPECT_EQ(DrawBackground(), 1);
}

TEST(ScreenDeathTest, OperationsWithoutAScreenAreFatal) {
  ScreenBackend* before = installScreen(nullptr);
  // The statement runs in a child process, which must exit with code 1 and print the message to
  // standard error.
  EXPECT_EXIT(PutCell(0, 0, 'x', 7, 0), ::testing::ExitedWithCode(1), "No screen");
  installScreen(before);
}

TEST(CellGridTest, GridsLargerThanOneHeapBlockWork) {
  MemoryScreen big(300, 400);  // 960000 bytes of cells
  // This is the last cell of the old grid, so the growth by one row and one column must carry it
  // over, while the new corner starts blank.
  big.setCell(399, 299, makeCell('z', 7));
  big.resize(301, 401);
  EXPECT_EQ(big.cell(399, 299), makeCell('z', 7));
  EXPECT_EQ(big.cell(400, 300), kBlankCell);
  // No wider than a row of cells one heap block holds.
  MemoryScreen wide(2, 9000);
  EXPECT_EQ(wide.columns(), 8000);
  wide.fill(makeCell('w', 7));
  EXPECT_EQ(wide.cell(7999, 1), makeCell('w', 7));
}

}  // namespace
}  // namespace zt
