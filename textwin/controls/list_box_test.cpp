#include "textwin/controls/list_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "textwin/controls/control_test_fixture.h"
#include "textwin/windows/window_lists.h"

namespace zt {
namespace {

using testing::ControlTest;
using testing::SeenEvent;

class ListBoxTest : public ControlTest {
 protected:
  // A titled parent and in it a bordered list of `height` rows at (11, 3):
  // items on rows 4 to height + 1.
  TextWindow* list(const std::vector<const char*>& items, int height = 6) {
    parent_ = recorded(CLASS_BASE, "Parent", 10, 2, 20, 40, nullptr, TS_BORDER | TS_VISIBLE);
    TextWindow* w = CreateTextWindow(CLASS_LIST, nullptr, 11, 3, height, 12, nullptr, parent_,
                                     nullptr, TS_BORDER | TS_VSCROLL | TS_VISIBLE, nullptr);
    for (const char* item : items) SendEvent(w, EV_ADD_TEXT, reinterpret_cast<EventArg>(item));
    SendEvent(w, EV_ACTIVATE, 1);
    takeSeen();
    return w;
  }

  // What the parent heard: (event, a) pairs.
  std::vector<std::pair<int, EventArg>> heard() {
    std::vector<std::pair<int, EventArg>> out;
    for (const SeenEvent& e : takeSeen()) {
      // The parent's frame drawing is filtered out, because the expected lists hold notifications
      // and not repaints.
      if (e.window == "Parent" && e.event != EV_DRAW_FRAME) out.push_back({e.event, e.a});
    }
    return out;
  }

  // Each call of list() replaces this without closing the earlier parent; closing it is left to
  // the test.
  TextWindow* parent_ = nullptr;
};

using Heard = std::vector<std::pair<int, EventArg>>;

// Ten items against the four client rows of the default height make 10 - 4 = 6 the last scroll
// position.
const std::vector<const char*> kTen = {"zero", "one", "two",   "three", "four",
                                       "five", "six", "seven", "eight", "nine"};

TEST_F(ListBoxTest, FirstItemIsSelectedQuietly) {
  // The windows are built by hand here because list() would discard the events sent while items
  // are added, and those are what this test is about.
  parent_ = recorded(CLASS_BASE, "Parent", 10, 2, 20, 40, nullptr, TS_VISIBLE);
  TextWindow* w = CreateTextWindow(CLASS_LIST, nullptr, 11, 3, 6, 12, nullptr, parent_, nullptr,
                                   TS_BORDER | TS_VISIBLE, nullptr);
  EXPECT_EQ(SendEvent(w, EV_GET_SELECTION), -1);
  takeSeen();
  SendEvent(w, EV_ADD_TEXT, reinterpret_cast<EventArg>("first"));
  SendEvent(w, EV_ADD_TEXT, reinterpret_cast<EventArg>("second"));
  EXPECT_EQ(SendEvent(w, EV_GET_SELECTION), 0);
  EXPECT_EQ(heard(), Heard{});
  SendEvent(w, EV_DRAW);
  // Columns 12 to 21 are the ten client cells, so "first" is followed by five blanks that carry
  // the highlight too.
  EXPECT_EQ(dump(12, 4, 21, 5, true), "{70}first     \n{07}second    \n");
  SendEvent(w, EV_CLEAR_TEXT);
  EXPECT_EQ(SendEvent(w, EV_GET_SELECTION), -1);
}

TEST_F(ListBoxTest, KeysMoveTheSelectionAndTellTheParent) {
  struct KeyCase {
    const char* name;
    std::vector<std::uint16_t> keys;
    int selection;
    int firstLine;
  };
  // Four rows show: items 0 to 3.
  const KeyCase cases[] = {
      {"down", {kKeyDown}, 1, 0},
      {"down at the bottom row scrolls", {kKeyDown, kKeyDown, kKeyDown, kKeyDown}, 4, 1},
      {"up at the top does nothing", {kKeyUp}, 0, 0},
      {"up at the top row scrolls back",
       {kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyUp, kKeyUp, kKeyUp, kKeyUp},
       0,
       0},
      {"page down takes the bottom row", {kKeyPgDn}, 7, 4},
      {"end", {kKeyEnd}, 9, 6},
      {"end then home", {kKeyEnd, kKeyHome}, 0, 0},
      {"down on the last item does nothing", {kKeyEnd, kKeyDown}, 9, 6},
  };
  for (const KeyCase& c : cases) {
    TextWindow* w = list(kTen);
    for (std::uint16_t key : c.keys) {
      input_.pushKey(key);
      pump();
    }
    EXPECT_EQ(w->selection, c.selection) << c.name;
    EXPECT_EQ(w->firstLine, c.firstLine) << c.name;
    Heard h = heard();
    // A single key that leaves the selection at 0 has nothing to report. In the other cases the
    // last event must name the final selection; for Down on the last item that is still the event
    // of the End before it.
    if (c.selection != 0 || c.keys.size() > 1) {
      ASSERT_FALSE(h.empty()) << c.name;
      EXPECT_EQ(h.back(), std::make_pair(static_cast<int>(EV_SELECT_ITEM),
                                         static_cast<EventArg>(c.selection)))
          << c.name;
    }
    // The selected line is the one highlighted.
    int row = 4 + c.selection - c.firstLine;
    EXPECT_EQ(dump(12, row, 12, row, true).substr(0, 4), "{70}") << c.name;
    // The next case builds a new parent and list at the same place, so this one has to go first.
    SendEvent(parent_, EV_CLOSE);
  }
}

TEST_F(ListBoxTest, EnterChoosesTheSelection) {
  TextWindow* w = list(kTen);
  keys({kKeyDown, kKeyEnter});
  Heard h = heard();
  // Stops the test before h.end() - 3 can point in front of the first element.
  ASSERT_GE(h.size(), 3u);
  EXPECT_EQ(Heard(h.end() - 3, h.end()),
            (Heard{{EV_SELECT_ITEM, 1}, {EV_SELECTION_CHANGED, 1}, {EV_ITEM_CHOSEN, 1}}));

  // An empty list has nothing to select or choose.
  SendEvent(w, EV_CLEAR_TEXT);
  keys({kKeyEnter, kKeyHome, kKeyEnd, kKeyPgUp, kKeyPgDn, kKeyDown, kKeyUp});
  EXPECT_EQ(heard(), Heard{});
  EXPECT_EQ(w->selection, -1);
}

TEST_F(ListBoxTest, AddModeShowsInTheParentsTitle) {
  TextWindow* w = list(kTen);
  keys({kKeyShiftF8});
  EXPECT_STREQ(parent_->title, "Parent");  // not before the next frame drawing
  SendEvent(w, EV_DRAW_FRAME);
  EXPECT_STREQ(parent_->title, "Parent (Add)");
  // Looks at the screen as well as at the stored title: row 2 is the parent's top border and
  // columns 10 to 49 are its full width of 40.
  EXPECT_EQ(dump(10, 2, 49, 2).find("Parent (Add)") != std::string::npos, true);
  keys({kKeyShiftF8});
  SendEvent(w, EV_DRAW_FRAME);
  EXPECT_STREQ(parent_->title, "Parent");
}

TEST_F(ListBoxTest, SeparatorsAreSkippedWhenTheListFits) {
  const std::string separator(1, static_cast<char>(kSeparatorChar));
  std::vector<const char*> items = {"open", separator.c_str(), "close"};
  // Three items fit the four rows, so Down goes from 0 straight to 2, past the separator at 1.
  TextWindow* w = list(items);
  keys({kKeyDown});
  EXPECT_EQ(w->selection, 2);
  keys({kKeyUp});
  EXPECT_EQ(w->selection, 0);

  // A list longer than the window steps onto separators.
  std::vector<const char*> longer = {"a", separator.c_str(), "b", "c", "d", "e", "f"};
  SendEvent(parent_, EV_CLOSE);
  // Seven items do not fit four rows, so the same key now stops on the separator at 1.
  w = list(longer);
  keys({kKeyDown});
  EXPECT_EQ(w->selection, 1);
}

TEST_F(ListBoxTest, ClicksSelectAndDoubleClicksChoose) {
  TextWindow* w = list(kTen);
  // Item 0 stands on row 4, so row 6 is item 6 - 4 = 2.
  SendEvent(w, EV_LBUTTON_DOWN, 13, 6);
  EXPECT_EQ(w->selection, 2);
  EXPECT_EQ(heard(), (Heard{{EV_SELECT_ITEM, 2}, {EV_SELECTION_CHANGED, 2}}));
  SendEvent(w, EV_LBUTTON_DOWN, 13, 6);  // held on the same row
  EXPECT_EQ(heard(), Heard{});
  SendEvent(w, EV_LBUTTON_UP, 13, 6);
  SendEvent(w, EV_LBUTTON_DOWN, 13, 5);
  SendEvent(w, EV_LBUTTON_UP, 13, 5);
  SendEvent(w, EV_LBUTTON_DBLCLK, 13, 5);
  EXPECT_EQ(w->selection, 1);
  Heard h = heard();
  ASSERT_FALSE(h.empty());
  EXPECT_EQ(h.back(), std::make_pair(static_cast<int>(EV_ITEM_CHOSEN), EventArg{1}));
  SendEvent(w, EV_LBUTTON_UP, 13, 5);

  // Below the last item: the last item.
  SendEvent(parent_, EV_CLOSE);
  w = list({"a", "b"});
  // Row 7 would be item 7 - 4 = 3, but the list ends at item 1.
  SendEvent(w, EV_LBUTTON_DOWN, 13, 7);
  EXPECT_EQ(w->selection, 1);
  SendEvent(w, EV_LBUTTON_UP, 13, 7);

  // A click on the scroll bar is the text box's.
  SendEvent(parent_, EV_CLOSE);
  w = list(kTen);
  // Column 22 is the right border, 11 + 12 - 1. The view moves by one line while the selection
  // stays on item 0, which is then above the view.
  SendEvent(w, EV_LBUTTON_DOWN, 22, 7);  // the down arrow
  EXPECT_EQ(w->firstLine, 1);
  EXPECT_EQ(w->selection, 0);
}

TEST_F(ListBoxTest, ADoubleClickHeldDownChoosesOnce) {
  TextWindow* w = list(kTen);
  auto chosen = [&] {
    int n = 0;
    // The comparison adds 1 for a match. heard() empties the record, so each call of chosen()
    // counts just the events since the previous one.
    for (const auto& [event, a] : heard()) n += event == EV_ITEM_CHOSEN;
    return n;
  };
  // The second round shows that the release makes the list box ready to report a choice again.
  for (int round = 0; round < 2; ++round) {
    SendEvent(w, EV_LBUTTON_DOWN, 13, 5);
    SendEvent(w, EV_LBUTTON_UP, 13, 5);
    // Every poll while the second press is held reports it again.
    for (int poll = 0; poll < 3; ++poll) SendEvent(w, EV_LBUTTON_DBLCLK, 13, 5);
    SendEvent(w, EV_LBUTTON_UP, 13, 5);
    EXPECT_EQ(chosen(), 1) << "round " << round;
  }
}

TEST_F(ListBoxTest, AReleaseElsewhereDoesNotSwallowTheNextClick) {
  TextWindow* w = list(kTen);
  SendEvent(w, EV_LBUTTON_DOWN, 13, 6);
  // The list box does not get this release, so it cannot rely on one to forget the row it was
  // pressed on.
  SendEvent(parent_, EV_LBUTTON_UP, 30, 6);  // dragged off and let go over the parent
  keys({kKeyDown});
  ASSERT_EQ(w->selection, 3);
  // This is the same row as the earlier press, yet it must select again because the key has moved
  // the selection to 3 meanwhile.
  SendEvent(w, EV_LBUTTON_DOWN, 13, 6);
  EXPECT_EQ(w->selection, 2);
}

TEST_F(ListBoxTest, LettersFindTheNextItem) {
  struct SearchCase {
    const char* typed;
    int selection;
    int firstLine;
  };
  const std::vector<const char*> items = {"[..]",   "[docs]", "alpha", "beta",  "Delta",
                                          "[data]", "gamma",  "dune",  "omega", "[src]"};
  const SearchCase cases[] = {
      {"d", 1, 0},   // after the bracket
      {"dd", 4, 1},  // either case; scrolled to the bottom row
      {"ddd", 5, 2},   {"dddd", 7, 4},
      {"ddddd", 1, 1},  // round to the start: the view scrolls back up
      {"x", 0, 0},      // no match: nothing changes
      {"s", 9, 6},
  };
  for (const SearchCase& c : cases) {
    TextWindow* w = list(items);
    type(c.typed);
    EXPECT_EQ(w->selection, c.selection) << c.typed;
    EXPECT_EQ(w->firstLine, c.firstLine) << c.typed;
    SendEvent(parent_, EV_CLOSE);
  }
}

TEST_F(ListBoxTest, ItemTextIsCopiedIntoAGrowingBuffer) {
  TextWindow* w = list({"short", "a much longer item text"});
  CharBuf buffer(2);
  // The buffer must hold a terminated string before it is handed over; the 23 characters of item 1
  // then force it to grow.
  buffer.data()[0] = '\0';
  SendEvent(w, EV_GET_ITEM_TEXT, reinterpret_cast<EventArg>(&buffer), 1);
  EXPECT_STREQ(buffer.data(), "a much longer item text");
  SendEvent(w, EV_GET_ITEM_TEXT, reinterpret_cast<EventArg>(&buffer), -1);
  EXPECT_STREQ(buffer.data(), "a much longer item text");  // -1 copies nothing
}

}  // namespace
}  // namespace zt
