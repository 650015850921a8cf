/*
 * Runs whole program sessions on a simulated desktop and checks the screen, the "&Window" list,
 * the message boxes and the two files kept between runs. A test writes its files in work/ first,
 * then start() makes the session, plays out the first screen and calls tellAfterStart(). Keys are
 * sent next, with checks on a dialog placed between them through whenReached(), so that they run
 * while the dialog is still up; runUntilIdle() must come before a check on the result. The end is
 * a confirmed Exit followed by finish(), which writes the files, so their bytes are compared after
 * it, except where saveAtOnce() is tested.
 */
#include "shell/program/program_session.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "shell/program/program_test_fixture.h"
#include "testing/recording_presenter.h"

namespace zt::testing {
namespace {

// One pair of the keyed-string file: lengths with their NULs, little-endian.
std::string keyedRecord(const std::string& key, const std::string& value) {
  // The count includes the closing NUL and is written low byte first: "0,0,0" has 5 characters, so
  // its length is 6 and the two bytes are 06 00.
  auto length = [](const std::string& text) {
    std::size_t n = text.size() + 1;
    // The braces make a string of exactly these two characters, so a zero high byte stays in it.
    return std::string{static_cast<char>(n & 0xFF), static_cast<char>(n >> 8)};
  };
  // Each NUL is added as a single char; inside a string literal it would end the text and be lost.
  return length(key) + key + '\0' + length(value) + value + '\0';
}

// The settings file expected from a run that changed no setting: the built-in table put through
// encodeSettings(). The string is made with an explicit size, so zero bytes in the middle do not
// cut it short.
std::string builtInSettingsBytes() {
  SettingsTable table(kTerminalSettings);
  unsigned char bytes[kSettingsFileSize];
  encodeSettings(table, bytes);
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// Two sessions one after the other: the first leaves its records on disk, the second gets no names
// and must find its files and its directory from them.
TEST_F(ProgramTest, ExitWritesTheEnvironmentAndSettingsFilesAndTheNextRunRestoresTheFiles) {
  std::string first = write("first.txt", "the first file\n");
  std::string second = write("second.txt", "the second file\n");
  start({"first.txt", "second.txt"});
  EXPECT_NE(viewTitle().find(first), std::string::npos) << viewTitle();
  EXPECT_TRUE(desktop_.shows("the first file"));
  EXPECT_FALSE(desktop_.shows("the second file"));
  // Position 0 is the frame's own entry, so two files make a count of 3 and the second file stands
  // at 2.
  EXPECT_EQ(windowMenu().count(), 3);
  EXPECT_EQ(windowMenu().findListedWindow(second.c_str()), 2);

  // Only a file that was viewed leaves a record: the second is chosen from
  // "&Window", which opens it.
  desktop_.altLetter('w');
  // The first Down lands on position 0, the frame's entry, so three of them reach position 2, the
  // second file.
  for (int i = 0; i < 3; ++i) desktop_.key(VK_DOWN);
  desktop_.key(VK_RETURN);
  desktop_.runUntilIdle();
  EXPECT_TRUE(desktop_.shows("the second file"));
  exitConfirmed();
  // The records follow one another in key order, not in the order they were made: both paths begin
  // with "/", which sorts before the "D" of DEFAULT_PATH, and "first.txt" comes before
  // "second.txt".
  std::string expected = std::string("VERIRU") + '\3' + '\0' + keyedRecord(first, "0,0,0") +
                         keyedRecord(second, "0,0,0") + keyedRecord("DEFAULT_PATH", work());
  EXPECT_EQ(TempDir::read(userFile("ztenv.dat")), expected);
  EXPECT_EQ(TempDir::read(userFile("ztcfgd.dat")), builtInSettingsBytes());
  // start() overwrites session_ without deleting the old one, so the first session has to go
  // before the second is made. The null keeps the fixture's destructor from deleting it again
  // should the test stop in between.
  delete session_;
  session_ = nullptr;

  // Started elsewhere with no names: back in work/, the first file shown
  // and the second listed.
  std::filesystem::current_path(root_.path());
  // The directory was changed to the root above, so being back in work/ can only come from the
  // DEFAULT_PATH record.
  start();
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(work()));
  EXPECT_NE(viewTitle().find(first), std::string::npos) << viewTitle();
  EXPECT_EQ(windowMenu().findListedWindow(second.c_str()), 2);
  exitConfirmed();
}

// Escape must leave both the frame and the exit question usable: exitConfirmed() asks a second
// time and gets its box again.
TEST_F(ProgramTest, ExitCancelledKeepsTheProgramRunning) {
  write("only.txt", "text\n");
  start({"only.txt"});
  desktop_.altLetter('x');
  desktop_.key(VK_ESCAPE);
  desktop_.runUntilIdle();
  EXPECT_TRUE(running());
  EXPECT_FALSE(desktop_.shows("Exit ZT/DOS?"));
  exitConfirmed();
}

// q in a view asks the frame's question, as Alt+X does.
TEST_F(ProgramTest, QInAViewAsksTheExitQuestionAndOkEndsTheProgram) {
  write("only.txt", "text\n");
  start({"only.txt"});
  desktop_.type("q");
  desktop_.whenReached([&] { EXPECT_TRUE(desktop_.shows("Exit ZT/DOS?")); });
  desktop_.key(VK_RETURN);
  desktop_.runUntilIdle();
  EXPECT_FALSE(running());
  // exitConfirmed() would press Alt+X in a frame that is already gone, so finish() is called
  // directly here.
  session_->finish();
}

// The blank must not split the typed text into two names. Directories stand in brackets in the
// lists, and the new view comes after the one that SetUp() opened.
TEST_F(OpenDialogTest, ANameWithABlankOpensInANewView) {
  desktop_.altLetter('o');
  desktop_.whenReached([&] {
    EXPECT_TRUE(desktop_.shows("Select File"));
    EXPECT_TRUE(desktop_.shows("Directory: " + work()));
    EXPECT_TRUE(listShows("a b.txt"));
    EXPECT_TRUE(listShows("notes.log"));
    EXPECT_TRUE(listShows("[sub]"));
    EXPECT_TRUE(listShows("[..]"));
    EXPECT_TRUE(listShows("[/]"));
  });
  typeSpec("a b.txt");
  desktop_.runUntilIdle();
  EXPECT_FALSE(desktop_.shows("Select File"));
  EXPECT_EQ(openViews(), (std::vector<std::string>{inWork("one.txt"), inWork("a b.txt")}));
  exitConfirmed();
}

// One dialog stays open through three entries: a pattern refills the lists, a directory is
// entered, and only a file's name closes it. After "sub" the list shows three.txt although the
// last pattern was "*.log", so entering a directory also puts the pattern back.
TEST_F(OpenDialogTest, APatternRefillsTheListsAndADirectoryIsEntered) {
  desktop_.altLetter('o');
  typeSpec("*.log");
  desktop_.whenReached([&] {
    EXPECT_TRUE(desktop_.shows("Select File"));
    EXPECT_TRUE(listShows("notes.log"));
    EXPECT_FALSE(listShows("one.txt"));
  });
  typeSpec("sub");
  desktop_.whenReached([&] {
    EXPECT_TRUE(desktop_.shows("Directory: " + inWork("sub")));
    EXPECT_TRUE(listShows("three.txt"));
    EXPECT_FALSE(listShows("notes.log"));
  });
  typeSpec("three.txt");
  desktop_.runUntilIdle();
  EXPECT_EQ(openViews(), (std::vector<std::string>{inWork("one.txt"), inWork("sub/three.txt")}));
  exitConfirmed();
}

// A directory entered from its list hands the keys back to the spec field,
// its "*" highlighted: "*.log" typed next is the new spec, not the hot
// letter "o" of "&Ok" with the keys before it lost.
TEST_F(OpenDialogTest, ADirectoryEnteredFromItsListGivesTheKeysToTheSpecField) {
  write("sub/four.log", "four\n");
  desktop_.altLetter('o');
  // Two Tabs go from the spec field to the list of directories, where "s" moves to "[sub]" and
  // Enter goes into it.
  desktop_.key(VK_TAB);
  desktop_.key(VK_TAB);
  desktop_.type("s");
  desktop_.key(VK_RETURN);
  desktop_.whenReached([&] {
    EXPECT_TRUE(desktop_.shows("Directory: " + inWork("sub")));
    EXPECT_TRUE(listShows("three.txt"));
  });
  desktop_.type("*.log");
  desktop_.key(VK_RETURN);
  desktop_.whenReached([&] {
    EXPECT_TRUE(spec() == "*.log");
    EXPECT_TRUE(listShows("four.log"));
    EXPECT_FALSE(listShows("three.txt"));
  });
  typeSpec("four.log");
  desktop_.runUntilIdle();
  EXPECT_EQ(openViews(), (std::vector<std::string>{inWork("one.txt"), inWork("sub/four.log")}));
  exitConfirmed();
}

// The spec that replaces a name entered as a directory is the field's whole
// text, and what is typed after it follows it.
TEST_F(OpenDialogTest, ASpecReplacingALongNameIsTheWholeField) {
  write("sub/four.log", "four\n");
  desktop_.altLetter('o');
  // The full path is far longer than the "*" that takes its place, so anything left of the old
  // text would show up in spec().
  typeSpec(inWork("sub").c_str());
  desktop_.whenReached([&] {
    EXPECT_TRUE(desktop_.shows("Directory: " + inWork("sub")));
    EXPECT_EQ(spec(), "*");
  });
  // Here the directory was typed, not picked from its list, and the next keys are added after the
  // "*": ".log" makes "*.log".
  desktop_.type(".log");
  desktop_.whenReached([&] { EXPECT_TRUE(spec() == "*.log"); });
  desktop_.key(VK_RETURN);
  desktop_.whenReached([&] {
    EXPECT_TRUE(listShows("four.log"));
    EXPECT_FALSE(listShows("three.txt"));
  });
  desktop_.key(VK_ESCAPE);
  desktop_.runUntilIdle();
  exitConfirmed();
}

// The name is typed but never entered; Escape has to drop it and leave the views as they were.
TEST_F(OpenDialogTest, CancelOpensNothing) {
  desktop_.altLetter('o');
  desktop_.type("a b.txt");
  desktop_.key(VK_ESCAPE);
  desktop_.runUntilIdle();
  EXPECT_FALSE(desktop_.shows("Select File"));
  EXPECT_EQ(openViews(), std::vector<std::string>{inWork("one.txt")});
  exitConfirmed();
}

TEST_F(ProgramTest, ChoosingAListedFileOpensItOnceAndThenBringsItForward) {
  write("one.txt", "one\n");
  write("two.txt", "two\n");
  start({"one.txt", "two.txt"});
  chooseListed(2);
  std::vector<std::string> both{inWork("one.txt"), inWork("two.txt")};
  EXPECT_EQ(openViews(), both);
  // Both files are open by now, so these two choices only move the focus. The list of views must
  // keep its length and also its order.
  chooseListed(1);
  chooseListed(2);
  EXPECT_EQ(openViews(), both);
  // The window's extra bytes hold a WindowObject pointer, so it is read back as that type first.
  // The dynamic_cast then gives null if the focus is on some other kind of window, and the ASSERT
  // ends the test before the pointer is used.
  auto* focused = reinterpret_cast<WindowObject*>(GetWindowLongPtr(GetFocus(), 0));
  auto* view = dynamic_cast<ViewWindow*>(focused);
  ASSERT_NE(view, nullptr);
  EXPECT_STREQ(view->fileName(), inWork("two.txt").c_str());
  exitConfirmed();
}

TEST_F(ProgramTest, TheWindowListWrapsAroundForPrevAndNext) {
  for (const char* name : {"one.txt", "two.txt", "three.txt"}) write(name, "text\n");
  start({"one.txt", "two.txt", "three.txt"});
  // With three files the valid positions are 1 to 3. Position 0, one before the first, gives the
  // last file, and position 4, which is count(), gives the first.
  EXPECT_EQ(listedAt(0), inWork("three.txt"));
  EXPECT_EQ(listedAt(windowMenu().count()), inWork("one.txt"));
  EXPECT_EQ(listedAt(2), inWork("two.txt"));
  // Renaming returns the position of the entry it changed, which stays where it was, or -1 when no
  // entry has the old name.
  EXPECT_EQ(windowMenu().renameListedWindow(inWork("two.txt").c_str(), "renamed"), 2);
  EXPECT_EQ(windowMenu().findListedWindow("renamed"), 2);
  EXPECT_EQ(windowMenu().renameListedWindow("absent", "x"), -1);
  exitConfirmed();
}

// Sixty files: every one is listed, and choosing the last from the menu
// opens it.
TEST_F(ProgramTest, AWindowListLongerThanTheScreenListsEveryFile) {
  std::vector<std::string> names;
  for (int i = 1; i <= 60; ++i) {
    names.push_back("file" + std::to_string(i) + ".txt");
    write(names.back(), "text of " + names.back() + "\n");
  }
  start(names);
  EXPECT_EQ(windowMenu().count(), 61);
  EXPECT_EQ(listedAt(60), inWork("file60.txt"));
  desktop_.altLetter('w');
  // Position 0 takes the first Down, so 61 of them reach position 60, the last file.
  for (int i = 0; i < 61; ++i) desktop_.key(VK_DOWN);
  desktop_.key(VK_RETURN);
  desktop_.runUntilIdle();
  EXPECT_TRUE(desktop_.shows("text of file60.txt"));
  exitConfirmed();
}

TEST_F(ProgramTest, WithNoFileTheWindowListYieldsNothing) {
  // Made before start(), because the fixture's start() also calls tellAfterStart(), whose box
  // about missing.txt would otherwise come up outside the recorder.
  RecordingPresenter presenter;
  start({"missing.txt"});
  EXPECT_TRUE(openViews().empty());
  // With no file listed the frame's own entry is not counted either, and a lookup fails instead of
  // wrapping around.
  EXPECT_EQ(windowMenu().count(), 0);
  EXPECT_EQ(listedAt(1), "");
  exitConfirmed();
}

// Each of these items shows its dialog; Esc takes it away again.
struct MenuItemCase {
  char shortcut;  // 0: through the File menu's hot letter instead
  // Read only when shortcut is 0.
  char fileMenuLetter;
  const char* shows;
};

// The fixture is already a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FrameItemTest : public ProgramTest, public ::testing::WithParamInterface<MenuItemCase> {};

TEST_P(FrameItemTest, ShowsItsDialogUntilEscape) {
  write("one.txt", "one\n");
  start({"one.txt"});
  if (GetParam().shortcut) {
    desktop_.altLetter(GetParam().shortcut);
  } else {
    desktop_.altLetter('f');
    desktop_.type(std::string(1, GetParam().fileMenuLetter).c_str());
  }
  desktop_.whenReached([&] { EXPECT_TRUE(desktop_.shows(GetParam().shows)) << GetParam().shows; });
  desktop_.key(VK_ESCAPE);
  desktop_.runUntilIdle();
  EXPECT_FALSE(desktop_.shows(GetParam().shows));
  EXPECT_TRUE(running());
  exitConfirmed();
}

INSTANTIATE_TEST_SUITE_P(Items, FrameItemTest,
                         ::testing::Values(MenuItemCase{0, 'a', "Version 1.1r0 for MS-DOS"},
                                           MenuItemCase{0, 'd', "Edit Defaults"},
                                           MenuItemCase{'z', 0, "ASCII"},
                                           MenuItemCase{'c', 0, "Calculator"}));

// Leaving the view for a moment through the "&Window" menu's entry of the
// frame gives the focus back to the view, whose arrow keys scroll it again.
TEST_F(ProgramTest, TheFramesEntryOfTheWindowMenuGivesTheFocusBackToTheView) {
  std::string lines;
  // Forty lines are more than the view has rows, so that Down has something to scroll to.
  for (int i = 1; i <= 40; ++i) lines += "line " + std::to_string(i) + "\n";
  write("one.txt", lines);
  start({"one.txt"});
  HWND view = GetFocus();
  desktop_.altLetter('w');
  desktop_.key(VK_DOWN);
  desktop_.key(VK_RETURN);
  desktop_.runUntilIdle();
  EXPECT_EQ(GetFocus(), view);
  desktop_.key(VK_DOWN);
  desktop_.runUntilIdle();
  // The number before "#" in the caption is that of the top line: one Down moves it from 1 to 2,
  // which shows that the key reached the view and not the frame.
  EXPECT_NE(viewTitle().find("2#"), std::string::npos) << viewTitle();
  exitConfirmed();
}

// The closed view had the focus. Alt+O can only work afterwards if the focus went on to a window
// that still takes the frame's keys.
TEST_F(ProgramTest, WithTheLastViewClosedTheFramesKeysStillWork) {
  write("one.txt", "one\n");
  start({"one.txt"});
  desktop_.altLetter('k');
  desktop_.runUntilIdle();
  EXPECT_TRUE(openViews().empty());
  desktop_.altLetter('o');
  desktop_.whenReached([&] { EXPECT_TRUE(desktop_.shows("Select File")); });
  desktop_.key(VK_ESCAPE);
  desktop_.runUntilIdle();
  EXPECT_FALSE(desktop_.shows("Select File"));
  exitConfirmed();
}

// Layered, the views stand one under the other in equal shares of the
// frame, each client area within its share.
TEST_F(ProgramTest, LayerWindowsStacksTheViewsInEqualShares) {
  for (const char* name : {"one.txt", "two.txt", "three.txt"}) write(name, name);
  start({"one.txt", "two.txt", "three.txt"});
  // start() opens only the first name, so the other two need choosing before there are three views
  // to layer.
  chooseListed(2);
  chooseListed(3);
  desktop_.altLetter('y');
  desktop_.runUntilIdle();
  std::vector<ViewWindow*> views = viewObjects();
  ASSERT_EQ(views.size(), 3u);
  std::vector<int> tops;
  for (ViewWindow* view : views) {
    POINT corner{0, 0};
    ClientToScreen(view->window(), &corner);
    tops.push_back(corner.y);
  }
  // Taken as the distance between two client areas, so neither the frame's place on the screen nor
  // the height of a caption has to be known.
  const int share = tops[1] - tops[0];
  EXPECT_GT(share, 0);
  EXPECT_EQ(tops[2] - tops[1], share);
  RECT first{};
  GetClientRect(views[0]->window(), &first);
  // Strictly less, because the window's caption needs room in the share as well.
  EXPECT_LT(first.bottom, share);
  for (ViewWindow* view : views) {
    RECT client{};
    GetClientRect(view->window(), &client);
    EXPECT_EQ(client.bottom, first.bottom);
    EXPECT_EQ(client.right, first.right);
  }
  exitConfirmed();
}

// A share of one row is too small for a window: the twelfth view, opened
// into a layer of eleven two-row windows, keeps the size it was made with,
// at least that of the first view alone in the frame.
TEST_F(ProgramTest, ViewsAreNotLayeredIntoWindowsOfOneRow) {
  std::vector<std::string> names;
  for (int k = 1; k <= 12; ++k) names.push_back(write("f" + std::to_string(k) + ".txt", "x\n"));
  start(names);
  // Measured while the first view is alone, before other views take room from it.
  const int fullRows = viewObjects().at(0)->visibleRows();
  for (int k = 2; k <= 12; ++k) chooseListed(k);
  std::vector<ViewWindow*> views = viewObjects();
  ASSERT_EQ(views.size(), 12u);
  std::vector<int> tops;
  for (ViewWindow* view : views) {
    POINT corner{0, 0};
    ClientToScreen(view->window(), &corner);
    tops.push_back(corner.y);
  }
  const int share = tops[1] - tops[0];
  EXPECT_GT(share, 0);
  // Indexes 0 to 10 are the eleven layered views; the twelfth, at index 11, is left out because it
  // keeps its own size. No layering key is pressed: opening the views is enough to bring them into
  // equal shares.
  for (std::size_t k = 1; k < 11; ++k) EXPECT_EQ(tops[k] - tops[k - 1], share) << k;
  // Shows that the eleven really were made smaller; without this the next check could pass with no
  // layering at all.
  EXPECT_LT(views[10]->visibleRows(), fullRows);
  EXPECT_GE(views.back()->visibleRows(), fullRows);
  exitConfirmed();
}

TEST_F(ProgramTest, AnUnwritableDataDirectoryIsToldOnceAndTheProgramRuns) {
  // The full path is kept because the test leaves work/ before it starts the program.
  std::string viewed = write("one.txt", "one\n");
  // Neither the per-user directory nor the start directory takes a file.
  ScopedVariable config("XDG_CONFIG_HOME", "/proc/zt-no-such-directory");
  std::filesystem::current_path("/proc");
  RecordingPresenter presenter;
  start({viewed});
  // The fixture's start() has already called this once, so these are the second and third calls,
  // and there must still be only one box.
  session_->tellAfterStart();
  session_->tellAfterStart();
  EXPECT_EQ(presenter.texts(), std::vector<std::string>{"Settings cannot be saved."});
  EXPECT_EQ(openViews(), std::vector<std::string>{viewed});
  exitConfirmed();
  // The end of the run, finish() included, must not repeat the message.
  EXPECT_EQ(presenter.texts(), std::vector<std::string>{"Settings cannot be saved."});
}

TEST_F(ProgramTest, RecordedPositionsAreRestoredInTextAndDumpMode) {
  // Lines of exactly 100 bytes: the line at byte 2000 is line 21.
  std::string lines;
  // Each line is filled up to 99 characters plus its line feed, so line n starts at byte (n - 1) *
  // 100.
  for (int i = 1; i <= 100; ++i) {
    std::string line = "line " + std::to_string(i);
    lines += line + std::string(99 - line.size(), '.') + "\n";
  }
  std::string text = write("text.txt", lines);
  std::string dump = write("dump.txt", lines);
  KeyedStrings records;
  // The last number of a record is the byte offset of the top row, and the first is 0 for text and
  // 1 for a dump. With 16 bytes to a dump row, 4096 / 16 is row 256 counted from 0.
  records.put(text.c_str(), "0,0,2000");
  records.put(dump.c_str(), "1,0,4096");
  records.put("DEFAULT_PATH", work().c_str());
  keepPlaces(records);
  // Keys in order: the dump first, at dump line 256 (257th, counted from 1).
  start();
  EXPECT_NE(viewTitle().find("257#"), std::string::npos) << viewTitle();
  HWND first = viewObjects().at(0)->window();
  EXPECT_EQ(desktop_.clientRow(first, 0).find(" 00001000 2e 2e 2e 0a 6c 69 6e 65 20 34 32"), 0u)
      << desktop_.clientRow(first, 0);
  chooseListed(2);
  EXPECT_TRUE(desktop_.shows("21#"));
  EXPECT_TRUE(desktop_.shows("line 21...."));
  EXPECT_FALSE(desktop_.shows("line 20...."));
  exitConfirmed();
}

// Choosing goes by the item's position and command, and the view must then get the name unchanged,
// line feed and blank included.
TEST_F(ProgramTest, ListedNamesWithALineFeedOrABlankOpenWhenChosen) {
  std::string first = write("first.txt", "first\n");
  std::string feed = write("line\nfeed.txt", "feed\n");
  std::string blank = write("a b.txt", "blank\n");
  start({"first.txt", "line\nfeed.txt", "a b.txt"});
  chooseListed(2);
  chooseListed(3);
  EXPECT_EQ(openViews(), (std::vector<std::string>{first, feed, blank}));
  exitConfirmed();
}

// An end that cannot wait, as a hang-up under the search dialog: what Exit
// keeps is written at once, with the dialog still open.
TEST_F(ProgramTest, SavingAtOnceUnderADialogKeepsTheViewsPlaceAndTheDirectory) {
  std::string lines;
  for (int i = 1; i <= 200; ++i) lines += "line " + std::to_string(i) + "\n";
  std::string viewed = write("lines.txt", lines);
  start({"lines.txt"});
  desktop_.key(VK_NEXT);
  desktop_.altLetter('s');
  desktop_.whenReached([&] {
    // An ASSERT leaves only this lambda, so a failure here skips the save and the test goes on to
    // the checks below.
    ASSERT_TRUE(desktop_.shows("Search Text"));
    EXPECT_EQ(desktop_.clientRow(viewObjects().at(0)->window(), 0), "line 22");
    session_->saveAtOnce();
  });
  desktop_.key(VK_ESCAPE);
  desktop_.runUntilIdle();
  // Read before exitConfirmed(), whose finish() writes the same files; later on, these checks
  // could not tell which of the two saves had worked.
  KeyedStrings saved;
  saved.load(userFile("ztenv.dat").c_str());
  ASSERT_NE(saved.lookup(viewed.c_str()), nullptr);
  EXPECT_EQ(saved.lookup(viewed.c_str())->data(), "0,0," + std::to_string(lines.find("line 22\n")));
  ASSERT_NE(saved.lookup("DEFAULT_PATH"), nullptr);
  EXPECT_STREQ(saved.lookup("DEFAULT_PATH")->data(), work().c_str());
  EXPECT_EQ(TempDir::read(userFile("ztcfgd.dat")), builtInSettingsBytes());
  exitConfirmed();
}

// Whether a row of the view begins with `part`, a blank standing after
// the row's last character.
bool rowBegins(const TestDesktop& desktop, HWND view, const std::string& part) {
  for (const std::string& row : desktop.clientRows(view))
    if ((row + " ").starts_with(part)) return true;
  return false;
}

TEST_P(FirstLineTest, TheFirstViewShowsTheLineAskedForWhateverPlaceWasKept) {
  const FirstLineCase& row = GetParam();
  startCase(row);
  ASSERT_EQ(openViews().size(), 1u);
  HWND view = viewObjects().at(0)->window();
  EXPECT_TRUE((desktop_.clientRow(view, 0) + " ").starts_with(row.top))
      << desktop_.clientRow(view, 0);
  for (const std::string& part : row.shown) EXPECT_TRUE(rowBegins(desktop_, view, part)) << part;
  for (const std::string& part : row.notShown)
    EXPECT_FALSE(rowBegins(desktop_, view, part)) << part;
  exitConfirmed();
}

INSTANTIATE_TEST_SUITE_P(Options, FirstLineTest, ::testing::ValuesIn(firstLineCases()),
                         firstLineCaseName);

struct CommandLineCase {
  const char* name;
  std::vector<std::string> arguments;
  std::vector<std::string> viewed;  // in work/
  std::vector<std::string> listed;  // after the frame's title and the view
  const char* told;                 // the one box after the first screen; null: none
};

// GoogleTest finds this by argument lookup when it prints a parameter; without it a failure would
// show the struct as raw bytes.
void PrintTo(const CommandLineCase& line, std::ostream* out) { *out << line.name; }

class CommandLineTest : public ProgramTest,
                        public ::testing::WithParamInterface<CommandLineCase> {};

// All cases run over the same set of files, so a pattern such as "*.txt" matches every one of them
// in work/ itself, but not sub/three.txt.
TEST_P(CommandLineTest, TheFirstNameThatOpensIsViewedAndTheLaterOnesAreListed) {
  RecordingPresenter presenter;
  for (const char* name : {"one.txt", "two.txt", "a b.txt", "-dash.txt", "line\nfeed.txt"}) {
    write(name, std::string("content of ") + name + "\n");
  }
  write("empty.txt", "");
  std::filesystem::create_directories(inWork("sub"));
  write("sub/three.txt", "three\n");
  // A FIFO can be given as a file to view, unlike the directory and the device in the same case.
  ASSERT_EQ(mkfifo(inWork("fifo").c_str(), 0600), 0);
  start(GetParam().arguments);
  std::vector<std::string> viewed;
  for (const std::string& name : GetParam().viewed) viewed.push_back(inWork(name));
  EXPECT_EQ(openViews(), viewed);
  std::vector<std::string> listed;
  // Position 0 is the frame and 1 the view, so the files that are only listed start at 2. When
  // nothing opened, count() is 0 and the loop does not run, which also keeps listedAt() from
  // wrapping around.
  for (int position = viewed.empty() ? 1 : 2; position < windowMenu().count(); ++position)
    listed.push_back(listedAt(position));
  std::vector<std::string> expected;
  for (const std::string& name : GetParam().listed) expected.push_back(inWork(name));
  EXPECT_EQ(listed, expected);
  // All failures of a start share one box, so there is one text at most, and a null told means
  // that no box may appear.
  std::vector<std::string> told;
  if (GetParam().told) told.emplace_back(GetParam().told);
  EXPECT_EQ(presenter.texts(), told);
  exitConfirmed();
}

// The pattern's files come in byte order, which puts "-dash.txt" first and makes it the view.
// Failures are told in command line order, whether the name came before the viewed file or after
// it, and a line feed in a name is shown as "?" so that it cannot break the box's line.
INSTANTIATE_TEST_SUITE_P(
    Names, CommandLineTest,
    ::testing::Values(
        CommandLineCase{"Missing first",
                        {"missing.txt", "two.txt"},
                        {"two.txt"},
                        {},
                        "Can't open missing.txt: no such file or directory."},
        CommandLineCase{"Unexpanded pattern",
                        {"*.txt"},
                        {"-dash.txt"},
                        {"a b.txt", "empty.txt", "line\nfeed.txt", "one.txt", "two.txt"},
                        nullptr},
        CommandLineCase{"Unmatched pattern stays a name",
                        {"one.txt", "*.none"},
                        {"one.txt"},
                        {},
                        "Can't open *.none: no such file or directory."},
        CommandLineCase{"Blanks, dash and line feed",
                        {"a b.txt", "-dash.txt", "line\nfeed.txt"},
                        {"a b.txt"},
                        {"-dash.txt", "line\nfeed.txt"},
                        nullptr},
        CommandLineCase{"Relative to the start directory",
                        {"sub/../sub/three.txt", "./one.txt"},
                        {"sub/three.txt"},
                        {"one.txt"},
                        nullptr},
        // Whether tried for the view or only to be listed, each is named.
        CommandLineCase{"Directory and device are no views, a FIFO is listed",
                        {"sub", "/dev/zero", "one.txt", "fifo", "missing.txt", "two.txt"},
                        {"one.txt"},
                        {"fifo", "two.txt"},
                        "Can't open sub: is a directory.\n"
                        "Can't open /dev/zero: is a device.\n"
                        "Can't open missing.txt: no such file or directory."},
        CommandLineCase{"A FIFO is viewed", {"fifo", "one.txt"}, {"fifo"}, {"one.txt"}, nullptr},
        CommandLineCase{"A line feed in a missing name",
                        {"one.txt", "no\nsuch.txt"},
                        {"one.txt"},
                        {},
                        "Can't open no?such.txt: no such file or directory."},
        // An empty file opens; its view says it is empty.
        CommandLineCase{
            "Zero length", {"empty.txt", "one.txt"}, {"empty.txt"}, {"one.txt"}, nullptr},
        CommandLineCase{"Nothing opens",
                        {"missing.txt", "sub", "/dev/zero"},
                        {},
                        {},
                        "No file could be opened.\n"
                        "Can't open missing.txt: no such file or directory.\n"
                        "Can't open sub: is a directory.\n"
                        "Can't open /dev/zero: is a device."}),
    [](const ::testing::TestParamInfo<CommandLineCase>& param) {
      std::string name;
      // GoogleTest takes only letters, digits and underscores in a test's name, so "Zero length"
      // becomes "Zerolength". Two cases must still differ once their blanks and commas are gone.
      for (const char* c = param.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

TEST_F(ProgramTest, AnEmptyFileIsViewedWithTheFileErrorText) {
  write("empty.txt", "");
  RecordingPresenter presenter;
  start({"empty.txt"});
  EXPECT_TRUE(desktop_.shows("A file error ocurred or file is zero length."));
  // An empty file counts as opened: the view itself carries the message, and no box is shown.
  EXPECT_TRUE(presenter.texts().empty());
  exitConfirmed();
}

TEST_F(ProgramTest, AnUnreadableFileBesideReadableOnesIsNamed) {
  // File modes do not stop root from reading, so the refusal this test needs would not happen.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  std::string secret = write("secret.txt", "secret\n");
  ASSERT_EQ(::chmod(secret.c_str(), 0), 0);
  write("one.txt", "one\n");
  write("two.txt", "two\n");
  RecordingPresenter presenter;
  start({"secret.txt", "one.txt", "secret.txt", "two.txt"});
  EXPECT_EQ(openViews(), std::vector<std::string>{inWork("one.txt")});
  EXPECT_EQ(listedAt(2), inWork("two.txt"));
  // The same name is given before and after the file that opens, and both uses are reported, as
  // two lines of one box. Neither takes a place in the list, so two.txt stands at position 2.
  EXPECT_EQ(presenter.texts(),
            std::vector<std::string>{"Can't open secret.txt: permission denied.\n"
                                     "Can't open secret.txt: permission denied."});
  exitConfirmed();
}

// Many names that cannot be opened: the first ten, then a count of the
// rest; a long name keeps its start and its end, so that the reason still
// fits an 80-column screen.
TEST_F(ProgramTest, AListOfManyFailuresIsCutWithACount) {
  std::vector<std::string> arguments;
  // This name has 74 characters: 40 with the slash, 30 times "x" and ".txt". The box keeps its
  // first nine, "a-very-lo", and its end.
  arguments.push_back("a-very-long-directory-name-for-the-test/" + std::string(30, 'x') + ".txt");
  for (int i = 1; i <= 13; ++i) arguments.push_back("missing-" + std::to_string(i));
  RecordingPresenter presenter;
  start(arguments);
  std::string told =
      "No file could be opened.\n"
      "Can't open a-very-lo...xxxxxxxxxxxxxxxxxxxx.txt: no such file or directory.\n";
  // There are 14 names in all. The long one and missing-1 to missing-9 make the ten that are told,
  // which leaves missing-10 to missing-13 for the count of 4.
  for (int i = 1; i <= 9; ++i)
    told += "Can't open missing-" + std::to_string(i) + ": no such file or directory.\n";
  told += "... and 4 more.";
  EXPECT_EQ(presenter.texts(), std::vector<std::string>{told});
  exitConfirmed();
}

}  // namespace
}  // namespace zt::testing
