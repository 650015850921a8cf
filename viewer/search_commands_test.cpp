// Find, Find Next and List driven from the keyboard on the test desktop:
// the Search Text dialog and its check boxes, the moves of the view, the
// "Not Found" box and the List dialog.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "shell/settings_table.h"
#include "support/keyed/keyed_strings.h"
#include "testing/desktop/shell_desktop.h"
#include "testing/recording_presenter.h"
#include "testing/temp_dir.h"
#include "viewer/view_window.h"
#include "viewer/window_list.h"

namespace zt::testing {
namespace {

class NoWindowList : public WindowList {
 public:
  void listWindow(const char*) override {}
  int renameListedWindow(const char*, const char*) override { return -1; }
  int findListedWindow(const char*) override { return -1; }
  bool listedWindowAt(int, CharBuf&) override { return false; }
};

// `count` lines "line <k>", with `special` put in place of the lines named.
std::string linesWith(int count, const std::vector<std::pair<int, std::string>>& special) {
  std::string text;
  for (int k = 0; k < count; ++k) {
    std::string line = "line " + std::to_string(k);
    for (const auto& [at, replacement] : special)
      if (at == k) line = replacement;
    text += line + "\n";
  }
  return text;
}

// The lines a Find and the Find Next after it reached, and whether the
// last Find Next said "Not Found".
struct FindWalk {
  std::vector<std::int64_t> hits;
  bool endedNotFound = false;
};

class SearchCommandTest : public ShellDesktopTest {
 protected:
  SearchCommandTest() : settings_(kTerminalSettings) {}
  ~SearchCommandTest() override {
    if (application_.frame()) DestroyWindow(frameWindow());
  }

  // A view on a new file holding `bytes`, case off and plain text.
  ViewWindow* open(const std::string& bytes, const char* name = "a.txt") {
    ViewContext context{&frame(), &windowList_, &environment_, &settings_};
    if (!ViewWindow::openInNewView(context, dir_.write(name, bytes).c_str())) return nullptr;
    desktop_.runUntilIdle();
    HWND focus = GetFocus();
    if (!focus || focus == frameWindow()) return nullptr;
    auto* view = reinterpret_cast<ViewWindow*>(GetWindowLongPtr(focus, 0));
    view->position().caseSensitive = 0;
    view->position().regularExpression = 0;
    return view;
  }
  bool screenShows(const std::string& text) { return desktop_.shows(text); }
  // The text of the dialog on top that holds `text`, its caption's, a
  // control's or a list item's, from its first character; empty when none.
  std::string shownFrom(const std::string& text) {
    HWND dialog = desktop_.topDialog();
    char caption[128] = {};
    GetWindowText(dialog, caption, sizeof caption);
    std::vector<std::string> texts{caption};
    for (const ShownControl& control : desktop_.controls(dialog)) {
      if (control.kind != ControlKind::kList) {
        texts.push_back(control.text);
        continue;
      }
      for (const std::string& item : desktop_.listItems(dialog, control.id)) texts.push_back(item);
    }
    for (const std::string& shown : texts) {
      std::size_t at = shown.find(text);
      if (at != std::string::npos) return shown.substr(at);
    }
    return "";
  }
  // Alt+letter, `text` typed into the Search Text dialog, then Enter.
  void search(char letter, const char* text) {
    desktop_.altLetter(letter);
    desktop_.type(text);
    desktop_.key(VK_RETURN);
  }
  // Looks at the screen when the script reaches this point, then presses
  // `close` (the "Not Found" box's Ok, or a dialog's Cancel).
  bool shownThenClosed(const std::string& text, WPARAM close = VK_RETURN) {
    bool shown = false;
    desktop_.whenReached([&] { shown = screenShows(text); });
    desktop_.key(close);
    desktop_.runUntilIdle();
    return shown;
  }
  std::string searchText(ViewWindow& view) { return view.position().searchText.data(); }
  // Find of `text`, then Find Next until `hits` lines were reached, then
  // once more.
  FindWalk findAll(ViewWindow& view, const char* text, std::size_t hits) {
    FindWalk walk;
    auto reached = [&] { walk.hits.push_back(view.topLine()); };
    search('s', text);
    for (std::size_t k = 0; k < hits; ++k) {
      desktop_.whenReached(reached);
      desktop_.altLetter('n');
    }
    walk.endedNotFound = shownThenClosed("Search text not found.");
    return walk;
  }

  TempDir dir_;
  RecordingPresenter reports_;
  KeyedStrings environment_;
  SettingsTable settings_;
  NoWindowList windowList_;
};

// ---- Find and Find Next ----

TEST_F(SearchCommandTest, FindWithCaseOffReachesTheLineAndLeavesTheTextUpperCased) {
  ViewWindow* view = open(linesWith(30, {{10, "xABCx"}, {20, "..abc.."}}));
  ASSERT_NE(view, nullptr);
  search('s', "abc");
  desktop_.runUntilIdle();
  EXPECT_EQ(view->topLine(), 10);
  EXPECT_EQ(searchText(*view), "ABC");
  EXPECT_FALSE(application_.busy());

  // The dialog comes back with the text as the search left it; Find from
  // here examines line 10 again.
  desktop_.altLetter('s');
  bool shown = false;
  desktop_.whenReached([&] { shown = screenShows("ABC") && screenShows("Search Text"); });
  desktop_.key(VK_RETURN);
  desktop_.runUntilIdle();
  EXPECT_TRUE(shown);
  EXPECT_EQ(view->topLine(), 10);
}

TEST_F(SearchCommandTest, FindNextStartsAfterTheTopLineAndSaysWhenNothingIsLeft) {
  ViewWindow* view = open(linesWith(30, {{10, "xABCx"}, {11, "abc"}, {25, "ABC"}}));
  ASSERT_NE(view, nullptr);
  search('s', "abc");
  desktop_.runUntilIdle();
  ASSERT_EQ(view->topLine(), 10);
  desktop_.altLetter('n');
  desktop_.runUntilIdle();
  EXPECT_EQ(view->topLine(), 11);
  desktop_.altLetter('n');
  desktop_.runUntilIdle();
  EXPECT_EQ(view->topLine(), 25);
  desktop_.altLetter('n');
  EXPECT_TRUE(shownThenClosed("Search text not found."));
  EXPECT_FALSE(screenShows("Not Found"));
  EXPECT_EQ(view->topLine(), 25);
  EXPECT_FALSE(application_.busy());
}

TEST_F(SearchCommandTest, NotFoundLeavesTheTopLineWhereItWas) {
  ViewWindow* view = open(linesWith(40, {{2, "needle"}}));
  ASSERT_NE(view, nullptr);
  for (int k = 0; k < 5; ++k) desktop_.key(VK_DOWN);
  desktop_.runUntilIdle();
  ASSERT_EQ(view->topLine(), 5);
  search('s', "needle");  // only above the top line
  bool titled = false;
  desktop_.whenReached([&] { titled = screenShows("Not Found"); });
  EXPECT_TRUE(shownThenClosed("Search text not found."));
  EXPECT_TRUE(titled);
  EXPECT_EQ(view->topLine(), 5);
}

TEST_F(SearchCommandTest, FindNextWithNoTextYetDoesNothing) {
  ViewWindow* view = open(linesWith(5, {}));
  ASSERT_NE(view, nullptr);
  desktop_.altLetter('n');
  desktop_.runUntilIdle();
  EXPECT_EQ(desktop_.waitingInput(), 0);
  EXPECT_FALSE(screenShows("Not Found"));
  EXPECT_FALSE(screenShows("Search Text"));
  EXPECT_EQ(view->topLine(), 0);
}

TEST_F(SearchCommandTest, CancelledFindSearchesNothing) {
  ViewWindow* view = open(linesWith(10, {{4, "abc"}}));
  ASSERT_NE(view, nullptr);
  desktop_.altLetter('s');
  desktop_.type("abc");
  desktop_.key(VK_ESCAPE);
  desktop_.runUntilIdle();
  EXPECT_EQ(view->topLine(), 0);
  EXPECT_EQ(searchText(*view), "");
  EXPECT_FALSE(screenShows("Not Found"));
}

// ---- The check boxes ----

TEST_F(SearchCommandTest, CheckBoxesChangeTheFlagsAtOnceEvenWhenCancelled) {
  ViewWindow* view = open(linesWith(5, {}));
  ASSERT_NE(view, nullptr);
  ViewPosition& fields = view->position();
  // The field has the focus; the check boxes follow it in Tab order.
  desktop_.altLetter('s');
  desktop_.key(VK_TAB);
  desktop_.key(VK_SPACE);
  desktop_.key(VK_ESCAPE);
  desktop_.runUntilIdle();
  EXPECT_EQ(fields.caseSensitive, 1);
  EXPECT_EQ(fields.regularExpression, 0);

  // The boxes open showing the flags.
  desktop_.altLetter('s');
  bool caseShown = false;
  bool patternShown = false;
  desktop_.whenReached([&] {
    HWND dialog = desktop_.topDialog();
    int caseBox = desktop_.controlId(dialog, "cAse sensitive");
    int patternBox = desktop_.controlId(dialog, "Regular expr.");
    caseShown = caseBox >= 0 && desktop_.checked(dialog, caseBox);
    patternShown = patternBox >= 0 && !desktop_.checked(dialog, patternBox);
  });
  desktop_.key(VK_TAB);
  desktop_.key(VK_SPACE);
  desktop_.key(VK_TAB);
  desktop_.key(VK_SPACE);
  desktop_.key(VK_ESCAPE);
  desktop_.runUntilIdle();
  EXPECT_TRUE(caseShown);
  EXPECT_TRUE(patternShown);
  EXPECT_EQ(fields.caseSensitive, 0);
  EXPECT_EQ(fields.regularExpression, 1);
}

TEST_F(SearchCommandTest, CaseOnFindsOnlyTheExactText) {
  ViewWindow* view = open(linesWith(20, {{3, "xABCx"}, {9, "xabcx"}}));
  ASSERT_NE(view, nullptr);
  view->position().caseSensitive = 1;
  search('s', "abc");
  desktop_.runUntilIdle();
  EXPECT_EQ(view->topLine(), 9);
  EXPECT_EQ(searchText(*view), "abc");
}

TEST_F(SearchCommandTest, PatternFindsTheFirstMatchingLine) {
  ViewWindow* view = open(linesWith(20, {{6, "ERR"}, {12, "ERR42 failed"}}));
  ASSERT_NE(view, nullptr);
  desktop_.altLetter('s');
  desktop_.type("err[0-9]+");
  desktop_.key(VK_TAB);
  desktop_.key(VK_TAB);
  desktop_.key(VK_SPACE);
  desktop_.key(VK_RETURN);
  desktop_.runUntilIdle();
  EXPECT_EQ(view->topLine(), 12);
}

// With case off, an escape that makes a small letter in a pattern finds
// the letter in either case, as the typed letter does.
TEST_F(SearchCommandTest, PatternWithCaseOffFindsALetterAnEscapeMakes) {
  const struct {
    const char* typed;
    const char* left;  // the search text as the search leaves it
  } cases[] = {
      {"\\x6a", "\\X6A"},
      {"\\152", "\\152"},
      {"a [\\x6a-\\x6b]", "A [\\X6A-\\X6B]"},
  };
  int file = 0;
  for (const auto& c : cases) {
    std::string name = "p" + std::to_string(file++) + ".txt";
    ViewWindow* view = open(linesWith(20, {{8, "a J b"}, {13, "a j b"}}), name.c_str());
    ASSERT_NE(view, nullptr) << c.typed;
    view->position().regularExpression = 1;
    search('s', c.typed);
    desktop_.runUntilIdle();
    EXPECT_EQ(view->topLine(), 8) << c.typed;
    EXPECT_EQ(searchText(*view), c.left) << c.typed;
    DestroyWindow(view->window());
    desktop_.runUntilIdle();
  }
}

// ---- What a line is ----

// A line is matched without its line end (LF or CR LF), so $ matches at
// the end of each line and ^$ only on an empty line; the place after a
// final line feed is no line.  A plain text keeps the line end as a line
// feed, so that "\n" in it still finds a text at the end of a line.  A
// lone CR is a character of its line; in a wrapped view a piece without a
// line end is searched joined to the next one.
TEST_F(SearchCommandTest, DollarMatchesAtEveryLineEndAndCaretDollarOnlyOnEmptyLines) {
  constexpr bool kOn = true;
  constexpr bool kOff = false;
  constexpr bool kPattern = true;
  constexpr bool kPlain = false;
  const std::string crlf =
      "Copyright the authors\r\nThis program is free\r\n\r\nand other rights.\r\n"
      "Free\r\nlast line free";
  const std::string lf = "free\n\nlone\rCR here\nx\r\r\nends in CR\r";
  const std::string ended = "one\ntwo\n";
  const struct {
    const std::string* file;
    const char* typed;
    bool caseOn;
    bool pattern;
    std::vector<std::int64_t> hits;
  } cases[] = {
      {&crlf, "free$", kOn, kPattern, {1, 5}},   {&crlf, "free$", kOff, kPattern, {1, 4, 5}},
      {&crlf, "rights\\.$", kOn, kPattern, {3}}, {&crlf, "^$", kOn, kPattern, {2}},
      {&crlf, "^free$", kOff, kPattern, {4}},    {&crlf, "free\\n", kOn, kPlain, {1}},
      {&crlf, "free\\n", kOff, kPlain, {1, 4}},  {&crlf, "free", kOff, kPlain, {1, 4, 5}},
      {&crlf, " ", kOn, kPlain, {0, 1, 3, 5}},   {&lf, "free$", kOn, kPattern, {0}},
      {&lf, "^$", kOn, kPattern, {1}},           {&lf, "here$", kOn, kPattern, {2}},
      {&lf, "lone\\rcr", kOff, kPattern, {2}},   {&lf, "\\r$", kOn, kPattern, {3, 4}},
      {&lf, "cr$", kOff, kPattern, {}},          {&lf, "x\\r\\n", kOn, kPlain, {3}},
      {&ended, "^$", kOn, kPattern, {}},         {&ended, "two$", kOff, kPattern, {1}},
      {&ended, "\\n", kOn, kPlain, {0, 1}},
  };
  int file = 0;
  for (const auto& c : cases) {
    std::string trace = std::string(c.typed) + " case " + (c.caseOn ? "on" : "off") +
                        (c.pattern ? " pattern" : " plain") + " in file " +
                        std::to_string(c.file == &crlf ? 0
                                       : c.file == &lf ? 1
                                                       : 2);
    ViewWindow* view = open(*c.file, ("e" + std::to_string(file++) + ".txt").c_str());
    ASSERT_NE(view, nullptr) << trace;
    view->position().caseSensitive = c.caseOn ? 1 : 0;
    view->position().regularExpression = c.pattern ? 1 : 0;
    FindWalk walk = findAll(*view, c.typed, c.hits.size());
    EXPECT_EQ(walk.hits, c.hits) << trace;
    EXPECT_TRUE(walk.endedNotFound) << trace;
    DestroyWindow(view->window());
    desktop_.runUntilIdle();
  }
}

TEST_F(SearchCommandTest, WrappedPiecesAreSearchedJoinedToTheNextWithoutTheLineEnd) {
  ViewWindow* probe = open("x\n", "probe.txt");
  ASSERT_NE(probe, nullptr);
  const auto width = static_cast<std::size_t>(probe->visibleColumns());
  DestroyWindow(probe->window());
  desktop_.runUntilIdle();
  // Pieces: 0 and 1 the first line, 2 the w's and their CR, 3 the LF
  // after it, 4 the last line.
  const std::string text =
      std::string(width + 5, 'a') + " free\r\n" + std::string(width - 1, 'w') + "\r\nend\n";
  const struct {
    const char* typed;
    bool pattern;
    std::vector<std::int64_t> hits;
  } cases[] = {
      {"free$", true, {0, 1}},       {"w$", true, {2}}, {"w\\r", false, {}}, {"w\\n", false, {2}},
      {"aa free\\n", false, {0, 1}},
  };
  int file = 0;
  for (const auto& c : cases) {
    ViewWindow* view = open(text, ("w" + std::to_string(file++) + ".txt").c_str());
    ASSERT_NE(view, nullptr) << c.typed;
    desktop_.altLetter('r');
    desktop_.runUntilIdle();
    view->position().caseSensitive = 1;
    view->position().regularExpression = c.pattern ? 1 : 0;
    FindWalk walk = findAll(*view, c.typed, c.hits.size());
    EXPECT_EQ(walk.hits, c.hits) << c.typed;
    EXPECT_TRUE(walk.endedNotFound) << c.typed;
    DestroyWindow(view->window());
    desktop_.runUntilIdle();
  }
}

// A lone CR is a character of its line: the text on both sides of it is
// found, the CR itself too, and List shows the line whole.
TEST_F(SearchCommandTest, ALoneCarriageReturnIsPartOfItsLine) {
  const char* const texts[] = {"lone", "cr here", "here", "\\r", "e\\rcr", "here\\rand"};
  int file = 0;
  for (const char* text : texts) {
    std::string name = "cr" + std::to_string(file++) + ".txt";
    ViewWindow* view = open(linesWith(8, {{3, "line3 lone\rCR here\rand\r"}}), name.c_str());
    ASSERT_NE(view, nullptr) << text;
    search('s', text);
    desktop_.runUntilIdle();
    EXPECT_EQ(view->topLine(), 3) << text;
    DestroyWindow(view->window());
    desktop_.runUntilIdle();
  }
  ViewWindow* view = open(linesWith(8, {{3, "line3 lone\rCR here\rand\r"}}));
  ASSERT_NE(view, nullptr);
  search('l', "here");
  std::string entry;
  desktop_.whenReached([&] { entry = shownFrom("000003"); });
  desktop_.key(VK_ESCAPE);
  desktop_.runUntilIdle();
  EXPECT_EQ(entry, "000003: line3 lone\rCR here\rand");
}

// ---- The hit marked ----

// The views in the terminal program's white on black, which its start-up
// puts into effect, so that no cell is drawn in the selection's colours
// but a marked one.
class HitMarkTest : public SearchCommandTest {
 protected:
  HitMarkTest() { application_.setClientColours(RGB(255, 255, 255), RGB(0, 0, 0)); }
};

// The marks of the view's first rows, as highlightedCells gives them.
std::vector<std::string> markedRows(TestDesktop& desktop, ViewWindow& view, int rows) {
  std::vector<std::string> marks;
  for (int r = 0; r < rows; ++r) marks.push_back(desktop.highlightedCells(view.window(), r));
  return marks;
}

// "^" in the runs of columns [from, from + count) of a row, blanks
// between them.
std::string marksAt(std::initializer_list<std::pair<std::int64_t, std::int64_t>> runs) {
  std::string marks;
  for (const auto& [from, count] : runs) {
    marks.resize(static_cast<std::size_t>(from), ' ');
    marks.append(static_cast<std::size_t>(count), '^');
  }
  return marks;
}

// Each case: a file, the command and what it is given, and the marks of
// the view's first three rows afterwards, with its left column.  A dump
// row shows its line from the view's second column: "00000010 ", three
// cells a byte in hex from column 10, then the bytes as characters from
// column 59.
TEST_F(HitMarkTest, TheHitIsMarkedOnItsRowInTheSelectionColours) {
  ViewWindow* probe = open("x\n", "probe.txt");
  ASSERT_NE(probe, nullptr);
  const std::int64_t width = probe->visibleColumns();
  DestroyWindow(probe->window());
  desktop_.runUntilIdle();
  ASSERT_GT(width, 75);
  const std::string farLine = std::string(static_cast<std::size_t>(width + 20), 'x') + " far";
  const std::int64_t farColumn = width + 21;
  const std::int64_t farLeft = farColumn / 8 * 8;
  std::string farWide;
  for (std::int64_t k = 0; k < width / 2 + 10; ++k) farWide += "\u4E2D";
  farWide += " far";
  const std::int64_t farWideColumn = 2 * (width / 2 + 10) + 1;
  const std::int64_t farWideLeft = farWideColumn / 8 * 8;
  const std::string binary = std::string("\x01.............AB", 16) + "CD............\n";
  enum class Command { kFind, kFindNext, kList };
  const struct {
    const char* name;
    std::string bytes;
    Command command;
    const char* typed;
    bool pattern;
    bool caseOn;
    bool wrap;
    std::vector<std::string> marks;
    std::int64_t leftColumn;
  } cases[] = {
      {"plain",
       linesWith(9, {{4, "some foo text"}}),
       Command::kFind,
       "foo",
       false,
       true,
       false,
       {"     ^^^", "", ""},
       0},
      {"pattern in the middle of the line",
       linesWith(9, {{2, "the food is good"}}),
       Command::kFind,
       "g[aeiou]+d",
       true,
       true,
       false,
       {"            ^^^^", "", ""},
       0},
      {"case off",
       linesWith(9, {{6, "a NeEdLe b"}}),
       Command::kFind,
       "needle",
       false,
       false,
       false,
       {"  ^^^^^^", "", ""},
       0},
      {"after a tab",
       linesWith(9, {{1, "\tx hit"}}),
       Command::kFind,
       "hit",
       false,
       true,
       false,
       {"          ^^^", "", ""},
       0},
      {"a tab inside the hit marks all its cells",
       linesWith(9, {{1, "ab\tc"}}),
       Command::kFind,
       "b\\tc",
       false,
       true,
       false,
       {" ^^^^^^^^", "", ""},
       0},
      {"past the right edge",
       linesWith(9, {{3, farLine}}),
       Command::kFind,
       "far",
       false,
       true,
       false,
       {marksAt({{farColumn - farLeft, 3}}), "", ""},
       farLeft},
      {"longer than the row shows",
       linesWith(9, {{3, "ab " + std::string(static_cast<std::size_t>(width), 'y')}}),
       Command::kFind,
       "y+",
       true,
       true,
       false,
       {marksAt({{3, width - 3}}), "", ""},
       0},
      {"across a wrapped piece's end",
       linesWith(9, {{2, std::string(static_cast<std::size_t>(width - 2), 'a') + "needle"}}),
       Command::kFind,
       "needle",
       false,
       true,
       true,
       {marksAt({{width - 2, 2}}), "^^^^", ""},
       0},
      {"find next",
       linesWith(9, {{2, "hit one"}, {5, "one more hit"}}),
       Command::kFindNext,
       "hit",
       false,
       true,
       false,
       {"         ^^^", "", ""},
       0},
      {"a choice in the list",
       linesWith(9, {{2, "hit one"}, {5, "one more hit"}}),
       Command::kList,
       "hit",
       false,
       true,
       false,
       {"         ^^^", "", ""},
       0},
      {"UTF-8: after wide characters, in cells",
       linesWith(9, {{4, "\u4E2D\u6587 foo"}}),
       Command::kFind,
       "foo",
       false,
       true,
       false,
       {"     ^^^", "", ""},
       0},
      {"UTF-8: a wide character's two cells, typed as its bytes",
       linesWith(9, {{4, "a\u4E2D\u6587b"}}),
       Command::kFind,
       "\u6587",
       false,
       true,
       false,
       {"   ^^", "", ""},
       0},
      {"UTF-8: a typed \u00E9 (code page 437's 0x82) finds its UTF-8 bytes",
       linesWith(9, {{4, "un caf\u00E9 noir"}}),
       Command::kFind,
       "caf\x82",
       false,
       true,
       false,
       {"   ^^^^", "", ""},
       0},
      {"UTF-8: case off folds the ASCII letters alone",
       linesWith(9, {{3, "xCAF\u00C9"}, {5, "CAF\u00E9"}}),
       Command::kFind,
       "caf\x82",
       false,
       false,
       false,
       {"^^^^", "", ""},
       0},
      {"UTF-8: a combining mark is in its character's cell",
       linesWith(9, {{4, "e\u0301 hit"}}),
       Command::kFind,
       "hit",
       false,
       true,
       false,
       {"  ^^^", "", ""},
       0},
      {"UTF-8: past the right edge, counted in cells",
       linesWith(9, {{3, farWide}}),
       Command::kFind,
       "far",
       false,
       true,
       false,
       {marksAt({{farWideColumn - farWideLeft, 3}}), "", ""},
       farWideLeft},
      {"dump, both columns, across two dump lines",
       binary,
       Command::kFind,
       "abcd",
       false,
       false,
       false,
       {marksAt({{52, 5}, {73, 2}}), marksAt({{10, 5}, {59, 2}}), ""},
       0},
  };
  int file = 0;
  for (const auto& c : cases) {
    ViewWindow* view = open(c.bytes, ("m" + std::to_string(file++) + ".txt").c_str());
    ASSERT_NE(view, nullptr) << c.name;
    if (c.wrap) {
      desktop_.altLetter('r');
      desktop_.runUntilIdle();
    }
    view->position().caseSensitive = c.caseOn ? 1 : 0;
    view->position().regularExpression = c.pattern ? 1 : 0;
    if (c.command == Command::kList) {
      search('l', c.typed);
      desktop_.waitForScreen();
      desktop_.key(VK_DOWN);
      desktop_.altLetter('o');
    } else {
      search('s', c.typed);
      desktop_.runUntilIdle();
      if (c.command == Command::kFindNext) desktop_.altLetter('n');
    }
    desktop_.runUntilIdle();
    EXPECT_EQ(markedRows(desktop_, *view, 3), c.marks) << c.name;
    EXPECT_EQ(view->leftColumn(), c.leftColumn) << c.name;
    DestroyWindow(view->window());
    desktop_.runUntilIdle();
  }
}

// Find marks the hit on the top row; a scroll or a command that leaves
// the hit in sight shows it unmarked.
TEST_F(HitMarkTest, TheMarkGoesWithTheNextScrollOrCommand) {
  const struct {
    const char* name;
    std::function<void(TestDesktop&)> act;
    int row;  // where the hit's line is then
  } cases[] = {
      {"a line up", [](TestDesktop& d) { d.key(VK_UP); }, 1},
      {"a column right", [](TestDesktop& d) { d.key(VK_RIGHT); }, 0},
      {"the guides toggle", [](TestDesktop& d) { d.altLetter('g'); }, 3},
  };
  int file = 0;
  for (const auto& c : cases) {
    ViewWindow* view =
        open(linesWith(30, {{6, "a hit here"}}), ("g" + std::to_string(file++) + ".txt").c_str());
    ASSERT_NE(view, nullptr) << c.name;
    search('s', "hit");
    desktop_.runUntilIdle();
    ASSERT_EQ(desktop_.highlightedCells(view->window(), 0), "  ^^^") << c.name;
    c.act(desktop_);
    desktop_.runUntilIdle();
    EXPECT_NE(desktop_.clientRow(view->window(), c.row).find("hit here"), std::string::npos)
        << c.name;
    EXPECT_EQ(markedRows(desktop_, *view, 6), std::vector<std::string>(6)) << c.name;
    DestroyWindow(view->window());
    desktop_.runUntilIdle();
  }
}

// ---- Bad search texts ----

TEST_F(SearchCommandTest, BadSearchTextsFindNothingAndKeepThePlace) {
  const struct {
    const char* name;
    const char* typed;
    bool pattern;
    const char* lastReport;
  } cases[] = {
      {"empty", "", false, nullptr},
      {"hex escape too long", "\\x414", false, "Hex constant is too long."},
      {"pattern that does not compile", "ab[", true, "Bad regular expression."},
  };
  for (const auto& c : cases) {
    ViewWindow* view = open(linesWith(10, {{1, "ab["}, {2, "A4"}, {3, "AB"}}), c.name);
    ASSERT_NE(view, nullptr) << c.name;
    view->position().regularExpression = c.pattern ? 1 : 0;
    desktop_.key(VK_DOWN);
    reports_.clear();
    search('s', c.typed);
    EXPECT_TRUE(shownThenClosed("Search text not found.")) << c.name;
    std::vector<std::string> texts = reports_.texts();
    if (c.lastReport) {
      ASSERT_FALSE(texts.empty()) << c.name;
      EXPECT_EQ(texts.back(), c.lastReport) << c.name;
    } else {
      EXPECT_TRUE(texts.empty()) << c.name;
    }
    EXPECT_EQ(view->topLine(), 1) << c.name;
    EXPECT_FALSE(application_.busy()) << c.name;
    DestroyWindow(view->window());
    desktop_.runUntilIdle();
  }
}

// ---- List ----

TEST_F(SearchCommandTest, ListShowsEachHitLineOnceInFileOrder) {
  ViewWindow* view = open(linesWith(12, {{3, "a.a"}, {7, "xa\tz"}}));
  ASSERT_NE(view, nullptr);
  search('l', "a");
  std::string title, first, second;
  desktop_.whenReached([&] {
    title = shownFrom("2 occurences");
    first = shownFrom("000003");
    second = shownFrom("000007");
  });
  desktop_.key(VK_ESCAPE);
  desktop_.runUntilIdle();
  EXPECT_EQ(title.substr(0, 19), "2 occurences of \"A\"");
  // The entries show the lines as the file holds them, tabs as blanks.
  EXPECT_EQ(first.substr(0, 11), "000003: a.a");
  EXPECT_EQ(second.substr(0, 12), "000007: xa z");
  EXPECT_FALSE(application_.busy());
  EXPECT_EQ(view->topLine(), 0);
}

TEST_F(SearchCommandTest, ListOkJumpsToTheChosenLineAndCancelRestoresTheTop) {
  ViewWindow* view = open(linesWith(40, {{3, "hit"}, {7, "hit"}, {30, "hit"}}));
  ASSERT_NE(view, nullptr);
  for (int k = 0; k < 5; ++k) desktop_.key(VK_DOWN);
  desktop_.runUntilIdle();

  // The list opens on its first entry; Cancel puts the view back where it
  // stood.
  search('l', "hit");
  desktop_.waitForScreen();
  desktop_.key(VK_DOWN);
  EXPECT_TRUE(shownThenClosed("3 occurences", VK_ESCAPE));
  EXPECT_FALSE(screenShows("3 occurences"));
  EXPECT_EQ(view->topLine(), 5);

  // The second entry, chosen with Ok.
  search('l', "hit");
  desktop_.waitForScreen();
  desktop_.key(VK_DOWN);
  desktop_.altLetter('o');
  desktop_.runUntilIdle();
  EXPECT_FALSE(screenShows("3 occurences"));
  EXPECT_EQ(view->topLine(), 7);

  // The third, chosen in the list itself as a double click does.
  search('l', "hit");
  desktop_.waitForScreen();
  desktop_.key(VK_END);
  desktop_.key(VK_RETURN);
  desktop_.runUntilIdle();
  EXPECT_FALSE(screenShows("3 occurences"));
  EXPECT_EQ(view->topLine(), 30);
}

TEST_F(SearchCommandTest, OkOnAnEmptyListLeavesTheDialogOpen) {
  ViewWindow* view = open(linesWith(10, {}));
  ASSERT_NE(view, nullptr);
  desktop_.key(VK_DOWN);
  search('l', "zzz");
  desktop_.waitForScreen();
  desktop_.altLetter('o');
  EXPECT_TRUE(shownThenClosed("0 occurences of \"ZZZ\"", VK_ESCAPE));
  EXPECT_EQ(view->topLine(), 1);
}

TEST_F(SearchCommandTest, AListThatStopsShortSaysHowManyItShows) {
  // 10000 hits whose entries, "000123: a" each with its line feed, are
  // more than the list box holds.
  std::string text;
  for (int k = 0; k < 10000; ++k) text += "a\n";
  ViewWindow* view = open(text);
  ASSERT_NE(view, nullptr);
  search('l', "a");
  std::string title;
  desktop_.whenReached([&] { title = shownFrom("First "); });
  // The last entry shown, chosen.
  desktop_.key(VK_END);
  desktop_.key(VK_RETURN);
  desktop_.runUntilIdle();
  int shown = std::atoi(title.c_str() + 6);
  EXPECT_GT(shown, 6000);
  EXPECT_LT(shown, 10000);
  std::string expected = "First " + std::to_string(shown) + " occurences of \"A\" (list full)";
  EXPECT_EQ(title.substr(0, expected.size()), expected);
  EXPECT_EQ(view->topLine(), shown - 1);
  EXPECT_FALSE(application_.busy());
}

TEST_F(SearchCommandTest, AnEmptyFileFindsQuietlyAndListsNothing) {
  ViewWindow* view = open("");
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->fileError());
  bool box = true;
  search('s', "x");
  desktop_.whenReached([&] { box = screenShows("Not Found"); });
  desktop_.runUntilIdle();
  EXPECT_FALSE(box);
  desktop_.altLetter('n');
  desktop_.runUntilIdle();
  EXPECT_FALSE(screenShows("Not Found"));
  search('l', "x");
  // Nothing was searched, so the text was not upper-cased either.
  EXPECT_TRUE(shownThenClosed("0 occurences of \"x\"", VK_ESCAPE));
  EXPECT_EQ(view->topLine(), 0);
}

// ---- Dump mode ----

std::string binaryWithTextAt(std::size_t offset, const std::string& text) {
  std::string bytes(2048, '.');
  bytes[0] = '\x01';
  bytes.replace(offset, text.size(), text);
  return bytes;
}

TEST_F(SearchCommandTest, DumpFindPutsTheDumpLineOfTheHitOnTop) {
  ViewWindow* view = open(binaryWithTextAt(1000, "needle\n"), "b.bin");
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->dumpMode());
  search('s', "NEEDLE");
  desktop_.runUntilIdle();
  EXPECT_EQ(view->topLine(), 62);  // 1000 / 16
}

TEST_F(SearchCommandTest, DumpListEntriesGiveTheOffsetAndChooseTheDumpLine) {
  ViewWindow* view = open(binaryWithTextAt(1000, "needle\n"), "b.bin");
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->dumpMode());
  search('l', "needle");
  std::string entry;
  desktop_.whenReached([&] { entry = shownFrom("0003E0"); });
  desktop_.key(VK_DOWN);
  desktop_.altLetter('o');
  desktop_.runUntilIdle();
  // Bytes 992 to 1007, the line feed escaped; nothing after them.
  EXPECT_EQ(entry, "0003E0: ........needle\\x0A.");
  EXPECT_EQ(view->topLine(), 62);
}

}  // namespace
}  // namespace zt::testing
