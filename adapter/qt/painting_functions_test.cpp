/*
 * Checks painting, scrolling and the scroll bars on real windows, by the text rows recorded for a
 * window, by the pixels of its grabbed widget and by the messages it heard. Most tests get their
 * window from paintingView, whose WM_PAINT reaction draws rows the test owns and fills in the
 * test's metrics. The metrics are therefore zero until the first paint has run, and both objects
 * must live as long as the window can paint.
 */
#include <QImage>
#include <QScrollBar>
#include <QWheelEvent>
#include <string>

#include "adapter/qt/desktop_test_fixture.h"
#include "adapter/qt/device_context.h"
#include "adapter/qt/text_recording.h"

namespace zt::testing {
namespace {

// The 256 codes make eight rows of 32.
constexpr int kCodesPerRow = 32;

class PaintingTest : public DesktopTest {
 protected:
  // Text is recorded only while this program-wide flag is on, so it is set before a test makes its
  // window and cleared again after each test.
  PaintingTest() { qt::setTextRecording(true); }
  ~PaintingTest() override { qt::setTextRecording(false); }

  // A view that paints `rows` in black on white, one TextOut a row, in
  // `codePage`.
  HWND paintingView(const std::vector<std::string>* rows, TEXTMETRIC* metrics,
                    UINT codePage = CP_OEMCP) {
    // Rows and metrics are captured as pointers: a test may change its rows after the view is
    // made, and the next paint draws the new ones.
    reaction() = [rows, metrics, codePage](HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) -> LRESULT {
      if (message != WM_PAINT) return DefWindowProc(window, message, wParam, lParam);
      PAINTSTRUCT paint{};
      HDC dc = BeginPaint(window, &paint);
      // The code page belongs to the context, which is opened at BeginPaint and closed at
      // EndPaint, so it is chosen at each paint and before the first TextOut.
      SetTextCodePage(dc, codePage);
      GetTextMetrics(dc, metrics);
      SetTextColor(dc, RGB(0, 0, 0));
      SetBkColor(dc, RGB(255, 255, 255));
      for (std::size_t r = 0; r < rows->size(); ++r) {
        const std::string& row = (*rows)[r];
        // The length is given because a row may hold a zero byte: with -1 TextOut would measure
        // the row with strlen, and the row starting with code 0 would count as empty.
        TextOut(dc, 0, static_cast<int>(r) * metrics->tmHeight, row.data(),
                static_cast<int>(row.size()));
      }
      EndPaint(window, &paint);
      return 0;
    };
    HWND main = frame(900, 700);
    HWND child = view(main, 880, 660);
    // Everything is invalidated and then painted, so a test starts with metrics filled in and
    // nothing pending.
    InvalidateRect(child, nullptr, 1);
    settle();
    return child;
  }
};

TEST_F(PaintingTest, EveryByteIsRecordedWhereTextOutPutIt) {
  std::vector<std::string> rows;
  // The rows start at codes 0, 32, 64 and so on up to 224, so the last one ends at 255.
  for (int code = 0; code < 256; code += kCodesPerRow) {
    std::string row;
    for (int c = code; c < code + kCodesPerRow; ++c) row.push_back(static_cast<char>(c));
    rows.push_back(row);
  }
  TEXTMETRIC metrics{};
  HWND child = paintingView(&rows, &metrics);
  EXPECT_EQ(qt::recordedRows(child), rows);
}

// One glyph per cell: the full block fills its cell wherever it stands in
// a row of glyphs from other fonts, and a blank leaves the background.
TEST_F(PaintingTest, EachByteIsDrawnAsItsGlyphInItsOwnCell) {
  // The full block, byte DB, stands in columns 2, 4 and 7, and the blank in column 5.
  std::string row = "\xC9\xCD\xDB\x01\xDB \xB1\xDB";
  std::vector<std::string> rows = {row};
  TEXTMETRIC metrics{};
  HWND child = paintingView(&rows, &metrics);
  QImage shown = clientOf(child)->grab().toImage();
  // The average width is the cell's width, so the middle of column c lies at c * w + w / 2: with a
  // width of 8, column 4 is looked at in x = 36.
  int w = metrics.tmAveCharWidth;
  int middle = metrics.tmHeight / 2;
  for (int column : {2, 4, 7}) {
    EXPECT_EQ(shown.pixelColor(column * w + w / 2, middle), QColor(Qt::black)) << column;
  }
  EXPECT_EQ(shown.pixelColor(5 * w + w / 2, middle), QColor(Qt::white));
}

// In UTF-8 a wide character takes two cells and a sequence one glyph:
// the full blocks after them fill columns 2 and 4, and the row ends
// there; read as code page 437 its eleven bytes would fill eleven cells.
TEST_F(PaintingTest, Utf8TextIsDrawnInTheCellsOfItsCharacters) {
  // The characters take 3, 3, 2 and 3 bytes. The first is wide and fills columns 0 and 1, which
  // puts the blocks in columns 2 and 4 with the accented letter between them.
  std::vector<std::string> rows = {"\u4E2D\u2588\u00E9\u2588"};
  TEXTMETRIC metrics{};
  HWND child = paintingView(&rows, &metrics, CP_UTF8);
  QImage shown = clientOf(child)->grab().toImage();
  int w = metrics.tmAveCharWidth;
  int middle = metrics.tmHeight / 2;
  EXPECT_EQ(shown.pixelColor(2 * w + w / 4, middle), QColor(Qt::black));
  EXPECT_EQ(shown.pixelColor(4 * w + w / 4, middle), QColor(Qt::black));
  for (int column : {5, 6, 7, 8})
    EXPECT_EQ(shown.pixelColor(column * w + w / 2, middle), QColor(Qt::white)) << column;
}

TEST_F(PaintingTest, AnInvalidatedAreaIsPendingUntilItHasBeenPainted) {
  std::vector<std::string> rows = {"one", "two"};
  TEXTMETRIC metrics{};
  HWND child = paintingView(&rows, &metrics);
  RECT pending{};
  EXPECT_FALSE(GetUpdateRect(child, &pending, 0));
  // The bottom edge is exclusive: 16 to 32 is an area 16 pixels high, and it must come back from
  // GetUpdateRect with the same edges.
  RECT row{0, 16, 100, 32};
  InvalidateRect(child, &row, 1);
  ASSERT_TRUE(GetUpdateRect(child, &pending, 0));
  EXPECT_EQ(pending.top, 16);
  EXPECT_EQ(pending.bottom, 32);
  // Forgets the paints of the setup, so that the one counted below is UpdateWindow's.
  heard().clear();
  // UpdateWindow repaints the pending area at once, without waiting for the event loop, and the
  // paint takes that area off what is pending.
  UpdateWindow(child);
  EXPECT_EQ(heardOf(WM_PAINT).size(), 1u);
  EXPECT_FALSE(GetUpdateRect(child, &pending, 0));
}

TEST_F(PaintingTest, ScrollingMovesTheRowsAndLeavesTheUncoveredRowToPaint) {
  std::vector<std::string> rows = {"first", "second", "third"};
  TEXTMETRIC metrics{};
  HWND child = paintingView(&rows, &metrics);
  RECT client{};
  GetClientRect(child, &client);
  // These are the rows a later paint would draw. None runs before the checks, so the recorded rows
  // are those the scroll moved and the uncovered strip is still pending.
  rows = {"second", "third", "fourth"};
  ScrollWindow(child, 0, -metrics.tmHeight, &client, nullptr);
  EXPECT_EQ(qt::recordedRows(child)[0], "second");
  EXPECT_EQ(qt::recordedRows(child)[1], "third");
  RECT pending{};
  ASSERT_TRUE(GetUpdateRect(child, &pending, 0));
  EXPECT_EQ(pending.bottom, client.bottom);
  EXPECT_EQ(pending.top, client.bottom - metrics.tmHeight);
}

// A view's line down names the rows from the second on: they move up onto
// the first, whose line leaves the view.
TEST_F(PaintingTest, ScrollingTheRowsBelowTheFirstUpMovesThemOntoIt) {
  std::vector<std::string> rows = {"first", "second", "third"};
  TEXTMETRIC metrics{};
  HWND child = paintingView(&rows, &metrics);
  RECT below{};
  GetClientRect(child, &below);
  // The rectangle starts at the second row and moves up by one, so together with its target it
  // covers the whole client, and the strip uncovered is again the last row's height at the bottom.
  below.top = metrics.tmHeight;
  ScrollWindow(child, 0, -metrics.tmHeight, &below, nullptr);
  EXPECT_EQ(qt::recordedRows(child)[0], "second");
  EXPECT_EQ(qt::recordedRows(child)[1], "third");
  RECT pending{};
  ASSERT_TRUE(GetUpdateRect(child, &pending, 0));
  EXPECT_EQ(pending.bottom, below.bottom);
  EXPECT_EQ(pending.top, below.bottom - metrics.tmHeight);
}

// Columns 6 to 10 of the first row drawn again in the selection colours:
// they are recorded as such and show the palette's highlight, until a
// scroll moves them along with their row.
TEST_F(PaintingTest, TextInTheSelectionColoursIsRecordedAndShownAsSelected) {
  TEXTMETRIC metrics{};
  reaction() = [&metrics](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message != WM_PAINT) return DefWindowProc(window, message, wParam, lParam);
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    GetTextMetrics(dc, &metrics);
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    TextOut(dc, 0, 0, "hello world", -1);
    TextOut(dc, 0, metrics.tmHeight, "second", -1);
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
    // The same word goes over itself at column 6, so the recorded text stays as it was and only
    // the colours of columns 6 to 10 change.
    TextOut(dc, 6 * metrics.tmAveCharWidth, 0, "world", -1);
    EndPaint(window, &paint);
    return 0;
  };
  HWND main = frame(900, 700);
  HWND child = view(main, 880, 660);
  InvalidateRect(child, nullptr, 1);
  settle();
  ASSERT_GT(metrics.tmHeight, 0);
  EXPECT_EQ(qt::recordedRows(child)[0], "hello world");
  // A caret stands for each selected cell and a blank for each other cell of the row: six blanks
  // and five carets for "hello world", six blanks for "second".
  EXPECT_EQ(qt::recordedHighlights(child), (std::vector<std::string>{"      ^^^^^", "      "}));
  QImage shown = clientOf(child)->grab().toImage();
  const int w = metrics.tmAveCharWidth;
  // The top left corner of a cell shows the paper rather than the glyph: column 6 begins the
  // selected word, column 5 is the blank before it.
  EXPECT_EQ(shown.pixelColor(6 * w, 0), qt::colourOf(GetSysColor(COLOR_HIGHLIGHT)));
  EXPECT_EQ(shown.pixelColor(5 * w, 0), QColor(Qt::white));

  RECT client{};
  GetClientRect(child, &client);
  reaction() = nullptr;
  // Scrolling down by one row moves row 0 to row 1 and leaves row 0 empty until it is painted.
  ScrollWindow(child, 0, metrics.tmHeight, &client, nullptr);
  std::vector<std::string> moved = qt::recordedHighlights(child);
  ASSERT_GE(moved.size(), 2u);
  EXPECT_EQ(moved[0], "");
  EXPECT_EQ(moved[1], "      ^^^^^");
}

// An action of the bar and the scroll code the view must hear for it.
struct BarCase {
  QAbstractSlider::SliderAction action;
  WPARAM code;
};

TEST_F(PaintingTest, TheBarsActionsAreScrollMessagesAndTheThumbStaysWhereTheViewPutsIt) {
  std::vector<std::string> rows = {"text"};
  TEXTMETRIC metrics{};
  HWND child = paintingView(&rows, &metrics);
  QScrollBar* bar = qt::liveRecord(child)->verticalBar;
  ASSERT_NE(bar, nullptr);
  // Position 40 is away from both ends of the 0 to 100 range, so even a jump to the top or bottom
  // would show as a moved thumb.
  SetScrollPos(child, SB_VERT, 40, 1);
  const BarCase cases[] = {
      {QAbstractSlider::SliderSingleStepAdd, SB_LINEDOWN},
      {QAbstractSlider::SliderSingleStepSub, SB_LINEUP},
      {QAbstractSlider::SliderPageStepAdd, SB_PAGEDOWN},
      {QAbstractSlider::SliderPageStepSub, SB_PAGEUP},
      {QAbstractSlider::SliderToMinimum, SB_TOP},
      {QAbstractSlider::SliderToMaximum, SB_BOTTOM},
  };
  for (const BarCase& c : cases) {
    heard().clear();
    bar->triggerAction(c.action);
    auto scrolls = heardOf(WM_VSCROLL);
    ASSERT_EQ(scrolls.size(), 1u) << c.code;
    EXPECT_EQ(scrolls[0].wParam, c.code);
    EXPECT_EQ(bar->value(), 40) << "a view that does not move keeps its thumb";
  }
  // Now the view answers a line down by moving its thumb itself, and the bar must keep the 45 set
  // during the message rather than go back to 40.
  reaction() = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == WM_VSCROLL && wParam == SB_LINEDOWN) SetScrollPos(window, SB_VERT, 45, 1);
    return DefWindowProc(window, message, wParam, lParam);
  };
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(bar->value(), 45);
}

TEST_F(PaintingTest, ReleasingTheThumbGivesItsPositionFromZeroToAHundred) {
  std::vector<std::string> rows = {"text"};
  TEXTMETRIC metrics{};
  HWND child = paintingView(&rows, &metrics);
  QScrollBar* bar = qt::liveRecord(child)->horizontalBar;
  ASSERT_NE(bar, nullptr);
  heard().clear();
  // Pressing, moving and letting go of the slider stands for a drag with the mouse.
  bar->setSliderDown(true);
  bar->setSliderPosition(70);
  bar->setSliderDown(false);
  auto scrolls = heardOf(WM_HSCROLL);
  std::vector<Heard> positions;
  for (const Heard& h : scrolls) {
    // Only the message of the release is of interest; a drag may send others before it.
    if (h.wParam == SB_THUMBPOSITION) positions.push_back(h);
  }
  ASSERT_EQ(positions.size(), 1u);
  // The position travels in the low word of lParam, while wParam holds the code alone.
  EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(positions[0].lParam)), 70);
}

TEST_F(PaintingTest, AWheelNotchScrollsThreeLines) {
  std::vector<std::string> rows = {"text"};
  TEXTMETRIC metrics{};
  HWND child = paintingView(&rows, &metrics);
  QWidget* client = clientOf(child);
  heard().clear();
  // Qt counts wheel turns in eighths of a degree, so a notch of 15 degrees is 120, and a negative
  // value turns downwards.
  QWheelEvent down(QPointF(10, 10), client->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(client, &down);
  auto scrolls = heardOf(WM_VSCROLL);
  ASSERT_EQ(scrolls.size(), 3u);
  for (const Heard& h : scrolls) EXPECT_EQ(h.wParam, SB_LINEDOWN);
}

}  // namespace
}  // namespace zt::testing
