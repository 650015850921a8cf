#include "shell/program/program_session.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "shell/application.h"
#include "shell/frame/frame_window.h"
#include "shell/program/command_line.h"
#include "shell/settings_layout.h"
#include "shell/settings_table.h"
#include "shell/window_object.h"
#include "support/keyed/keyed_strings.h"
#include "testing/desktop/build_row_scope.h"
#include "testing/desktop/headless_desktop.h"
#include "testing/recording_presenter.h"
#include "testing/temp_dir.h"
#include "viewer/view_window.h"

namespace zt::testing {
namespace {

// A variable set for the test's length, then put back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* before = std::getenv(name)) {
      before_ = before;
      had_ = true;
    }
    setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (had_) {
      setenv(name_, before_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::string before_;
  bool had_ = false;
};

// The current directory for the scope's length.
class ScopedDirectory {
 public:
  explicit ScopedDirectory(const std::string& path) : before_(std::filesystem::current_path()) {
    std::filesystem::current_path(path);
  }
  ~ScopedDirectory() { std::filesystem::current_path(before_); }

 private:
  std::filesystem::path before_;
};

// The terminal program on an empty desktop: a home of its own under a
// temporary directory, files to view in work/, started in work/ unless
// told otherwise.
class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest()
      : home_("HOME", root_.file("home")),
        config_("XDG_CONFIG_HOME", root_.file("home/.config")),
        startDirectory_(std::filesystem::current_path()) {
    std::filesystem::create_directories(root_.file("home"));
    std::filesystem::create_directories(work());
    std::filesystem::current_path(work());
  }
  ~ProgramTest() override {
    delete session_;
    std::filesystem::current_path(startDirectory_);
  }

  std::string work() const { return root_.file("work"); }
  std::string inWork(const std::string& name) const { return work() + "/" + name; }
  std::string userFile(const std::string& name) const {
    return root_.file("home/.config/zt/" + name);
  }
  std::string write(const std::string& name, const std::string& bytes) const {
    return root_.write("work/" + name, bytes);
  }

  void start(std::vector<std::string> arguments = {}) {
    std::vector<const char*> vector;
    for (const std::string& a : arguments) vector.push_back(a.c_str());
    startSession(static_cast<int>(vector.size()), vector.data(), -1);
  }
  // As the program's entry starts: the names and the first line from the
  // options among `arguments`.
  void startWithOptions(const std::vector<std::string>& arguments) {
    std::vector<const char*> vector;
    for (const std::string& a : arguments) vector.push_back(a.c_str());
    CommandLine options(static_cast<int>(vector.size()), vector.data());
    ASSERT_EQ(options.request(), CommandLine::Request::kRun);
    startSession(options.nameCount(), options.names(), options.firstLine());
  }
  void startSession(int count, const char* const* names, std::int64_t firstLine) {
    session_ = new ProgramSession;
    ASSERT_TRUE(session_->start(count, names, firstLine));
    desktop_.runUntilIdle();
    session_->tellAfterStart();
    desktop_.runUntilIdle();
  }
  bool running() const {
    return Application::current() && Application::current()->frame() != nullptr;
  }
  // Alt+X, then Enter on "&Ok" of "Exit ZT/DOS?".
  void exitConfirmed() {
    desktop_.altLetter('x');
    desktop_.whenReached([&] { EXPECT_TRUE(screenShows("Exit ZT/DOS?")); });
    desktop_.key(kKeyEnter);
    desktop_.runUntilIdle();
    EXPECT_FALSE(running());
    session_->finish();
    EXPECT_EQ(desktop_.notRewritten(), std::vector<std::string>{});
  }
  bool screenShows(const std::string& text) const {
    for (int row = 0; row < kRows; ++row) {
      if (desktop_.rowText(row).find(text) != std::string::npos) return true;
    }
    return false;
  }
  // The status line of the view on top: the title row of the first view.
  std::string viewTitle() const { return desktop_.rowText(2); }
  WindowMenu& windowMenu() { return FrameWindow::current()->windowMenu(); }
  // The command of the "&Window" item at `position`, as choosing it sends.
  void chooseListed(int position) {
    HMENU menu = Application::current()->windowListMenu();
    SendMessage(Application::current()->frame()->window(), WM_COMMAND,
                GetMenuItemID(menu, position), 0);
    desktop_.runUntilIdle();
  }
  std::string listedAt(int position) {
    CharBuf name(16);
    if (!windowMenu().listedWindowAt(position, name)) return "";
    return name.data();
  }

  TempDir root_;
  ScopedVariable home_;
  ScopedVariable config_;
  std::filesystem::path startDirectory_;
  static constexpr int kRows = 25;
  BuildRowScope build_{kTerminalBuild};
  HeadlessDesktop desktop_{kRows, 80};
  ProgramSession* session_ = nullptr;
};

// One pair of the keyed-string file: lengths with their NULs, little-endian.
std::string keyedRecord(const std::string& key, const std::string& value) {
  auto length = [](const std::string& text) {
    std::size_t n = text.size() + 1;
    return std::string{static_cast<char>(n & 0xFF), static_cast<char>(n >> 8)};
  };
  return length(key) + key + '\0' + length(value) + value + '\0';
}

std::string builtInSettingsBytes() {
  SettingsTable table(kTerminalSettings);
  unsigned char bytes[kSettingsFileSize];
  encodeSettings(table, bytes);
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

TEST_F(ProgramTest, ExitWritesTheEnvironmentAndSettingsFilesAndTheNextRunRestoresTheFiles) {
  std::string first = write("first.txt", "the first file\n");
  std::string second = write("second.txt", "the second file\n");
  start({"first.txt", "second.txt"});
  EXPECT_NE(viewTitle().find(first), std::string::npos) << viewTitle();
  EXPECT_TRUE(screenShows("the first file"));
  EXPECT_FALSE(screenShows("the second file"));
  EXPECT_EQ(windowMenu().count(), 3);
  EXPECT_EQ(windowMenu().findListedWindow(second.c_str()), 2);

  // Only a file that was viewed leaves a record: the second is chosen from
  // "&Window", which opens it.
  desktop_.altLetter('w');
  for (int i = 0; i < 3; ++i) desktop_.key(kKeyDown);
  desktop_.key(kKeyEnter);
  desktop_.runUntilIdle();
  EXPECT_TRUE(screenShows("the second file"));
  exitConfirmed();
  std::string expected = std::string("VERIRU") + '\3' + '\0' + keyedRecord(first, "0,0,0") +
                         keyedRecord(second, "0,0,0") + keyedRecord("DEFAULT_PATH", work());
  EXPECT_EQ(TempDir::read(userFile("ztenv.dat")), expected);
  EXPECT_EQ(TempDir::read(userFile("ztcfgd.dat")), builtInSettingsBytes());
  delete session_;
  session_ = nullptr;

  // Started elsewhere with no names: back in work/, the first file shown
  // and the second listed.
  std::filesystem::current_path(root_.path());
  start();
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(work()));
  EXPECT_NE(viewTitle().find(first), std::string::npos) << viewTitle();
  EXPECT_EQ(windowMenu().findListedWindow(second.c_str()), 2);
  exitConfirmed();
}

TEST_F(ProgramTest, ExitCancelledKeepsTheProgramRunning) {
  write("only.txt", "text\n");
  start({"only.txt"});
  desktop_.altLetter('x');
  desktop_.key(kKeyEsc);
  desktop_.runUntilIdle();
  EXPECT_TRUE(running());
  EXPECT_FALSE(screenShows("Exit ZT/DOS?"));
  exitConfirmed();
}

// The views the frame holds, by their files' full names, in child order.
std::vector<std::string> openViews() {
  std::vector<std::string> names;
  HWND frame = Application::current()->frame()->window();
  for (HWND child = GetWindow(frame, GW_CHILD); child; child = GetNextWindow(child, GW_HWNDNEXT)) {
    auto* object = reinterpret_cast<WindowObject*>(GetWindowLongPtr(child, 0));
    if (auto* view = dynamic_cast<ViewWindow*>(object)) names.emplace_back(view->fileName());
  }
  return names;
}

// The Select File dialog of "&Open\tAlt-O", driven by typing into its spec
// field and pressing Enter.
class OpenDialogTest : public ProgramTest {
 protected:
  void SetUp() override {
    write("one.txt", "one\n");
    write("a b.txt", "a name with a blank\n");
    write("notes.log", "notes\n");
    std::filesystem::create_directories(inWork("sub"));
    write("sub/three.txt", "three\n");
    start({"one.txt"});
  }
  // An entry of either list box: its text right after the box's frame.
  bool listShows(const std::string& entry) const { return screenShows("│" + entry + "  "); }
  // The field's old text goes first.
  void typeSpec(const char* text) {
    desktop_.key(kKeyEnd);
    for (int i = 0; i < 16; ++i) desktop_.key(kKeyBackspace);
    desktop_.type(text);
    desktop_.key(kKeyEnter);
  }
};

TEST_F(OpenDialogTest, ANameWithABlankOpensInANewView) {
  desktop_.altLetter('o');
  desktop_.whenReached([&] {
    EXPECT_TRUE(screenShows("Select File"));
    EXPECT_TRUE(screenShows("Directory: " + work()));
    EXPECT_TRUE(listShows("a b.txt"));
    EXPECT_TRUE(listShows("notes.log"));
    EXPECT_TRUE(listShows("[sub]"));
    EXPECT_TRUE(listShows("[..]"));
    EXPECT_TRUE(listShows("[/]"));
  });
  typeSpec("a b.txt");
  desktop_.runUntilIdle();
  EXPECT_FALSE(screenShows("Select File"));
  EXPECT_EQ(openViews(), (std::vector<std::string>{inWork("one.txt"), inWork("a b.txt")}));
  exitConfirmed();
}

TEST_F(OpenDialogTest, APatternRefillsTheListsAndADirectoryIsEntered) {
  desktop_.altLetter('o');
  typeSpec("*.log");
  desktop_.whenReached([&] {
    EXPECT_TRUE(screenShows("Select File"));
    EXPECT_TRUE(listShows("notes.log"));
    EXPECT_FALSE(listShows("one.txt"));
  });
  typeSpec("sub");
  desktop_.whenReached([&] {
    EXPECT_TRUE(screenShows("Directory: " + inWork("sub")));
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
  desktop_.key(kKeyTab);
  desktop_.key(kKeyTab);
  desktop_.type("s");
  desktop_.key(kKeyEnter);
  desktop_.whenReached([&] {
    EXPECT_TRUE(screenShows("Directory: " + inWork("sub")));
    EXPECT_TRUE(listShows("three.txt"));
  });
  desktop_.type("*.log");
  desktop_.key(kKeyEnter);
  desktop_.whenReached([&] {
    EXPECT_TRUE(screenShows("File Spec: *.log "));
    EXPECT_TRUE(listShows("four.log"));
    EXPECT_FALSE(listShows("three.txt"));
  });
  typeSpec("four.log");
  desktop_.runUntilIdle();
  EXPECT_EQ(openViews(), (std::vector<std::string>{inWork("one.txt"), inWork("sub/four.log")}));
  exitConfirmed();
}

// A name wider than the field scrolls it; the spec that replaces the name
// is shown from its start, and what is typed after it shows too.
TEST_F(OpenDialogTest, ASpecReplacingALongNameIsShownFromItsStart) {
  write("sub/four.log", "four\n");
  desktop_.altLetter('o');
  typeSpec(inWork("sub").c_str());
  desktop_.whenReached([&] {
    EXPECT_TRUE(screenShows("Directory: " + inWork("sub")));
    EXPECT_TRUE(screenShows("File Spec: *  "));
  });
  desktop_.type(".log");
  desktop_.whenReached([&] { EXPECT_TRUE(screenShows("File Spec: *.log ")); });
  desktop_.key(kKeyEnter);
  desktop_.whenReached([&] {
    EXPECT_TRUE(listShows("four.log"));
    EXPECT_FALSE(listShows("three.txt"));
  });
  desktop_.key(kKeyEsc);
  desktop_.runUntilIdle();
  exitConfirmed();
}

TEST_F(OpenDialogTest, CancelOpensNothing) {
  desktop_.altLetter('o');
  desktop_.type("a b.txt");
  desktop_.key(kKeyEsc);
  desktop_.runUntilIdle();
  EXPECT_FALSE(screenShows("Select File"));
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
  chooseListed(1);
  chooseListed(2);
  EXPECT_EQ(openViews(), both);
  auto* focused = reinterpret_cast<WindowObject*>(GetWindowLongPtr(GetFocus(), 0));
  auto* view = dynamic_cast<ViewWindow*>(focused);
  ASSERT_NE(view, nullptr);
  EXPECT_STREQ(view->fileName(), inWork("two.txt").c_str());
  exitConfirmed();
}

TEST_F(ProgramTest, TheWindowListWrapsAroundForPrevAndNext) {
  for (const char* name : {"one.txt", "two.txt", "three.txt"}) write(name, "text\n");
  start({"one.txt", "two.txt", "three.txt"});
  EXPECT_EQ(listedAt(0), inWork("three.txt"));
  EXPECT_EQ(listedAt(windowMenu().count()), inWork("one.txt"));
  EXPECT_EQ(listedAt(2), inWork("two.txt"));
  EXPECT_EQ(windowMenu().renameListedWindow(inWork("two.txt").c_str(), "renamed"), 2);
  EXPECT_EQ(windowMenu().findListedWindow("renamed"), 2);
  EXPECT_EQ(windowMenu().renameListedWindow("absent", "x"), -1);
  exitConfirmed();
}

// Sixty files on a screen of 25 rows: every one is listed, the last is
// seen once the list has scrolled to it, and choosing it opens it.
TEST_F(ProgramTest, AWindowListLongerThanTheScreenShowsEveryFile) {
  std::vector<std::string> names;
  for (int i = 1; i <= 60; ++i) {
    names.push_back("file" + std::to_string(i) + ".txt");
    write(names.back(), "text of " + names.back() + "\n");
  }
  start(names);
  EXPECT_EQ(windowMenu().count(), 61);
  desktop_.altLetter('w');
  desktop_.whenReached([&] { EXPECT_FALSE(screenShows(inWork("file60.txt"))); });
  for (int i = 0; i < 61; ++i) desktop_.key(kKeyDown);
  desktop_.whenReached([&] { EXPECT_TRUE(screenShows(inWork("file60.txt"))); });
  desktop_.key(kKeyEnter);
  desktop_.runUntilIdle();
  EXPECT_TRUE(screenShows("text of file60.txt"));
  exitConfirmed();
}

TEST_F(ProgramTest, WithNoFileTheWindowListYieldsNothing) {
  RecordingPresenter presenter;
  start({"missing.txt"});
  EXPECT_TRUE(openViews().empty());
  EXPECT_EQ(windowMenu().count(), 0);
  EXPECT_EQ(listedAt(1), "");
  exitConfirmed();
}

// Each of these items shows its dialog; Esc takes it away again.
struct MenuItemCase {
  char shortcut;  // 0: through the File menu's hot letter instead
  char fileMenuLetter;
  const char* shows;
};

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
  desktop_.whenReached([&] { EXPECT_TRUE(screenShows(GetParam().shows)) << GetParam().shows; });
  desktop_.key(kKeyEsc);
  desktop_.runUntilIdle();
  EXPECT_FALSE(screenShows(GetParam().shows));
  EXPECT_TRUE(running());
  exitConfirmed();
}

INSTANTIATE_TEST_SUITE_P(Items, FrameItemTest,
                         ::testing::Values(MenuItemCase{0, 'a', "Version 1.1r0 for MS-DOS"},
                                           MenuItemCase{0, 'd', "Edit Defaults"},
                                           MenuItemCase{'z', 0, "ASCII"},
                                           MenuItemCase{'c', 0, "Calculator"}));

// Ways of leaving the view for a moment; each ends with the focus given
// back to the view, whose arrow keys scroll it again.
struct FocusTripCase {
  const char* name;
  std::function<void(HeadlessDesktop&)> script;
};

void PrintTo(const FocusTripCase& c, std::ostream* out) { *out << c.name; }

class FocusTripTest : public ProgramTest, public ::testing::WithParamInterface<FocusTripCase> {};

TEST_P(FocusTripTest, TheFocusReturnsToTheView) {
  std::string lines;
  for (int i = 1; i <= 40; ++i) lines += "line " + std::to_string(i) + "\n";
  std::string viewed = write("one.txt", lines);
  start({"one.txt"});
  HWND view = GetFocus();
  GetParam().script(desktop_);
  desktop_.runUntilIdle();
  EXPECT_EQ(GetFocus(), view);
  desktop_.key(kKeyDown);
  desktop_.runUntilIdle();
  EXPECT_NE(viewTitle().find("2#"), std::string::npos) << viewTitle();
  exitConfirmed();
}

INSTANTIATE_TEST_SUITE_P(Trips, FocusTripTest,
                         ::testing::Values(FocusTripCase{"FramesEntryOfTheWindowMenu",
                                                         [](HeadlessDesktop& d) {
                                                           d.altLetter('w');
                                                           d.key(kKeyDown);
                                                           d.key(kKeyEnter);
                                                         }},
                                           FocusTripCase{"SystemMenuFromAClickOnTheSystemBox",
                                                         [](HeadlessDesktop& d) {
                                                           d.click(2, 0);
                                                           d.key(kKeyEsc);
                                                         }},
                                           FocusTripCase{"SystemMenuByKeyClosedWithEsc",
                                                         [](HeadlessDesktop& d) {
                                                           d.key(kKeyAltMinus);
                                                           d.key(kKeyEsc);
                                                         }},
                                           FocusTripCase{
                                               "AClickOnTheDesktopRow",
                                               [](HeadlessDesktop& d) { d.click(40, 0); }}),
                         [](const ::testing::TestParamInfo<FocusTripCase>& param) {
                           return std::string(param.param.name);
                         });

TEST_F(ProgramTest, WithTheLastViewClosedTheFramesKeysStillWork) {
  write("one.txt", "one\n");
  start({"one.txt"});
  desktop_.altLetter('k');
  desktop_.runUntilIdle();
  EXPECT_TRUE(openViews().empty());
  desktop_.altLetter('o');
  desktop_.whenReached([&] { EXPECT_TRUE(screenShows("Select File")); });
  desktop_.key(kKeyEsc);
  desktop_.runUntilIdle();
  EXPECT_FALSE(screenShows("Select File"));
  exitConfirmed();
}

TEST_F(ProgramTest, LayerWindowsStacksTheViewsInEqualShares) {
  for (const char* name : {"one.txt", "two.txt", "three.txt"}) write(name, name);
  start({"one.txt", "two.txt", "three.txt"});
  chooseListed(2);
  chooseListed(3);
  desktop_.altLetter('y');
  desktop_.runUntilIdle();
  ASSERT_EQ(openViews().size(), 3u);
  // 23 rows under the title and the menu bar: 7 for each view, none
  // overlapping another, the last row left over.
  for (int row : {2, 9, 16})
    EXPECT_NE(desktop_.rowText(row).find("Bytes"), std::string::npos) << row;
  EXPECT_NE(desktop_.rowText(22).find("◄"), std::string::npos);
  EXPECT_EQ(desktop_.rowText(23).find("◄"), std::string::npos);
  exitConfirmed();
}

TEST_F(ProgramTest, TheClientColoursOfEditDefaultsReachTheViewsTextAndGuides) {
  write("one.txt", "text\n");
  start({"one.txt"});
  std::string statusLine = desktop_.dump(0, 2, 79, 2, true);
  // The foreground field has the focus first; Ok is five stops past the
  // background field.
  desktop_.altLetter('f');
  desktop_.type("d");
  desktop_.type("14");
  desktop_.key(kKeyTab);
  desktop_.type("1");
  for (int i = 0; i < 5; ++i) desktop_.key(kKeyTab);
  desktop_.key(kKeyEnter);
  desktop_.altLetter('g');
  desktop_.runUntilIdle();
  // Guides on rows 3 to 5, the line under them, then the blank rows.
  EXPECT_EQ(desktop_.dump(1, 3, 4, 6, true),
            "{e1}    \n"
            "{e1}    \n"
            "{e1}1234\n"
            "{e1}text\n");
  EXPECT_EQ(desktop_.background(1, 7), 1);
  // The status line is the title, drawn in the title bar's colours.
  EXPECT_EQ(desktop_.dump(0, 2, 79, 2, true), statusLine);
  exitConfirmed();
}

// Line n (from 1) of the wide file: as wide as the screen, so that a
// window over it covers text.
std::string wideLine(int n) {
  std::string line = "row " + std::to_string(n) + " ";
  while (line.size() < 78) line += static_cast<char>('a' + line.size() % 26);
  return line;
}

std::string wideLines(int count) {
  std::string lines;
  for (int n = 1; n <= count; ++n) lines += wideLine(n) + "\n";
  return lines;
}

TEST_F(ProgramTest, AResizeUnderADialogDrawsItWholeAndItsBackgroundComesBack) {
  write("wide.txt", wideLines(40));
  start({"wide.txt"});
  std::string view = desktop_.dump(0, 0, 79, kRows - 1, true);
  std::string dialog;
  desktop_.altLetter('s');
  desktop_.whenReached([&] { dialog = desktop_.dump(0, 0, 79, kRows - 1, true); });
  desktop_.resize(3, 10);
  desktop_.resize(kRows, 80);
  desktop_.whenReached([&] {
    EXPECT_TRUE(screenShows("Search Text"));
    EXPECT_EQ(desktop_.dump(0, 0, 79, kRows - 1, true), dialog);
  });
  desktop_.key(kKeyEsc);
  desktop_.runUntilIdle();
  EXPECT_EQ(desktop_.dump(0, 0, 79, kRows - 1, true), view);
  // Scrolled by a line, every row under the dialog's place shows its line.
  desktop_.key(kKeyDown);
  desktop_.runUntilIdle();
  for (int row = 3; row < kRows - 1; ++row)
    EXPECT_EQ(desktop_.cellText(1, row, 78), wideLine(row - 1)) << row;
  exitConfirmed();
}

TEST_F(ProgramTest, LayeredViewsFollowTheFramesSizeAndComeBackUnchanged) {
  write("one.txt", wideLines(60));
  write("two.txt", wideLines(60));
  start({"one.txt", "two.txt"});
  chooseListed(2);
  desktop_.altLetter('y');
  desktop_.runUntilIdle();
  std::string layered = desktop_.dump(0, 0, 79, kRows - 1, true);
  // The rows with a view's status line, and the last row with a view's
  // bottom edge.
  auto titleRows = [&](int rows) {
    std::vector<int> found;
    for (int row = 0; row < rows; ++row)
      if (desktop_.rowText(row).find("Bytes") != std::string::npos) found.push_back(row);
    return found;
  };
  auto lastBottom = [&](int rows) {
    int found = -1;
    for (int row = 0; row < rows; ++row)
      if (desktop_.rowText(row).find("◄") != std::string::npos) found = row;
    return found;
  };
  ASSERT_EQ(titleRows(kRows), (std::vector<int>{2, 13}));
  desktop_.resize(40, 100);
  desktop_.whenReached([&] {
    std::vector<int> rows = titleRows(40);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], 2);
    EXPECT_GT(rows[1], 13);
    EXPECT_GE(lastBottom(40), 36);
    // Both as wide as the frame, the second with the focus.
    EXPECT_EQ(desktop_.cellText(99, rows[0], 1), "┐");
    EXPECT_EQ(desktop_.cellText(99, rows[1], 1), "╗");
  });
  desktop_.resize(3, 10);
  desktop_.resize(kRows, 80);
  desktop_.runUntilIdle();
  EXPECT_EQ(desktop_.dump(0, 0, 79, kRows - 1, true), layered);
  exitConfirmed();
}

// The program's views, in creation order.
std::vector<ViewWindow*> viewObjects() {
  std::vector<ViewWindow*> views;
  HWND frame = Application::current()->frame()->window();
  for (HWND child = GetWindow(frame, GW_CHILD); child; child = GetNextWindow(child, GW_HWNDNEXT)) {
    auto* object = reinterpret_cast<WindowObject*>(GetWindowLongPtr(child, 0));
    if (auto* view = dynamic_cast<ViewWindow*>(object)) views.push_back(view);
  }
  return views;
}

// A view's client rectangle is the area it shows: its right and bottom lie
// just past the last client cell, and the visible rows and columns count
// those cells, at a few screen sizes and numbers of layered views.
TEST_F(ProgramTest, AViewsClientRectangleIsTheAreaItShows) {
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
    desktop_.resize(c.rows, c.columns);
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
        EXPECT_EQ(desktop_.cellText(left, top + r, c.clientColumns), line) << r;
      }
      // The scroll bars stand just past the last client column and row.
      EXPECT_EQ(desktop_.cellText(left + c.clientColumns, top, 1), "▲");
      EXPECT_EQ(desktop_.cellText(left, top + c.clientRows, 1), "◄");
    }
    exitConfirmed();
    delete session_;
    session_ = nullptr;
  }
}

// A share of one row is too small for a window: the twelfth view, opened
// into a layer of eleven two-row windows, keeps the frame's full size.
TEST_F(ProgramTest, ViewsAreNotLayeredIntoWindowsOfOneRow) {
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

TEST_F(ProgramTest, AnUnwritableDataDirectoryIsToldOnceAndTheProgramRuns) {
  std::string viewed = write("one.txt", "one\n");
  // Neither the per-user directory nor the start directory takes a file.
  ScopedVariable config("XDG_CONFIG_HOME", "/proc/zt-no-such-directory");
  std::filesystem::current_path("/proc");
  RecordingPresenter presenter;
  start({viewed});
  session_->tellAfterStart();
  session_->tellAfterStart();
  EXPECT_EQ(presenter.texts(), std::vector<std::string>{"Settings cannot be saved."});
  EXPECT_EQ(openViews(), std::vector<std::string>{viewed});
  exitConfirmed();
  EXPECT_EQ(presenter.texts(), std::vector<std::string>{"Settings cannot be saved."});
}

TEST_F(ProgramTest, RecordedPositionsAreRestoredInTextAndDumpMode) {
  // Lines of exactly 100 bytes: the line at byte 2000 is line 21.
  std::string lines;
  for (int i = 1; i <= 100; ++i) {
    std::string line = "line " + std::to_string(i);
    lines += line + std::string(99 - line.size(), '.') + "\n";
  }
  std::string text = write("text.txt", lines);
  std::string dump = write("dump.txt", lines);
  KeyedStrings records;
  records.put(text.c_str(), "0,0,2000");
  records.put(dump.c_str(), "1,0,4096");
  records.put("DEFAULT_PATH", work().c_str());
  std::filesystem::create_directories(root_.file("home/.config/zt"));
  {
    ScopedDirectory into(root_.file("home/.config/zt"));
    ASSERT_TRUE(records.save("ztenv.dat"));
  }
  // Keys in order: the dump first, at dump line 256 (257th, counted from 1).
  start();
  EXPECT_NE(viewTitle().find("257#"), std::string::npos) << viewTitle();
  EXPECT_EQ(desktop_.rowText(3).find("║ 00001000 2e 2e 2e 0a 6c 69 6e 65 20 34 32"), 0u)
      << desktop_.rowText(3);
  chooseListed(2);
  EXPECT_TRUE(screenShows("21#"));
  EXPECT_TRUE(screenShows("line 21...."));
  EXPECT_FALSE(screenShows("line 20...."));
  exitConfirmed();
}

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
  desktop_.key(kKeyPgDn);
  desktop_.altLetter('s');
  desktop_.whenReached([&] {
    ASSERT_TRUE(screenShows("Search Text"));
    EXPECT_EQ(desktop_.rowText(3).find("│line 22 "), 0u) << desktop_.rowText(3);
    session_->saveAtOnce();
  });
  desktop_.key(kKeyEsc);
  desktop_.runUntilIdle();
  KeyedStrings saved;
  saved.load(userFile("ztenv.dat").c_str());
  ASSERT_NE(saved.lookup(viewed.c_str()), nullptr);
  EXPECT_EQ(saved.lookup(viewed.c_str())->data(), "0,0," + std::to_string(lines.find("line 22\n")));
  ASSERT_NE(saved.lookup("DEFAULT_PATH"), nullptr);
  EXPECT_STREQ(saved.lookup("DEFAULT_PATH")->data(), work().c_str());
  EXPECT_EQ(TempDir::read(userFile("ztcfgd.dat")), builtInSettingsBytes());
  exitConfirmed();
}

struct FirstLineCase {
  const char* name;
  std::vector<std::string> arguments;
  const char* recorded;            // the place kept for lines.txt; null: none
  std::vector<std::string> shown;  // on the screen, the first at the start of the top row
  std::vector<std::string> notShown;
};

void PrintTo(const FirstLineCase& line, std::ostream* out) { *out << line.name; }

class FirstLineTest : public ProgramTest, public ::testing::WithParamInterface<FirstLineCase> {};

// lines.txt holds "line 1" to "line 200", "-name" a copy of it, bytes.bin
// every byte value four times over (shown as a dump).
TEST_P(FirstLineTest, TheFirstViewShowsTheLineAskedForWhateverPlaceWasKept) {
  const FirstLineCase& row = GetParam();
  std::string lines;
  for (int i = 1; i <= 200; ++i) lines += "line " + std::to_string(i) + "\n";
  std::string text = write("lines.txt", lines);
  write("-name", lines);
  std::string bytes;
  for (int i = 0; i < 1024; ++i) bytes += static_cast<char>(i & 0xFF);
  write("bytes.bin", bytes);
  KeyedStrings records;
  if (row.recorded) records.put(text.c_str(), row.recorded);
  records.put("DEFAULT_PATH", work().c_str());
  std::filesystem::create_directories(root_.file("home/.config/zt"));
  {
    ScopedDirectory into(root_.file("home/.config/zt"));
    ASSERT_TRUE(records.save("ztenv.dat"));
  }
  startWithOptions(row.arguments);
  ASSERT_EQ(openViews().size(), 1u);
  EXPECT_EQ(desktop_.rowText(3).find(row.shown.at(0)), 0u) << desktop_.rowText(3);
  for (const std::string& part : row.shown) EXPECT_TRUE(screenShows(part)) << part;
  for (const std::string& part : row.notShown) EXPECT_FALSE(screenShows(part)) << part;
  exitConfirmed();
}

// The kept place is read only when no name is given: the last run's files
// come back.  "line 101" starts at byte 792 of lines.txt.
INSTANTIATE_TEST_SUITE_P(
    Options, FirstLineTest,
    ::testing::Values(
        FirstLineCase{"The kept place without a line", {}, "0,0,792", {"║line 101 "}, {}},
        FirstLineCase{"A line wins over the kept place",
                      {"+40"},
                      "0,0,792",
                      {"║line 40 ", "line 41 "},
                      {"line 39 ", "line 101 "}},
        FirstLineCase{"Line zero", {"+0"}, "0,0,792", {"║line 1 "}, {}},
        FirstLineCase{"A negative line", {"+-5"}, "0,0,792", {"║line 1 "}, {}},
        FirstLineCase{"A line with a name", {"lines.txt", "+40"}, nullptr, {"║line 40 "}, {}},
        FirstLineCase{"A line beyond 64 bits shows the last page",
                      {"+99999999999999999999", "lines.txt"},
                      nullptr,
                      {"║line 1", "line 199 ", "line 200 "},
                      {"line 1 ", "line 2 "}},
        FirstLineCase{"The first name that opens",
                      {"+7", "missing.txt", "lines.txt"},
                      nullptr,
                      {"║line 7 "},
                      {}},
        FirstLineCase{
            "A name after the options' end", {"+7", "--", "-name"}, nullptr, {"║line 7 "}, {}},
        FirstLineCase{
            "A dump line", {"+3", "bytes.bin"}, nullptr, {"║ 00000020 20 21 22"}, {"00000010 "}},
        FirstLineCase{"A dump line past the end",
                      {"+99999999999999999999", "bytes.bin"},
                      nullptr,
                      {"║ 00000", "000003F0 f0 f1"},
                      {"00000000 "}}),
    [](const ::testing::TestParamInfo<FirstLineCase>& param) {
      std::string name;
      for (const char* c = param.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

struct CommandLineCase {
  const char* name;
  std::vector<std::string> arguments;
  std::vector<std::string> viewed;  // in work/
  std::vector<std::string> listed;  // after the frame's title and the view
  const char* told;                 // the one box after the first screen; null: none
};

void PrintTo(const CommandLineCase& line, std::ostream* out) { *out << line.name; }

class CommandLineTest : public ProgramTest,
                        public ::testing::WithParamInterface<CommandLineCase> {};

TEST_P(CommandLineTest, TheFirstNameThatOpensIsViewedAndTheLaterOnesAreListed) {
  RecordingPresenter presenter;
  for (const char* name : {"one.txt", "two.txt", "a b.txt", "-dash.txt", "line\nfeed.txt"}) {
    write(name, std::string("content of ") + name + "\n");
  }
  write("empty.txt", "");
  std::filesystem::create_directories(inWork("sub"));
  write("sub/three.txt", "three\n");
  ASSERT_EQ(mkfifo(inWork("fifo").c_str(), 0600), 0);
  start(GetParam().arguments);
  std::vector<std::string> viewed;
  for (const std::string& name : GetParam().viewed) viewed.push_back(inWork(name));
  EXPECT_EQ(openViews(), viewed);
  std::vector<std::string> listed;
  for (int position = viewed.empty() ? 1 : 2; position < windowMenu().count(); ++position)
    listed.push_back(listedAt(position));
  std::vector<std::string> expected;
  for (const std::string& name : GetParam().listed) expected.push_back(inWork(name));
  EXPECT_EQ(listed, expected);
  std::vector<std::string> told;
  if (GetParam().told) told.emplace_back(GetParam().told);
  EXPECT_EQ(presenter.texts(), told);
  exitConfirmed();
}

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
      for (const char* c = param.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

TEST_F(ProgramTest, AnEmptyFileIsViewedWithTheFileErrorText) {
  write("empty.txt", "");
  RecordingPresenter presenter;
  start({"empty.txt"});
  EXPECT_TRUE(screenShows("A file error ocurred or file is zero length."));
  EXPECT_TRUE(presenter.texts().empty());
  exitConfirmed();
}

TEST_F(ProgramTest, AnUnreadableFileBesideReadableOnesIsNamed) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  std::string secret = write("secret.txt", "secret\n");
  ASSERT_EQ(::chmod(secret.c_str(), 0), 0);
  write("one.txt", "one\n");
  write("two.txt", "two\n");
  RecordingPresenter presenter;
  start({"secret.txt", "one.txt", "secret.txt", "two.txt"});
  EXPECT_EQ(openViews(), std::vector<std::string>{inWork("one.txt")});
  EXPECT_EQ(listedAt(2), inWork("two.txt"));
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
  arguments.push_back("a-very-long-directory-name-for-the-test/" + std::string(30, 'x') + ".txt");
  for (int i = 1; i <= 13; ++i) arguments.push_back("missing-" + std::to_string(i));
  RecordingPresenter presenter;
  start(arguments);
  std::string told =
      "No file could be opened.\n"
      "Can't open a-very-lo...xxxxxxxxxxxxxxxxxxxx.txt: no such file or directory.\n";
  for (int i = 1; i <= 9; ++i)
    told += "Can't open missing-" + std::to_string(i) + ": no such file or directory.\n";
  told += "... and 4 more.";
  EXPECT_EQ(presenter.texts(), std::vector<std::string>{told});
  exitConfirmed();
}

}  // namespace
}  // namespace zt::testing
