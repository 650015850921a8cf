// The terminal program on the terminal's screen: the menus that scroll,
// the window manager's clicks and keys, the frames, scroll bars and
// colours of the views, and what a resize of the terminal leaves.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "shell/program/program_test_fixture.h"
#include "testing/desktop/text_mode_test_desktop.h"

namespace zt::testing {
namespace {

constexpr int kRows = 25;

class ProgramScreenTest : public ProgramTest {
 protected:
  bool screenShows(const std::string& text) const {
    for (int row = 0; row < kRows; ++row) {
      if (screen_.rowText(row).find(text) != std::string::npos) return true;
    }
    return false;
  }

  TextModeDesktop& screen_ = textModeDesktop(desktop_);
};

// Sixty files on a screen of 25 rows: every one is listed, the last is
// seen once the list has scrolled to it, and choosing it opens it.
TEST_F(ProgramScreenTest, AWindowListLongerThanTheScreenShowsEveryFile) {
  std::vector<std::string> names;
  for (int i = 1; i <= 60; ++i) {
    names.push_back("file" + std::to_string(i) + ".txt");
    write(names.back(), "text of " + names.back() + "\n");
  }
  start(names);
  EXPECT_EQ(windowMenu().count(), 61);
  screen_.altLetter('w');
  screen_.whenReached([&] { EXPECT_FALSE(screenShows(inWork("file60.txt"))); });
  for (int i = 0; i < 61; ++i) screen_.key(kKeyDown);
  screen_.whenReached([&] { EXPECT_TRUE(screenShows(inWork("file60.txt"))); });
  screen_.key(kKeyEnter);
  screen_.runUntilIdle();
  EXPECT_TRUE(screenShows("text of file60.txt"));
  exitConfirmed();
}

// Ways of leaving the view for a moment by the window manager's clicks
// and keys; each ends with the focus given
// back to the view, whose arrow keys scroll it again.
struct FocusTripCase {
  const char* name;
  std::function<void(TextModeDesktop&)> script;
};

void PrintTo(const FocusTripCase& c, std::ostream* out) { *out << c.name; }

class FocusTripTest : public ProgramScreenTest,
                      public ::testing::WithParamInterface<FocusTripCase> {};

TEST_P(FocusTripTest, TheFocusReturnsToTheView) {
  std::string lines;
  for (int i = 1; i <= 40; ++i) lines += "line " + std::to_string(i) + "\n";
  std::string viewed = write("one.txt", lines);
  start({"one.txt"});
  HWND view = GetFocus();
  GetParam().script(screen_);
  screen_.runUntilIdle();
  EXPECT_EQ(GetFocus(), view);
  screen_.key(kKeyDown);
  screen_.runUntilIdle();
  EXPECT_NE(viewTitle().find("2#"), std::string::npos) << viewTitle();
  exitConfirmed();
}

INSTANTIATE_TEST_SUITE_P(Trips, FocusTripTest,
                         ::testing::Values(FocusTripCase{"SystemMenuFromAClickOnTheSystemBox",
                                                         [](TextModeDesktop& d) {
                                                           d.click(2, 0);
                                                           d.key(kKeyEsc);
                                                         }},
                                           FocusTripCase{"SystemMenuByKeyClosedWithEsc",
                                                         [](TextModeDesktop& d) {
                                                           d.key(kKeyAltMinus);
                                                           d.key(kKeyEsc);
                                                         }},
                                           FocusTripCase{
                                               "AClickOnTheDesktopRow",
                                               [](TextModeDesktop& d) { d.click(40, 0); }}),
                         [](const ::testing::TestParamInfo<FocusTripCase>& param) {
                           return std::string(param.param.name);
                         });

TEST_F(ProgramScreenTest, LayerWindowsStacksTheViewsInEqualShares) {
  for (const char* name : {"one.txt", "two.txt", "three.txt"}) write(name, name);
  start({"one.txt", "two.txt", "three.txt"});
  chooseListed(2);
  chooseListed(3);
  screen_.altLetter('y');
  screen_.runUntilIdle();
  ASSERT_EQ(openViews().size(), 3u);
  // 23 rows under the title and the menu bar: 7 for each view, none
  // overlapping another, the last row left over.
  for (int row : {2, 9, 16})
    EXPECT_NE(screen_.rowText(row).find("Bytes"), std::string::npos) << row;
  EXPECT_NE(screen_.rowText(22).find("◄"), std::string::npos);
  EXPECT_EQ(screen_.rowText(23).find("◄"), std::string::npos);
  exitConfirmed();
}

TEST_F(ProgramScreenTest, TheClientColoursOfEditDefaultsReachTheViewsTextAndGuides) {
  write("one.txt", "text\n");
  start({"one.txt"});
  std::string statusLine = screen_.dump(0, 2, 79, 2, true);
  // The foreground field has the focus first; Ok is five stops past the
  // background field.
  screen_.altLetter('f');
  screen_.type("d");
  screen_.type("14");
  screen_.key(kKeyTab);
  screen_.type("1");
  for (int i = 0; i < 5; ++i) screen_.key(kKeyTab);
  screen_.key(kKeyEnter);
  screen_.altLetter('g');
  screen_.runUntilIdle();
  // Guides on rows 3 to 5, the line under them, then the blank rows.
  EXPECT_EQ(screen_.dump(1, 3, 4, 6, true),
            "{e1}    \n"
            "{e1}    \n"
            "{e1}1234\n"
            "{e1}text\n");
  EXPECT_EQ(screen_.background(1, 7), 1);
  // The status line is the title, drawn in the title bar's colours.
  EXPECT_EQ(screen_.dump(0, 2, 79, 2, true), statusLine);
  exitConfirmed();
}

TEST_F(ProgramScreenTest, AResizeUnderADialogDrawsItWholeAndItsBackgroundComesBack) {
  write("wide.txt", wideLines(40));
  start({"wide.txt"});
  std::string view = screen_.dump(0, 0, 79, kRows - 1, true);
  std::string dialog;
  screen_.altLetter('s');
  screen_.whenReached([&] { dialog = screen_.dump(0, 0, 79, kRows - 1, true); });
  screen_.resize(3, 10);
  screen_.resize(kRows, 80);
  screen_.whenReached([&] {
    EXPECT_TRUE(screenShows("Search Text"));
    EXPECT_EQ(screen_.dump(0, 0, 79, kRows - 1, true), dialog);
  });
  screen_.key(kKeyEsc);
  screen_.runUntilIdle();
  EXPECT_EQ(screen_.dump(0, 0, 79, kRows - 1, true), view);
  // Scrolled by a line, every row under the dialog's place shows its line.
  screen_.key(kKeyDown);
  screen_.runUntilIdle();
  for (int row = 3; row < kRows - 1; ++row)
    EXPECT_EQ(screen_.cellText(1, row, 78), wideLine(row - 1)) << row;
  exitConfirmed();
}

TEST_F(ProgramScreenTest, LayeredViewsFollowTheFramesSizeAndComeBackUnchanged) {
  write("one.txt", wideLines(60));
  write("two.txt", wideLines(60));
  start({"one.txt", "two.txt"});
  chooseListed(2);
  screen_.altLetter('y');
  screen_.runUntilIdle();
  std::string layered = screen_.dump(0, 0, 79, kRows - 1, true);
  // The rows with a view's status line, and the last row with a view's
  // bottom edge.
  auto titleRows = [&](int rows) {
    std::vector<int> found;
    for (int row = 0; row < rows; ++row)
      if (screen_.rowText(row).find("Bytes") != std::string::npos) found.push_back(row);
    return found;
  };
  auto lastBottom = [&](int rows) {
    int found = -1;
    for (int row = 0; row < rows; ++row)
      if (screen_.rowText(row).find("◄") != std::string::npos) found = row;
    return found;
  };
  ASSERT_EQ(titleRows(kRows), (std::vector<int>{2, 13}));
  screen_.resize(40, 100);
  screen_.whenReached([&] {
    std::vector<int> rows = titleRows(40);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], 2);
    EXPECT_GT(rows[1], 13);
    EXPECT_GE(lastBottom(40), 36);
    // Both as wide as the frame, the second with the focus.
    EXPECT_EQ(screen_.cellText(99, rows[0], 1), "┐");
    EXPECT_EQ(screen_.cellText(99, rows[1], 1), "╗");
  });
  screen_.resize(3, 10);
  screen_.resize(kRows, 80);
  screen_.runUntilIdle();
  EXPECT_EQ(screen_.dump(0, 0, 79, kRows - 1, true), layered);
  exitConfirmed();
}

// A program started on a narrow terminal lays its menu bar out to that
// width; once the terminal is wider the bar shows every item.
TEST_F(ProgramScreenTest, TheMenuBarFollowsAWiderTerminal) {
  write("one.txt", wideLines(10));
  screen_.resize(10, 31);
  screen_.runUntilIdle();
  start({"one.txt"});
  screen_.runUntilIdle();
  ASSERT_EQ(screen_.rowText(1).find("Window"), std::string::npos);
  screen_.resize(kRows, 80);
  screen_.runUntilIdle();
  std::string bar = screen_.rowText(1);
  bar.erase(bar.find_last_not_of(' ') + 1);
  EXPECT_EQ(bar, "   File   Info   Arrange   Window");
  exitConfirmed();
}

// A view maximized or minimized on a wide terminal and restored after the
// terminal has shrunk comes back inside the frame, not at a corner off the
// screen with nothing of it shown.
TEST_F(ProgramScreenTest, AViewRestoredAfterTheTerminalShrankComesBackOnTheScreen) {
  for (char command : {'x', 'n'}) {
    SCOPED_TRACE(command);
    write("one.txt", wideLines(60));
    start({"one.txt"});
    screen_.key(kKeySpace, kShiftAlt);
    screen_.type(std::string(1, command).c_str());
    screen_.resize(12, 40);
    screen_.key(kKeySpace, kShiftAlt);
    screen_.type("r");
    screen_.runUntilIdle();
    EXPECT_EQ(screen_.cellText(0, 2, 1), "╔");
    EXPECT_EQ(screen_.cellText(39, 2, 1), "╗");
    EXPECT_EQ(screen_.cellText(1, 3, 14), wideLine(1).substr(0, 14));
    exitConfirmed();
    screen_.resize(kRows, 80);
    screen_.runUntilIdle();
  }
}

// A view sized and moved by hand to the right half keeps its place while
// the terminal is wide enough, is fitted into the frame when it no longer
// is, and goes back when the terminal is wide again.
TEST_F(ProgramScreenTest, AViewMovedByHandIsFittedIntoAShrunkenFrameAndComesBack) {
  write("one.txt", wideLines(60));
  start({"one.txt"});
  auto keys = [&](std::uint16_t key, int count) {
    for (int i = 0; i < count; ++i) screen_.key(key);
  };
  screen_.key(kKeySpace, kShiftAlt);
  screen_.type("s");
  keys(kKeyLeft, 80);
  keys(kKeyUp, 20);
  screen_.key(kKeyEnter);
  screen_.key(kKeySpace, kShiftAlt);
  screen_.type("m");
  keys(kKeyRight, 80);
  screen_.key(kKeyEnter);
  screen_.runUntilIdle();
  int left = -1;
  for (int column = 0; column < 80 && left < 0; ++column)
    if (screen_.cellText(column, 2, 1) == "╔") left = column;
  // Wholly right of a 40-column screen.
  ASSERT_GE(left, 40) << screen_.rowText(2);
  std::string placed = screen_.dump(0, 0, 79, kRows - 1, true);
  screen_.resize(12, 40);
  screen_.whenReached([&] {
    EXPECT_EQ(screen_.cellText(0, 2, 1), "╔");
    EXPECT_EQ(screen_.cellText(1, 3, 14), wideLine(1).substr(0, 14));
  });
  screen_.resize(kRows, 80);
  screen_.runUntilIdle();
  EXPECT_EQ(screen_.dump(0, 0, 79, kRows - 1, true), placed);
  exitConfirmed();
}

// A minimized view keeps to the bottom-right corner of the frame, where
// its icon slot is, when the terminal shrinks and grows again.
TEST_F(ProgramScreenTest, AnIconKeepsToTheFramesCornerAcrossAResize) {
  write("one.txt", wideLines(60));
  start({"one.txt"});
  screen_.key(kKeySpace, kShiftAlt);
  screen_.type("n");
  screen_.runUntilIdle();
  std::string minimized = screen_.dump(0, 0, 79, kRows - 1, true);
  ASSERT_EQ(screen_.cellText(69, 21, 10), "╔ ≡     ↑╗");
  screen_.resize(12, 40);
  screen_.whenReached([&] { EXPECT_EQ(screen_.cellText(29, 8, 10), "╔ ≡     ↑╗"); });
  screen_.resize(kRows, 80);
  screen_.runUntilIdle();
  EXPECT_EQ(screen_.dump(0, 0, 79, kRows - 1, true), minimized);
  exitConfirmed();
}

// A view's client rectangle is the area it shows: its right and bottom lie
// just past the last client cell, and the visible rows and columns count
// those cells, at a few screen sizes and numbers of layered views.
TEST_F(ProgramScreenTest, AViewsClientRectangleIsTheAreaItShows) {
  struct LayoutCase {
    int rows, columns, views;
    int clientColumns, clientRows;  // of every view
  };
  const LayoutCase cases[] = {
      {25, 80, 1, 78, 21},  {25, 80, 2, 78, 9}, {25, 80, 3, 78, 5},
      {40, 100, 2, 98, 17}, {30, 60, 4, 58, 5},
  };
  std::vector<std::string> names;
  for (const char* name : {"one.txt", "two.txt", "three.txt", "four.txt"})
    names.push_back(write(name, wideLines(60)));
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rows << "x" << c.columns << ", " << c.views);
    screen_.resize(c.rows, c.columns);
    start(std::vector<std::string>(names.begin(), names.begin() + c.views));
    for (int k = 2; k <= c.views; ++k) chooseListed(k);
    ASSERT_EQ(viewObjects().size(), static_cast<std::size_t>(c.views));
    for (ViewWindow* view : viewObjects()) {
      RECT client{-1, -1, -1, -1};
      GetClientRect(view->window(), &client);
      EXPECT_EQ((std::vector<int>{client.left, client.top, client.right, client.bottom}),
                (std::vector<int>{0, 0, c.clientColumns * 8, c.clientRows * 8}));
      EXPECT_EQ(view->visibleColumns(), c.clientColumns);
      EXPECT_EQ(view->visibleRows(), c.clientRows);
      // The client cells on the screen: inside the window's left border,
      // below its title.
      POINT corner{0, 0};
      ClientToScreen(view->window(), &corner);
      int left = corner.x / 8 + 1;
      int top = corner.y / 8 + 1;
      for (int r = 0; r < c.clientRows; ++r) {
        std::string line = wideLine(r + 1);
        line.resize(static_cast<std::size_t>(c.clientColumns), ' ');
        EXPECT_EQ(screen_.cellText(left, top + r, c.clientColumns), line) << r;
      }
      // The scroll bars stand just past the last client column and row.
      EXPECT_EQ(screen_.cellText(left + c.clientColumns, top, 1), "▲");
      EXPECT_EQ(screen_.cellText(left, top + c.clientRows, 1), "◄");
    }
    exitConfirmed();
    delete session_;
    session_ = nullptr;
  }
}

// A share of one row is too small for a window: the twelfth view, opened
// into a layer of eleven two-row windows, keeps the frame's full size.
TEST_F(ProgramScreenTest, ViewsAreNotLayeredIntoWindowsOfOneRow) {
  std::vector<std::string> names;
  for (int k = 1; k <= 12; ++k) names.push_back(write("f" + std::to_string(k) + ".txt", "x\n"));
  start(names);
  for (int k = 2; k <= 12; ++k) chooseListed(k);
  std::vector<ViewWindow*> views = viewObjects();
  ASSERT_EQ(views.size(), 12u);
  for (int k = 0; k < 12; ++k) {
    POINT corner{0, 0};
    ClientToScreen(views[static_cast<std::size_t>(k)]->window(), &corner);
    EXPECT_EQ(corner.y / 8, k < 11 ? 2 + 2 * k : 0) << k;
  }
  EXPECT_EQ(views.back()->visibleRows(), 23);
  exitConfirmed();
}

TEST_F(ProgramScreenTest, ARestoredDumpShowsAtTheScreensLeftEdge) {
  std::string lines;
  for (int i = 1; i <= 100; ++i) {
    std::string line = "line " + std::to_string(i);
    lines += line + std::string(99 - line.size(), '.') + "\n";
  }
  std::string dump = write("dump.txt", lines);
  KeyedStrings records;
  records.put(dump.c_str(), "1,0,4096");
  records.put("DEFAULT_PATH", work().c_str());
  keepPlaces(records);
  start();
  EXPECT_EQ(screen_.rowText(3).find("║ 00001000 2e 2e 2e 0a 6c 69 6e 65 20 34 32"), 0u)
      << screen_.rowText(3);
  exitConfirmed();
}

// The view under the search dialog keeps its place in its inactive frame.
TEST_F(ProgramScreenTest, AViewUnderADialogShowsInItsInactiveFrame) {
  std::string lines;
  for (int i = 1; i <= 200; ++i) lines += "line " + std::to_string(i) + "\n";
  write("lines.txt", lines);
  start({"lines.txt"});
  screen_.key(kKeyPgDn);
  screen_.altLetter('s');
  screen_.whenReached([&] {
    ASSERT_TRUE(screenShows("Search Text"));
    EXPECT_EQ(screen_.rowText(3).find("│line 22 "), 0u) << screen_.rowText(3);
  });
  screen_.key(kKeyEsc);
  screen_.runUntilIdle();
  exitConfirmed();
}

class FirstLineScreenTest : public FirstLineTest {
 protected:
  TextModeDesktop& screen_ = textModeDesktop(desktop_);
};

// The first view stands at the screen's left edge below the menu bar, in
// its active frame.
TEST_P(FirstLineScreenTest, TheTopRowStandsInTheActiveFrameAtTheLeftEdge) {
  startCase(GetParam());
  ASSERT_EQ(openViews().size(), 1u);
  EXPECT_EQ(screen_.rowText(3).find("║" + GetParam().top), 0u) << screen_.rowText(3);
  exitConfirmed();
}

INSTANTIATE_TEST_SUITE_P(Options, FirstLineScreenTest, ::testing::ValuesIn(firstLineCases()),
                         firstLineCaseName);

class OpenDialogScreenTest : public OpenDialogTest {
 protected:
  bool screenShows(const std::string& text) const {
    for (int row = 0; row < kRows; ++row) {
      if (screen_.rowText(row).find(text) != std::string::npos) return true;
    }
    return false;
  }
  // An entry of either list box: its text right after the box's frame.
  bool listShowsInItsFrame(const std::string& entry) const {
    return screenShows("│" + entry + "  ");
  }

  TextModeDesktop& screen_ = textModeDesktop(desktop_);
};

TEST_F(OpenDialogScreenTest, TheListsShowTheirEntriesInsideTheirFrames) {
  screen_.altLetter('o');
  screen_.whenReached([&] {
    EXPECT_TRUE(screenShows("Select File"));
    EXPECT_TRUE(screenShows("Directory: " + work()));
    EXPECT_TRUE(listShowsInItsFrame("a b.txt"));
    EXPECT_TRUE(listShowsInItsFrame("notes.log"));
    EXPECT_TRUE(listShowsInItsFrame("[sub]"));
    EXPECT_TRUE(listShowsInItsFrame("[..]"));
    EXPECT_TRUE(listShowsInItsFrame("[/]"));
  });
  screen_.key(kKeyEsc);
  screen_.runUntilIdle();
  exitConfirmed();
}

// A name wider than the field scrolls it; the spec that replaces the name
// is shown from its start, and what is typed after it shows too.
TEST_F(OpenDialogScreenTest, ASpecReplacingALongNameIsShownFromItsStart) {
  write("sub/four.log", "four\n");
  screen_.altLetter('o');
  typeSpec(inWork("sub").c_str());
  screen_.whenReached([&] {
    EXPECT_TRUE(screenShows("Directory: " + inWork("sub")));
    EXPECT_TRUE(screenShows("File Spec: *  "));
  });
  screen_.type(".log");
  screen_.whenReached([&] { EXPECT_TRUE(screenShows("File Spec: *.log ")); });
  screen_.key(kKeyEnter);
  screen_.whenReached([&] {
    EXPECT_TRUE(listShowsInItsFrame("four.log"));
    EXPECT_FALSE(listShowsInItsFrame("three.txt"));
  });
  screen_.key(kKeyEsc);
  screen_.runUntilIdle();
  exitConfirmed();
}

}  // namespace
}  // namespace zt::testing
