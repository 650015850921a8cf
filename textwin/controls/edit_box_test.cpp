#include "textwin/controls/edit_box.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "memory/heap/segment_heap.h"
#include "support/string_utils.h"
#include "textwin/controls/control_test_fixture.h"
#include "textwin/controls/text_box.h"
#include "textwin/screen/screen.h"
#include "textwin/windows/window_lists.h"

namespace zt {
namespace {

using testing::ControlTest;

constexpr int kLeft = 10;
constexpr int kRow = 5;
// Narrow on purpose for the numbers below: the ninth cursor position, index 8, is the first that
// makes the view scroll.
constexpr int kWidth = 8;

class EditBoxTest : public ControlTest {
 protected:
  // A focused one-line box of kWidth columns holding `text`.
  TextWindow* edit(const char* text) {
    TextWindow* w = CreateTextWindow(CLASS_EDIT, nullptr, kLeft, kRow, 1, kWidth, nullptr, nullptr,
                                     nullptr, TS_VISIBLE, nullptr);
    // An empty start text is not sent, so such a box is tested just as EV_CREATE leaves it.
    if (*text) SendEvent(w, EV_REPLACE_TEXT, reinterpret_cast<EventArg>(text));
    SendEvent(w, EV_ACTIVATE, 1);
    return w;
  }

  std::string textOf(TextWindow* w) {
    // Starts with a single character of room, so reading a longer text also exercises the growth
    // in EV_GET_TEXT. The terminator makes the result an empty string if the event writes nothing.
    CharBuf buffer(1);
    buffer.data()[0] = '\0';
    SendEvent(w, EV_GET_TEXT, reinterpret_cast<EventArg>(&buffer));
    return buffer.data();
  }

  // Keys, or text typed character by character.
  using Step = std::variant<std::uint16_t, const char*>;
  void play(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      if (const auto* key = std::get_if<std::uint16_t>(&step)) {
        keys({*key});
      } else {
        type(std::get<const char*>(step));
      }
    }
  }
};

struct EditCase {
  const char* name;
  const char* start;
  // Spelled out because the alias Step is protected inside the fixture; both name the same type,
  // so the steps can be passed to play.
  std::vector<std::variant<std::uint16_t, const char*>> steps;
  const char* text;
  int cursor;
  int firstColumn;
};

TEST_F(EditBoxTest, EditingKeys) {
  // Each row gives the start text, the steps, and the expected text, cursor and firstColumn. For
  // "hello world" the cursor ends at 11, so the view starts at 11 - 8 + 1 = 4. Eight steps to the
  // right from Home reach index 8 and scroll once, to 1.
  const EditCase cases[] = {
      {"typing replaces the highlighted text", "abc", {"x"}, "x", 1, 0},
      {"end keeps the text", "abc", {kKeyEnd, "x"}, "abcx", 4, 0},
      {"home and delete", "abc", {kKeyHome, kKeyDelete}, "bc", 0, 0},
      {"backspace at the end", "abc", {kKeyEnd, kKeyBackspace}, "ab", 2, 0},
      {"backspace at the start does nothing", "abc", {kKeyHome, kKeyBackspace}, "abc", 0, 0},
      {"delete at the line end does nothing", "abc", {kKeyEnd, kKeyDelete}, "abc", 3, 0},
      {"right then insert", "abc", {kKeyHome, kKeyRight, "x"}, "axbc", 2, 0},
      {"insert does not overwrite", "abc", {kKeyInsert, kKeyHome, "x"}, "xabc", 1, 0},
      {"left leaves the highlight", "abc", {kKeyLeft, "x"}, "abxc", 3, 0},
      {"a key without a character keeps the text", "abc", {kKeyUp, kKeyF1, "x"}, "abcx", 4, 0},
      {"typing past the right edge scrolls", "", {"hello world"}, "hello world", 11, 4},
      {"right at the edge scrolls",
       "abcdefghij",
       {kKeyHome, kKeyRight, kKeyRight, kKeyRight, kKeyRight, kKeyRight, kKeyRight, kKeyRight,
        kKeyRight},
       "abcdefghij",
       8,
       1},
      {"end of a long text", "abcdefghij", {kKeyHome, kKeyEnd}, "abcdefghij", 10, 3},
      {"left at the view's edge scrolls",
       "abcdefghij",
       {kKeyLeft, kKeyLeft, kKeyLeft, kKeyLeft, kKeyLeft, kKeyLeft, kKeyLeft, kKeyLeft},
       "abcdefghij",
       2,
       2},
      {"home scrolls back", "abcdefghij", {kKeyHome}, "abcdefghij", 0, 0},
  };
  for (const EditCase& c : cases) {
    TextWindow* w = edit(c.start);
    play(c.steps);
    EXPECT_EQ(textOf(w), c.text) << c.name;
    EXPECT_EQ(EditCursor(w), c.cursor) << c.name;
    EXPECT_EQ(w->firstColumn, c.firstColumn) << c.name;
    // The screen cursor stands where the text cursor is.
    EXPECT_EQ(screen_.cursorColumn(), kLeft + c.cursor - c.firstColumn) << c.name;
    // Closes the box so that the next row starts with a new one.
    SendEvent(w, EV_CLOSE);
  }
}

TEST_F(EditBoxTest, FocusHighlightsTheWholeText) {
  TextWindow* w = edit("abc");
  EXPECT_EQ(w->state, kStateWholeTextHighlighted);
  // The highlight covers the three characters of the text and not the five blanks that fill the
  // row.
  EXPECT_EQ(cells(w, true), "{70}abc{07}     \n");
  // The shape and the hidden bit share one value, so each is checked with the other masked out.
  EXPECT_EQ(CursorShape() & ~kCursorHiddenBit, kCursorBlock);
  EXPECT_EQ(CursorShape() & kCursorHiddenBit, 0);
  type("x");
  EXPECT_EQ(cells(w, true), "{07}x       \n");
  EXPECT_EQ(screen_.cursorColumn(), kLeft + 1);

  // Losing the focus hides the cursor; the highlight comes back with it.
  SendEvent(w, EV_ACTIVATE, 0);
  EXPECT_NE(CursorShape() & kCursorHiddenBit, 0);
  SendEvent(w, EV_ACTIVATE, 1);
  EXPECT_EQ(cells(w, true), "{70}x{07}       \n");
}

TEST_F(EditBoxTest, ShowsTheScrolledPartOfTheText) {
  TextWindow* w = edit("");
  type("hello world");
  // The view starts at index 4 and shows seven characters; the eighth column is the blank where
  // the cursor stands.
  EXPECT_EQ(cells(w), "o world \n");
  keys({kKeyHome});
  EXPECT_EQ(cells(w), "hello wo\n");
}

TEST_F(EditBoxTest, TextLongerThanTheFirstBufferGrowsIt) {
  TextWindow* w = edit("");
  EXPECT_EQ(w->text.capacity(), 256);
  std::string typed;
  for (int i = 0; i < 300; ++i) {
    // A running alphabet makes a lost or shifted character show up in the comparison, which a
    // single repeated letter would not.
    char c = static_cast<char>('a' + i % 26);
    typed += c;
    SendEvent(w, EV_KEY, c, 0);
  }
  EXPECT_EQ(textOf(w), typed);
  EXPECT_GT(w->text.capacity(), 300);
  EXPECT_EQ(EditCursor(w), 300);
  // The index 300 in 8 columns gives 300 - 8 + 1 = 293.
  EXPECT_EQ(w->firstColumn, 300 - kWidth + 1);
}

TEST_F(EditBoxTest, TypingStopsWhereOneHeapBlockEnds) {
  // The text, its line end and the terminator fill a block at most.
  int block = theHeap().largestRequest();
  // Leaves room for nine more characters: the start text of block - 12 grows to block - 3, where
  // the next key is refused.
  std::string start(static_cast<std::size_t>(block - 12), 'a');
  TextWindow* w = edit(start.c_str());
  keys({kKeyEnd});
  int bells = screen_.bells();
  for (int i = 0; i < 20; ++i) SendEvent(w, EV_KEY, 'b', 0);
  std::string text = textOf(w);
  EXPECT_EQ(static_cast<int>(text.size()), block - 3);
  EXPECT_EQ(text.substr(text.size() - 9), std::string(9, 'b'));
  // Of the 20 keys 9 are accepted, and each of the other 11 sounds the bell.
  EXPECT_EQ(screen_.bells(), bells + 11);
  // Deleting makes room again.
  SendEvent(w, EV_KEY, kKeyBackspace, 0);
  SendEvent(w, EV_KEY, 'c', 0);
  EXPECT_EQ(textOf(w).back(), 'c');
}

TEST_F(EditBoxTest, AddedTextPutsTheCursorAtItsEndInView) {
  TextWindow* w = edit("");
  SendEvent(w, EV_ADD_TEXT, reinterpret_cast<EventArg>("a longer value"));
  EXPECT_EQ(EditCursor(w), 14);
  // The 14 characters were added in one event, so the view jumps straight to 14 - 8 + 1 = 7
  // instead of scrolling column by column.
  EXPECT_EQ(w->firstColumn, 7);
  EXPECT_EQ(screen_.cursorColumn(), kLeft + 7);
}

TEST_F(EditBoxTest, ANewShorterTextIsShownWithTheCursorInView) {
  TextWindow* w = edit("");
  type("hello world");
  ASSERT_EQ(w->firstColumn, 4);
  SendEvent(w, EV_SET_TEXT, reinterpret_cast<EventArg>("*\n"));
  SendEvent(w, EV_DRAW);
  EXPECT_EQ(w->firstColumn, 0);
  EXPECT_EQ(EditCursor(w), 1);
  EXPECT_EQ(cells(w), "*       \n");
  type(".c");
  EXPECT_EQ(cells(w), "*.c     \n");
  EXPECT_EQ(screen_.cursorColumn(), kLeft + 3);
}

TEST_F(EditBoxTest, ClickPlacesTheCursorWithinTheText) {
  TextWindow* w = edit("abcdef");
  input_.pushClick(kLeft + 2, kRow);
  pump();
  EXPECT_EQ(EditCursor(w), 2);
  EXPECT_EQ(w->state, 0);  // the highlight is gone
  EXPECT_EQ(screen_.cursorColumn(), kLeft + 2);
  // Column 7 lies inside the window but behind the six characters of the text.
  input_.pushClick(kLeft + 7, kRow);  // past the text: the cursor stays
  pump();
  EXPECT_EQ(EditCursor(w), 2);
}

TEST_F(EditBoxTest, TypingTellsTheParent) {
  TextWindow* parent = recorded(CLASS_BASE, "Parent", 0, 0, 20, 60, nullptr, TS_VISIBLE);
  TextWindow* w = CreateTextWindow(CLASS_EDIT, nullptr, kLeft, kRow, 1, kWidth, nullptr, parent,
                                   nullptr, TS_VISIBLE, nullptr);
  SendEvent(w, EV_ACTIVATE, 1);
  // Discards what the parent saw while the box was created and focused.
  takeSeen();
  type("ab");
  keys({kKeyHome, kKeyTab});
  std::vector<int> heard;
  for (const testing::SeenEvent& e : takeSeen()) {
    // Other events also reach the recorder, so the list is cut down to the two kinds whose order
    // matters here. Home is handled by the box and must not appear.
    if (e.event == EV_TEXT_CHANGED || e.event == EV_KEY) heard.push_back(e.event);
  }
  // One change per typed character; Tab goes on to the parent.
  EXPECT_EQ(heard, (std::vector<int>{EV_TEXT_CHANGED, EV_TEXT_CHANGED, EV_KEY}));
}

}  // namespace
}  // namespace zt
