/*
 * Draws windows on a screen held in memory and compares dumps of it with the expected picture as
 * text. Dumps with colours put the attribute in braces before the cells it holds for, foreground
 * digit first, so {70} is 7 on 0. The title row and the client text calls are checked from tables
 * of cases, the other drawing in single tests. Where state must be set before the draw, the window
 * is created without TS_VISIBLE and the test adds the bit itself.
 */
#include "textwin/windows/window_drawing.h"

#include <gtest/gtest.h>

#include <string>

#include "textwin/windows/window_focus.h"
#include "textwin/windows/window_lists.h"
#include "textwin/windows/window_output.h"
#include "textwin/windows/window_test_fixture.h"

namespace zt {
namespace {

using testing::WindowTest;

// The height comes before the width, in the order CreateTextWindow takes them. Despite the name
// the window can be visible at once: several tests pass TS_VISIBLE.
TextWindow* hiddenWindow(int windowClass, const char* title, int left, int top, int height,
                         int width, std::uint16_t style, TextWindow* parent = nullptr) {
  return CreateTextWindow(windowClass, title, left, top, height, width, nullptr, parent, nullptr,
                          style, nullptr);
}

// Only the frame, drawn over a screen of dots.
std::string frameAlone(TextWindow* window, MemoryScreen& screen) {
  screen.fill(makeCell('.', makeAttribute(7, 0)));
  // Setting the bit directly draws nothing, so only the event that follows draws, and dots remain
  // wherever the frame does not reach.
  window->style |= TS_VISIBLE;
  SendEvent(window, EV_DRAW_FRAME);
  // One column and one row beyond the window, to show that nothing is drawn outside it.
  return dumpScreen(screen, window->left, window->top, window->right + 1, window->bottom + 1);
}

struct TitleCase {
  const char* name;
  int width;
  const char* title;
  std::uint16_t style;
  std::uint16_t state;
  bool active;
  const char* row;
};

class TitleRowTest : public WindowTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(TitleRowTest, ComposesTheTopRow) {
  const TitleCase& c = GetParam();
  TextWindow* w = hiddenWindow(CLASS_BASE, c.title, 0, 0, 4, c.width, c.style);
  w->state = c.state;
  if (c.active) SendEvent(w, EV_ACTIVATE, 1);
  w->style |= TS_VISIBLE;
  SendEvent(w, EV_DRAW_FRAME);
  EXPECT_EQ(dumpScreen(screen_, 0, 0, c.width - 1, 0), std::string(c.row) + "\n");
}

constexpr std::uint16_t kBoxed = TS_BORDER | TS_SYSTEM_BOX | TS_MINMAX;

// CutToWidth keeps 10 - 2 = 8 characters, which start at (10 - 8 - 2) / 2 = 0. NoBorder starts its
// title at (12 - 2 - 2) / 2 = 4, with no border to shift it. NoTitleBox has no title, so its box
// comes from drawBorder.
INSTANTIATE_TEST_SUITE_P(
    Titles, TitleRowTest,
    ::testing::Values(
        // (20 - 4 - 2) / 2 = 7 cells into the row, which starts after the border.
        TitleCase{"Centred", 20, "Four", TS_BORDER, kStateNormal, false, "┌       Four       ┐"},
        TitleCase{"Active", 20, "Four", TS_BORDER, kStateNormal, true, "╔       Four       ╗"},
        TitleCase{"Buttons", 20, "Four", kBoxed, kStateNormal, false, "┌ ≡     Four     ↓↑┐"},
        TitleCase{"Minimized", 20, "Four", kBoxed, kStateMinimized, false, "┌ ≡               ↑┐"},
        TitleCase{"Maximized", 20, "Four", kBoxed, kStateMaximized, false, "┌ ≡     Four     ↓↕┐"},
        TitleCase{"CutToWidth", 10, "ABCDEFGHIJKL", TS_BORDER, kStateNormal, false, "┌ABCDEFGH┐"},
        TitleCase{"NoBorder", 12, "Hi", TS_SYSTEM_BOX, kStateNormal, false, "  ≡ Hi      "},
        TitleCase{"NoTitleBox", 10, nullptr, TS_BORDER | TS_SYSTEM_BOX, kStateNormal, false,
                  "┌ ≡ ─────┐"}),
    [](const ::testing::TestParamInfo<TitleCase>& test) { return std::string(test.param.name); });

TEST_F(WindowTest, WindowWithoutBorderDrawsOnlyItsTitleRowAsFrame) {
  TextWindow* w = hiddenWindow(CLASS_BASE, "Hi", 1, 1, 3, 8, 0);
  // (8 - 2 - 2) / 2 = 2 cells lie before the title. Without TS_BORDER nothing else is drawn, so
  // the rows below keep their dots.
  EXPECT_EQ(frameAlone(w, screen_),
            "  Hi    .\n"
            ".........\n"
            ".........\n"
            ".........\n");
  // The whole width is in the title colours, its last column included.
  EXPECT_EQ(dump(0, 1, 9, 1, true), "{70}.{03}  Hi    {70}.\n");
}

TEST_F(WindowTest, TitleRowTakesTheTitleBarColours) {
  TextWindow* w = hiddenWindow(CLASS_DOCUMENT, "Doc", 0, 0, 3, 9, TS_BORDER);
  w->style |= TS_VISIBLE;
  SendEvent(w, EV_DRAW_FRAME);
  // Inactive title: slots 1 and 2 of the title bar (black on cyan); the
  // border in the document's frame colours (white on black).
  EXPECT_EQ(dump(0, 0, 8, 0, true), "{f0}┌{03}  Doc  {f0}┐\n");
  // Activation redraws the frame by itself: the title takes its highlighted colours and the lines
  // become double, while the border's colours stay.
  SendEvent(w, EV_ACTIVATE, 1);
  EXPECT_EQ(dump(0, 0, 8, 0, true), "{f0}╔{f3}  Doc  {f0}╗\n");
}

TEST_F(WindowTest, ScrollBarsReplaceTheRightAndBottomEdges) {
  TextWindow* w =
      hiddenWindow(CLASS_BASE, nullptr, 0, 0, 6, 10, TS_BORDER | TS_VSCROLL | TS_HSCROLL);
  // In a height of 6 the arrows stand in rows 1 and 4, and thumb 1 gives row 2. In a width of 10
  // they stand in columns 1 and 8, and thumb 3 gives column 4.
  w->verticalThumb = 1;
  w->horizontalThumb = 3;
  EXPECT_EQ(frameAlone(w, screen_),
            "┌────────┐.\n"
            "│........▲.\n"
            "│........▓.\n"
            "│........░.\n"
            "│........▼.\n"
            "└◄░░▓░░░►┘.\n"
            "...........\n");
}

TEST_F(WindowTest, ShadowDarkensTheCellsRightOfAndBelowTheWindow) {
  scheme_.setShadows(true);
  screen_.fill(makeCell('x', makeAttribute(2, 1)));
  TextWindow* w = hiddenWindow(CLASS_DOCUMENT, nullptr, 1, 1, 3, 5, TS_BORDER | TS_VISIBLE);
  // The style passed in has no TS_SHADOW; with the scheme's shadows on, the window must have it
  // all the same.
  ASSERT_TRUE(w->style & TS_SHADOW);
  // The window covers columns 1 to 5 and rows 1 to 3. Its shadow is column 6 from row 2 on and row
  // 4 from column 2 on.
  EXPECT_EQ(dump(0, 0, 7, 5, true),
            "{21}xxxxxxxx\n"
            "{21}x{f0}┌───┐{21}xx\n"
            "{21}x{f0}│   │{80}x{21}x\n"
            "{21}x{f0}└───┘{80}x{21}x\n"
            "{21}xx{80}xxxxx{21}x\n"
            "{21}xxxxxxxx\n");
  // A hit on the shadow misses the window.
  EXPECT_EQ(SendEvent(w, EV_HITTEST, 6, 2), 0);
  EXPECT_EQ(SendEvent(w, EV_HITTEST, 5, 2), 1);
}

TEST_F(WindowTest, FrameFillsItsClientWithTheDesktop) {
  // A height and width of -1 give the whole 80 by 25 screen. The title starts at (80 - 2 - 2) / 2
  // = 38, and even with a style of 0 the frame is visible and has its system box.
  TextWindow* frame = hiddenWindow(CLASS_FRAME, "ZT", 0, 0, -1, -1, 0);
  ASSERT_EQ(IsShown(frame), 1);
  EXPECT_EQ(dump(0, 0, 79, 0), "  ≡" + std::string(35, ' ') + "ZT" + std::string(40, ' ') + "\n");
  EXPECT_EQ(dump(77, 0, 79, 0, true), "{03}   \n");
  EXPECT_EQ(dump(0, 1, 5, 2, true), "{71}░░░░░░\n{71}░░░░░░\n");
  EXPECT_EQ(dump(74, 24, 79, 24, true), "{71}░░░░░░\n");
}

TEST_F(WindowTest, FillClientKeepsClearOfTheFrame) {
  TextWindow* w = hiddenWindow(CLASS_BASE, "T", 0, 0, 5, 8, TS_BORDER | TS_VISIBLE);
  TextRect rows{0, 2, 20, 3};
  FillClient(w, &rows, '#');
  EXPECT_EQ(dump(0, 0, 8, 4),
            "┌  T   ┐ \n"
            "│      │ \n"
            "│######│ \n"
            "│######│ \n"
            "└──────┘ \n");
}

struct TextOutCase {
  int column;
  int row;
  const char* text;
  const char* expected;  // the client's first two rows
};

class ClientTextOutTest : public WindowTest, public ::testing::WithParamInterface<TextOutCase> {};

TEST_P(ClientTextOutTest, WritesInsideTheClientOnly) {
  const TextOutCase& c = GetParam();
  TextWindow* w = hiddenWindow(CLASS_BASE, "T", 0, 0, 4, 8, TS_BORDER | TS_VISIBLE);
  SetDrawColours(7, 0);
  ClientTextOut(w, c.text, c.column, c.row);
  EXPECT_EQ(dump(0, 1, 7, 2), c.expected);
}

// The client has 6 columns and 2 rows. From column 4 only 2 characters fit; column 6, row 2 and
// negative positions lie outside and draw nothing.
INSTANTIATE_TEST_SUITE_P(Cells, ClientTextOutTest,
                         ::testing::Values(TextOutCase{0, 0, "abc", "│abc   │\n│      │\n"},
                                           TextOutCase{4, 1, "abcdef", "│      │\n│    ab│\n"},
                                           TextOutCase{6, 0, "z", "│      │\n│      │\n"},
                                           TextOutCase{0, 2, "z", "│      │\n│      │\n"},
                                           TextOutCase{-1, 0, "z", "│      │\n│      │\n"},
                                           TextOutCase{0, -1, "z", "│      │\n│      │\n"}));

class ClientUtf8TextOutTest : public WindowTest,
                              public ::testing::WithParamInterface<TextOutCase> {};

TEST_P(ClientUtf8TextOutTest, WritesCellsOfCharactersInsideTheClientOnly) {
  const TextOutCase& c = GetParam();
  TextWindow* w = hiddenWindow(CLASS_BASE, "T", 0, 0, 4, 8, TS_BORDER | TS_VISIBLE);
  SetDrawColours(7, 0);
  ClientUtf8TextOut(w, c.text, c.column, c.row);
  EXPECT_EQ(dump(0, 1, 7, 2), c.expected);
}

// A wide character takes two cells, so from column 4 only one fits. The combining accent shares
// the cell of its letter, Tab and Esc show as code page 437 characters, and so does the C3h that
// starts no valid sequence, without swallowing the bracket after it.
INSTANTIATE_TEST_SUITE_P(Cells, ClientUtf8TextOutTest,
                         ::testing::Values(TextOutCase{0, 0, "a中b", "│a中b  │\n│      │\n"},
                                           TextOutCase{4, 1, "中中", "│      │\n│    中│\n"},
                                           // Cut by the right edge: a blank.
                                           TextOutCase{4, 0, "x中", "│    x │\n│      │\n"},
                                           TextOutCase{0, 0, "e\xCC\x81\t\x1B\xC3(",
                                                       "│e\xCC\x81○←├( │\n│      │\n"},
                                           TextOutCase{0, 2, "z", "│      │\n│      │\n"},
                                           TextOutCase{-1, 0, "z", "│      │\n│      │\n"}));

TEST_F(WindowTest, AWideCharacterCutByTheLeftEdgeOfTheVisibleAreaShowsABlank) {
  // Moved partly off the screen's left edge.
  TextWindow* w = hiddenWindow(CLASS_BASE, nullptr, -2, 1, 2, 6, TS_VISIBLE);
  SetDrawColours(7, 0);
  // 8 bytes make 6 cells, and the first 2 lie left of the screen. The first wide character fills
  // cells 1 and 2, so only its right half would show.
  WindowPutUtf8String(w, "a中b中", 8, 6, 0, 0);
  EXPECT_EQ(dump(0, 1, 4, 1), " b中 \n");
}

TEST_F(WindowTest, ClientPutCharUsesTheDrawColours) {
  TextWindow* w = hiddenWindow(CLASS_BASE, nullptr, 2, 2, 3, 5, TS_BORDER | TS_VISIBLE);
  SetDrawColours(14, 4);
  ClientPutChar(w, 'Q', 1, 0);
  // The client is 3 cells wide, so column 3 is outside and nothing is written.
  ClientPutChar(w, 'R', 3, 0);
  EXPECT_EQ(dump(3, 3, 5, 3, true), "{70} {e4}Q{70} \n");
}

TEST_F(WindowTest, ChildDrawingStaysInsideTheParentsClientArea) {
  TextWindow* parent = hiddenWindow(CLASS_BASE, nullptr, 0, 0, 5, 10, TS_BORDER | TS_VISIBLE);
  // Reaches past the parent's right border and bottom.
  TextWindow* child = hiddenWindow(CLASS_BASE, nullptr, 5, 2, 6, 8, TS_BORDER | TS_VISIBLE, parent);
  // Of the child's 8 columns only screen columns 5 to 8 show, up to the parent's right border.
  EXPECT_EQ(dump(0, 0, 13, 5),
            "┌────────┐    \n"
            "│        │    \n"
            "│    ┌───│    \n"
            "│    │   │    \n"
            "└────────┘    \n"
            "              \n");
  SendEvent(child, EV_HIDE);
  EXPECT_EQ(dump(0, 0, 13, 5),
            "┌────────┐    \n"
            "│        │    \n"
            "│        │    \n"
            "│        │    \n"
            "└────────┘    \n"
            "              \n");
}

TEST_F(WindowTest, WindowPutStringIsRelativeToTheWindowCorner) {
  TextWindow* w = hiddenWindow(CLASS_BASE, nullptr, 10, 3, 2, 6, TS_VISIBLE);
  SetDrawColours(1, 7);
  // 5 of the 7 characters fit from column 1 on in a window 6 wide.
  WindowPutString(w, "hello!!", 1, 1);
  WindowPutChar(w, '*', 0, 0);
  EXPECT_EQ(dump(10, 3, 16, 4, true), "{17}*{70}      \n{70} {17}hello{70} \n");
}

TEST_F(WindowTest, ScrollLineFillsWithTheClassColours) {
  TextWindow* w = hiddenWindow(CLASS_DOCUMENT, nullptr, 0, 0, 3, 4, TS_VISIBLE);
  PutString(0, 0, "aaaa", 7, 0);
  PutString(1, 0, "bbbb", 7, 0);
  PutString(2, 0, "cccc", 7, 0);
  // A last argument of 1 moves the rows up, 0 moves them down. Moved rows keep their colours; the
  // row set free takes the class's.
  WindowScrollLine(w, 0, 0, 3, 2, 1);
  EXPECT_EQ(dump(0, 0, 3, 2, true), "{70}bbbb\n{70}cccc\n{f0}    \n");
  WindowScrollLine(w, 0, 0, 3, 2, 0);
  EXPECT_EQ(dump(0, 0, 3, 2, true), "{f0}    \n{70}bbbb\n{70}cccc\n");
}

}  // namespace
}  // namespace zt
