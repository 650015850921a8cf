#include "textwin/controls/text_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "textwin/controls/control_test_fixture.h"
#include "textwin/windows/window_lists.h"

namespace zt {
namespace {

using testing::ControlTest;
using testing::SeenEvent;

constexpr std::uint16_t kBarStyle = TS_BORDER | TS_VSCROLL | TS_VISIBLE;

class TextBoxTest : public ControlTest {
 protected:
  // A bordered box with a vertical bar at (10, 2): R = height - 2 rows,
  // C = width - 2 columns.
  TextWindow* box(int height, int width, int lines, std::uint16_t style = kBarStyle) {
    TextWindow* w = CreateTextWindow(CLASS_TEXT, nullptr, 10, 2, height, width, nullptr, nullptr,
                                     testing::RecordingProcedure, style, nullptr);
    for (int i = 0; i < lines; ++i) {
      std::string line = "line " + std::to_string(i);
      SendEvent(w, EV_ADD_TEXT, reinterpret_cast<EventArg>(line.c_str()));
    }
    SendEvent(w, EV_DRAW);
    SendEvent(w, EV_DRAW_FRAME);
    takeSeen();
    return w;
  }

  std::vector<int> seenCodes() {
    std::vector<int> codes;
    for (const SeenEvent& e : takeSeen()) codes.push_back(e.event);
    return codes;
  }
};

TEST_F(TextBoxTest, LineTableCountsStartsAndLongestLine) {
  TextWindow* w = box(6, 12, 0);
  SendEvent(w, EV_ADD_TEXT, reinterpret_cast<EventArg>("abc"));
  SendEvent(w, EV_ADD_TEXT, reinterpret_cast<EventArg>("de"));
  EXPECT_EQ(w->lineCount, 2);
  EXPECT_EQ(w->lineTable[0], 0);
  EXPECT_EQ(w->lineTable[1], 4);
  EXPECT_EQ(w->longestLine, 4);

  // A last line without its line end is not a line.
  SendEvent(w, EV_SET_TEXT, reinterpret_cast<EventArg>("x\n\nlonger line\ntail"));
  EXPECT_EQ(w->lineCount, 3);
  int length = 0;
  const char* line = LineText(w, 2, &length);
  EXPECT_EQ(std::string(line, static_cast<std::size_t>(length)), "longer line");
  EXPECT_EQ(LineText(w, 1, &length) != nullptr, true);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(LineText(w, 3, &length), nullptr);
  EXPECT_EQ(w->longestLine, 12);

  SendEvent(w, EV_CLEAR_TEXT);
  EXPECT_EQ(w->lineCount, 0);
  EXPECT_EQ(w->longestLine, 0);
  EXPECT_STREQ(w->text.data(), "");
}

TEST_F(TextBoxTest, ManyLinesGrowTheTable) {
  TextWindow* w = box(6, 12, 0);
  std::string text;
  for (int i = 0; i < 260; ++i) text += std::to_string(i % 10) + "\n";
  SendEvent(w, EV_SET_TEXT, reinterpret_cast<EventArg>(text.c_str()));
  ASSERT_EQ(w->lineCount, 260);
  EXPECT_EQ(w->lineTable[259], 259 * 2);
  int length = 0;
  EXPECT_EQ(LineText(w, 259, &length)[0], '9');
}

struct ThumbCase {
  int total, visible, first, position;
};

// Position from scroll and back: ratio hidden / track when more is hidden
// than the track is long, track / hidden otherwise.
TEST(ThumbArithmetic, PositionsFollowTheRatio) {
  const ThumbCase cases[] = {
      {112, 12, 55, 6},                      // 100 hidden, track 10
      {112, 12, 0, 1},  {112, 12, 100, 10},  // the last page
      {18, 14, 2, 7},                        // 4 hidden, track 12
      {18, 14, 4, 12},  {25, 10, 12, 8},     // 15 hidden, track 8: ratio 1
      {25, 10, 14, 8},                       // the position would pass the track
      {8, 10, 3, 1},                         // nothing hidden
      {40, 2, 10, 1},                        // too few rows for a track
  };
  for (const ThumbCase& c : cases) {
    EXPECT_EQ(ThumbFromScroll(c.total, c.visible, c.first), c.position)
        << c.total << " lines, " << c.visible << " rows, first " << c.first;
  }
}

TEST(ThumbArithmetic, ScrollFromDraggedThumb) {
  const ThumbCase cases[] = {
      {112, 12, 100, 10},  // the end of the track shows the last page
      {112, 12, 50, 6},   {18, 14, 2, 7}, {18, 14, 0, 1},
      {18, 14, 4, 12},    {18, 14, 0, 0},  // position 0
      {8, 10, 0, 5},
  };
  for (const ThumbCase& c : cases) {
    EXPECT_EQ(ScrollFromThumb(c.total, c.visible, c.position), c.first)
        << c.total << " lines, " << c.visible << " rows, position " << c.position;
  }
}

struct ScrollCase {
  const char* name;
  std::vector<std::pair<int, int>> events;  // (event, a)
  int firstLine;
  int firstColumn;
};

TEST_F(TextBoxTest, ScrollsByLinePageAndColumnWithinTheText) {
  const ScrollCase cases[] = {
      {"line down twice", {{EV_VSCROLL_LINE, 1}, {EV_VSCROLL_LINE, 1}}, 2, 0},
      {"line down stops", {{EV_VSCROLL_LINE, 1}, {EV_VSCROLL_LINE, 1}, {EV_VSCROLL_LINE, 1}}, 2, 0},
      {"line up at the top", {{EV_VSCROLL_LINE, 0}}, 0, 0},
      {"page down shows lines 2 to 9", {{EV_VSCROLL_PAGE, 1}}, 2, 0},
      {"page down at the end", {{EV_VSCROLL_PAGE, 1}, {EV_VSCROLL_PAGE, 1}}, 2, 0},
      {"page up", {{EV_VSCROLL_PAGE, 1}, {EV_VSCROLL_PAGE, 0}}, 0, 0},
      // "line 9" plus its line end is 7 long; C = 4.
      {"column right to the end",
       {{EV_HSCROLL_LINE, 1},
        {EV_HSCROLL_LINE, 1},
        {EV_HSCROLL_LINE, 1},
        {EV_HSCROLL_LINE, 1},
        {EV_HSCROLL_LINE, 1}},
       0,
       4},
      {"column left at 0", {{EV_HSCROLL_LINE, 0}}, 0, 0},
      {"column page right", {{EV_HSCROLL_PAGE, 1}}, 0, 3},
      {"column page left", {{EV_HSCROLL_PAGE, 1}, {EV_HSCROLL_PAGE, 0}}, 0, 0},
      // Column scrolling goes one further than paging; paging right from
      // there stays.
      {"column page right past the page end",
       {{EV_HSCROLL_LINE, 1},
        {EV_HSCROLL_LINE, 1},
        {EV_HSCROLL_LINE, 1},
        {EV_HSCROLL_LINE, 1},
        {EV_HSCROLL_PAGE, 1}},
       0,
       4},
  };
  for (const ScrollCase& c : cases) {
    TextWindow* w = box(10, 6, 10);  // R = 8
    for (auto [event, a] : c.events) EXPECT_EQ(SendEvent(w, event, a), 0) << c.name;
    EXPECT_EQ(w->firstLine, c.firstLine) << c.name;
    EXPECT_EQ(w->firstColumn, c.firstColumn) << c.name;
    SendEvent(w, EV_CLOSE);
  }
}

TEST_F(TextBoxTest, DrawsTheVisibleLinesAndTheBar) {
  TextWindow* w = box(6, 10, 6);  // R = 4, track 2
  EXPECT_EQ(cells(w),
            "┌────────┐\n"
            "│line 0  ▲\n"
            "│line 1  ▓\n"
            "│line 2  ░\n"
            "│line 3  ▼\n"
            "└────────┘\n");
  SendEvent(w, EV_VSCROLL_PAGE, 1);
  EXPECT_EQ(w->verticalThumb, 2);
  EXPECT_EQ(cells(w),
            "┌────────┐\n"
            "│line 2  ▲\n"
            "│line 3  ░\n"
            "│line 4  ▓\n"
            "│line 5  ▼\n"
            "└────────┘\n");
  // Rows without a line are blank in the normal colours.
  SendEvent(w, EV_SET_TEXT, reinterpret_cast<EventArg>("only\n"));
  w->firstLine = 0;
  SendEvent(w, EV_DRAW);
  EXPECT_EQ(dump(11, 3, 18, 4, true), "{07}only    \n{07}        \n");
}

TEST_F(TextBoxTest, LineScrollOfTheFocusWindowMatchesAFullRedraw) {
  TextWindow* w = box(7, 12, 9);
  SendEvent(w, EV_ACTIVATE, 1);
  for (int down : {1, 1, 1, 0}) {
    SendEvent(w, EV_VSCROLL_LINE, down);
    std::string scrolled = cells(w, true);
    SendEvent(w, EV_DRAW);
    SendEvent(w, EV_DRAW_FRAME);
    EXPECT_EQ(scrolled, cells(w, true)) << "after scrolling " << (down ? "down" : "up");
  }
  EXPECT_EQ(w->firstLine, 2);
}

TEST_F(TextBoxTest, CreationMovesTheWindowOntoTheScreen) {
  struct FitCase {
    int left, top;
    std::uint16_t style;
    int wantLeft, wantTop;
  };
  const FitCase cases[] = {
      {70, 20, TS_SHADOW, 69, 19},  // one more row and column for the shadow
      {70, 20, 0, 70, 20},
      {75, 22, 0, 70, 20},
      {0, 0, TS_SHADOW, 0, 0},
  };
  for (const FitCase& c : cases) {
    TextWindow* w = CreateTextWindow(CLASS_TEXT, nullptr, c.left, c.top, 5, 10, nullptr, nullptr,
                                     nullptr, c.style, nullptr);
    EXPECT_EQ(w->left, c.wantLeft);
    EXPECT_EQ(w->top, c.wantTop);
    EXPECT_EQ(w->bottom, c.wantTop + 4);
    EXPECT_EQ(w->restore.top, c.wantTop);
    EXPECT_EQ(w->verticalThumb, 1);
    SendEvent(w, EV_CLOSE);
  }
}

TEST_F(TextBoxTest, HomeAndEndMoveTheThumbAndReportIt) {
  TextWindow* w = box(6, 10, 20);  // R = 4, track 2
  keys({});
  SendEvent(w, EV_KEY, kKeyEnd, 0);
  EXPECT_EQ(w->verticalThumb, 2);
  EXPECT_EQ(w->firstLine, 16);  // nobody else took the thumb: the box follows it
  pump();
  std::vector<int> codes = seenCodes();
  EXPECT_NE(std::find(codes.begin(), codes.end(), EV_VTHUMB_MOVED), codes.end());
  EXPECT_NE(std::find(codes.begin(), codes.end(), EV_HTHUMB_MOVED), codes.end());
  EXPECT_EQ(dump(19, 4, 19, 5), "░\n▓\n");

  SendEvent(w, EV_KEY, kKeyCtrlPgUp, 0);
  EXPECT_EQ(w->verticalThumb, 1);
  EXPECT_EQ(w->firstLine, 0);
  EXPECT_EQ(dump(19, 4, 19, 5), "▓\n░\n");
}

TEST_F(TextBoxTest, ThumbKeysOnBarsThatCannotMove) {
  // Everything fits: End moves the thumb, and it goes back to the top.
  TextWindow* fits = box(6, 10, 3);  // R = 4, track rows 4 and 5
  SendEvent(fits, EV_KEY, kKeyEnd, 0);
  pump();
  EXPECT_EQ(fits->verticalThumb, 1);
  EXPECT_EQ(dump(19, 4, 19, 5), "▓\n░\n");
  SendEvent(fits, EV_CLOSE);

  // Two rows leave no track: the arrows stay.
  TextWindow* shortBar = box(4, 10, 20);
  EXPECT_EQ(dump(19, 3, 19, 4), "▲\n▼\n");
  for (std::uint16_t key : {kKeyEnd, kKeyHome}) {
    SendEvent(shortBar, EV_KEY, key, 0);
    pump();
    EXPECT_EQ(dump(19, 3, 19, 4), "▲\n▼\n") << std::hex << key;
  }
}

TEST_F(TextBoxTest, KeysTheBoxDoesNotUseGoToTheParent) {
  TextWindow* parent = recorded(CLASS_BASE, "Parent", 0, 0, 20, 60, nullptr, TS_VISIBLE);
  TextWindow* w = CreateTextWindow(CLASS_TEXT, nullptr, 2, 2, 5, 10, nullptr, parent, nullptr,
                                   kBarStyle, nullptr);
  takeSeen();
  SendEvent(w, EV_KEY, 'q', 0);
  pump();
  std::vector<SeenEvent> seen = takeSeen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], (SeenEvent{"Parent", EV_KEY, 'q', 0}));
}

TEST_F(TextBoxTest, ScrollBarClicksScrollAndPage) {
  // Window at (10, 2), 10 rows: arrows on rows 3 and 10, track 4-9.
  struct ClickCase {
    int row;
    int firstLine;
  };
  const ClickCase cases[] = {
      {3, 0},   // up arrow at the top
      {10, 1},  // down arrow
      {8, 8},   // track below the thumb: page down
      {2, 0},   // the top row is not the bar
      {11, 0},  // nor the bottom border row
  };
  for (const ClickCase& c : cases) {
    TextWindow* w = box(10, 12, 30);
    SendEvent(w, EV_LBUTTON_DOWN, 21, c.row);
    EXPECT_EQ(w->firstLine, c.firstLine) << "row " << c.row;
    SendEvent(w, EV_CLOSE);
  }
}

TEST_F(TextBoxTest, DraggingTheThumbToTheEndShowsTheLastPage) {
  TextWindow* w = box(10, 12, 30);  // R = 8, 22 hidden, track 6
  input_.push(InputEvent::mouseEvent(21, 4, kMouseLeft, MouseChange::kLeftDown));
  input_.push(InputEvent::mouseEvent(21, 6, kMouseLeft, MouseChange::kMoved));
  pump();
  EXPECT_EQ(w->verticalThumb, 3);
  EXPECT_EQ(w->firstLine, 0);  // only the thumb moves while dragging
  EXPECT_EQ(dump(21, 4, 21, 9), "░\n░\n▓\n░\n░\n░\n");
  // The range keeps the pointer on the track.
  input_.push(InputEvent::mouseEvent(21, 20, kMouseLeft, MouseChange::kMoved));
  input_.push(InputEvent::mouseEvent(21, 20, 0, MouseChange::kLeftUp));
  pump();
  EXPECT_EQ(w->firstLine, 22);
  EXPECT_EQ(dump(11, 10, 20, 10), "line 29   \n");
  std::vector<int> codes = seenCodes();
  EXPECT_NE(std::find(codes.begin(), codes.end(), EV_VTHUMB_MOVED), codes.end());
}

TEST_F(TextBoxTest, ClosingDuringADragFreesThePointer) {
  TextWindow* w = box(10, 12, 30);
  input_.push(InputEvent::mouseEvent(21, 4, kMouseLeft, MouseChange::kLeftDown));
  pump();
  SendEvent(w, EV_CLOSE);
  TextWindow* under = recorded(CLASS_BASE, "Under", 0, 0, 25, 80, nullptr, TS_VISIBLE);
  takeSeen();
  input_.push(InputEvent::mouseEvent(2, 20, 0, MouseChange::kLeftUp));
  pump();
  bool reached = false;
  for (const SeenEvent& e : takeSeen()) {
    reached |= e.window == "Under" && e.event == EV_MOUSE_MOVE && e.a == 2 && e.b == 20;
  }
  EXPECT_TRUE(reached);
  SendEvent(under, EV_CLOSE);
}

TEST_F(TextBoxTest, HorizontalBarClicks) {
  TextWindow* w = box(6, 12, 0, TS_BORDER | TS_HSCROLL | TS_VISIBLE);
  SendEvent(w, EV_SET_TEXT,
            reinterpret_cast<EventArg>("a line far longer than the window is wide\n"));
  SendEvent(w, EV_LBUTTON_DOWN, 20, 7);  // right arrow
  EXPECT_EQ(w->firstColumn, 1);
  SendEvent(w, EV_LBUTTON_DOWN, 18, 7);  // the track right of the thumb
  EXPECT_EQ(w->firstColumn, 11);
  SendEvent(w, EV_LBUTTON_DOWN, 11, 7);  // left arrow
  EXPECT_EQ(w->firstColumn, 10);
}

}  // namespace
}  // namespace zt
