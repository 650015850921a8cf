// The terminal program's session on an empty test desktop, for the tests
// of the program and of the screen it shows: a home of its own under a
// temporary directory, files to view in work/, started in work/ unless
// told otherwise.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/application.h"
#include "shell/build_table.h"
#include "shell/frame/frame_window.h"
#include "shell/program/command_line.h"
#include "shell/program/program_session.h"
#include "shell/settings_layout.h"
#include "shell/settings_table.h"
#include "shell/window_object.h"
#include "support/keyed/keyed_strings.h"
#include "testing/desktop/build_row_scope.h"
#include "testing/desktop/test_desktop.h"
#include "testing/temp_dir.h"
#include "viewer/view_window.h"

namespace zt::testing {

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

// The program's views, in creation order.
inline std::vector<ViewWindow*> viewObjects() {
  std::vector<ViewWindow*> views;
  HWND frame = Application::current()->frame()->window();
  for (HWND child = GetWindow(frame, GW_CHILD); child; child = GetNextWindow(child, GW_HWNDNEXT)) {
    auto* object = reinterpret_cast<WindowObject*>(GetWindowLongPtr(child, 0));
    if (auto* view = dynamic_cast<ViewWindow*>(object)) views.push_back(view);
  }
  return views;
}

// The views the frame holds, by their files' full names, in child order.
inline std::vector<std::string> openViews() {
  std::vector<std::string> names;
  for (ViewWindow* view : viewObjects()) names.emplace_back(view->fileName());
  return names;
}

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
  // The places kept for the next start, as the per-user ztenv.dat.
  void keepPlaces(const KeyedStrings& records) {
    std::filesystem::create_directories(root_.file("home/.config/zt"));
    ScopedDirectory into(root_.file("home/.config/zt"));
    ASSERT_TRUE(records.save("ztenv.dat"));
  }

  void start(const std::vector<std::string>& arguments = {}) {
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
    desktop_.whenReached([&] { EXPECT_TRUE(desktop_.shows("Exit ZT/DOS?")); });
    desktop_.key(VK_RETURN);
    desktop_.runUntilIdle();
    EXPECT_FALSE(running());
    session_->finish();
    EXPECT_EQ(desktop_.unsupportedCalls(), std::vector<std::string>{});
  }
  // The status line of the first view, its caption.
  std::string viewTitle() const {
    std::vector<ViewWindow*> views = viewObjects();
    char text[512] = {};
    if (!views.empty()) GetWindowText(views.front()->window(), text, sizeof text);
    return text;
  }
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
  BuildRowScope build_{kTerminalBuild};
  TestDesktop desktop_;
  ProgramSession* session_ = nullptr;
};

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
  // An entry of either list box of the dialog.
  bool listShows(const std::string& entry) const {
    HWND dialog = desktop_.topDialog();
    for (const ShownControl& control : desktop_.controls(dialog)) {
      if (control.kind != ControlKind::kList) continue;
      for (const std::string& item : desktop_.listItems(dialog, control.id))
        if (item == entry) return true;
    }
    return false;
  }
  // The text of the dialog's spec field.
  std::string spec() const {
    for (const ShownControl& control : desktop_.controls(desktop_.topDialog()))
      if (control.kind == ControlKind::kEdit) return control.text;
    return "";
  }
  // The field's old text goes first.
  void typeSpec(const char* text) {
    desktop_.key(VK_END);
    for (int i = 0; i < 16; ++i) desktop_.key(VK_BACK);
    desktop_.type(text);
    desktop_.key(VK_RETURN);
  }
};

// Line n (from 1) of the wide file: as wide as the screen, so that a
// window over it covers text.
inline std::string wideLine(int n) {
  std::string line = "row " + std::to_string(n) + " ";
  while (line.size() < 78) line += static_cast<char>('a' + line.size() % 26);
  return line;
}

inline std::string wideLines(int count) {
  std::string lines;
  for (int n = 1; n <= count; ++n) lines += wideLine(n) + "\n";
  return lines;
}

// A start with a first line asked for, and what the first view shows.
// lines.txt holds "line 1" to "line 200", "-name" a copy of it, bytes.bin
// every byte value four times over (shown as a dump).
struct FirstLineCase {
  const char* name;
  std::vector<std::string> arguments;
  const char* recorded;  // the place kept for lines.txt; null: none
  std::string top;       // how the top row begins
  // How rows of the view begin, a blank after a row's last character.
  std::vector<std::string> shown;
  std::vector<std::string> notShown;
};

inline void PrintTo(const FirstLineCase& line, std::ostream* out) { *out << line.name; }

// The kept place is read only when no name is given: the last run's files
// come back.  "line 101" starts at byte 792 of lines.txt.
inline std::vector<FirstLineCase> firstLineCases() {
  return {
      {"The kept place without a line", {}, "0,0,792", "line 101 ", {}, {}},
      {"A line wins over the kept place",
       {"+40"},
       "0,0,792",
       "line 40 ",
       {"line 41 "},
       {"line 39 ", "line 101 "}},
      {"Line zero", {"+0"}, "0,0,792", "line 1 ", {}, {}},
      {"A negative line", {"+-5"}, "0,0,792", "line 1 ", {}, {}},
      {"A line with a name", {"lines.txt", "+40"}, nullptr, "line 40 ", {}, {}},
      {"A line beyond 64 bits shows the last page",
       {"+99999999999999999999", "lines.txt"},
       nullptr,
       "line 1",
       {"line 199 ", "line 200 "},
       {"line 1 ", "line 2 "}},
      {"The first name that opens", {"+7", "missing.txt", "lines.txt"}, nullptr, "line 7 ", {}, {}},
      {"A name after the options' end", {"+7", "--", "-name"}, nullptr, "line 7 ", {}, {}},
      {"A dump line", {"+3", "bytes.bin"}, nullptr, " 00000020 20 21 22", {}, {" 00000010 "}},
      {"A dump line past the end",
       {"+99999999999999999999", "bytes.bin"},
       nullptr,
       " 00000",
       {" 000003F0 f0 f1"},
       {" 00000000 "}},
  };
}

inline std::string firstLineCaseName(const ::testing::TestParamInfo<FirstLineCase>& param) {
  std::string name;
  for (const char* c = param.param.name; *c; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  return name;
}

class FirstLineTest : public ProgramTest, public ::testing::WithParamInterface<FirstLineCase> {
 protected:
  // Writes the files and the place kept, and starts with the arguments.
  void startCase(const FirstLineCase& c) {
    std::string lines;
    for (int i = 1; i <= 200; ++i) lines += "line " + std::to_string(i) + "\n";
    std::string text = write("lines.txt", lines);
    write("-name", lines);
    std::string bytes;
    for (int i = 0; i < 1024; ++i) bytes += static_cast<char>(i & 0xFF);
    write("bytes.bin", bytes);
    KeyedStrings records;
    if (c.recorded) records.put(text.c_str(), c.recorded);
    records.put("DEFAULT_PATH", work().c_str());
    keepPlaces(records);
    startWithOptions(c.arguments);
  }
};

}  // namespace zt::testing
