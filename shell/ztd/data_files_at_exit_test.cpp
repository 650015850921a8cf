// What the terminal program keeps in its data files at the end, when
// another run shares them, when files were only listed, and when they
// cannot be written.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shell/application.h"
#include "shell/frame/frame_window.h"
#include "shell/program/program_session.h"
#include "support/keyed/keyed_strings.h"
#include "testing/desktop/build_row_scope.h"
#include "testing/desktop/headless_desktop.h"
#include "testing/recording_presenter.h"
#include "testing/temp_dir.h"
#include "testing/test_scopes.h"
#include "viewer/view_window.h"

namespace zt::testing {
namespace {

// The terminal program on an empty desktop, with a home of its own and
// started in work/, where the files it views are.
class DataFilesAtExitTest : public ::testing::Test {
 protected:
  DataFilesAtExitTest() {
    std::filesystem::create_directories(root_.file("work"));
    std::filesystem::create_directories(root_.file("home/.config/zt"));
    std::filesystem::current_path(root_.file("work"));
  }
  ~DataFilesAtExitTest() override { delete session_; }

  std::string write(const std::string& name, const std::string& bytes) const {
    return root_.write("work/" + name, bytes);
  }
  std::string userFile(const std::string& name) const {
    return root_.file("home/.config/zt/" + name);
  }
  void start(std::vector<std::string> arguments = {}) {
    delete session_;
    std::vector<const char*> names;
    for (const std::string& a : arguments) names.push_back(a.c_str());
    session_ = new ProgramSession;
    ASSERT_TRUE(session_->start(static_cast<int>(names.size()), names.data()));
    desktop_.runUntilIdle();
  }
  void exitConfirmed() {
    desktop_.altLetter('x');
    desktop_.key(kKeyEnter);
    desktop_.runUntilIdle();
    ASSERT_EQ(Application::current()->frame(), nullptr);
    session_->finish();
  }
  // The value kept in ztenv.dat under `key`, or "(none)".
  std::string recordOf(const std::string& key) const {
    KeyedStrings saved;
    saved.load(userFile("ztenv.dat").c_str());
    CharBuf* value = saved.lookup(key.c_str());
    return value ? value->data() : "(none)";
  }
  ViewWindow* focusedView() const {
    return dynamic_cast<ViewWindow*>(
        reinterpret_cast<WindowObject*>(GetWindowLongPtr(GetFocus(), 0)));
  }

  TempDir root_;
  CurrentDirectoryScope directory_;
  EnvironmentScope home_{"HOME", root_.file("home")};
  EnvironmentScope config_{"XDG_CONFIG_HOME", root_.file("home/.config")};
  BuildRowScope build_{kTerminalBuild};
  HeadlessDesktop desktop_{25, 80};
  ProgramSession* session_ = nullptr;
};

// Another run, on other files and on one this run views too, saves while
// this one runs: its records stay, and for the shared file this run's,
// the last to end.
TEST_F(DataFilesAtExitTest, RecordsAnotherRunSavedMeanwhileAreKept) {
  std::string mine = write("mine.txt", "mine\n");
  start({"mine.txt"});
  KeyedStrings other;
  other.put(root_.file("work/theirs.txt").c_str(), "0,0,5");
  other.put(mine.c_str(), "0,0,99");
  other.put("DEFAULT_PATH", "/elsewhere");
  ASSERT_TRUE(other.save(userFile("ztenv.dat").c_str()));
  exitConfirmed();
  EXPECT_EQ(recordOf(root_.file("work/theirs.txt")), "0,0,5");
  EXPECT_EQ(recordOf(mine), "0,0,0");
  EXPECT_EQ(recordOf("DEFAULT_PATH"), root_.file("work"));
}

// Files only listed are kept too, without a place: the next run without
// names lists them again, and one that is binary still opens as a dump.
TEST_F(DataFilesAtExitTest, FilesOnlyListedComeBackAndABinaryOneOpensAsADump) {
  std::string text = write("a.txt", "text\n");
  std::string binary = write("b.bin", std::string("\x01\x02\x00\x03\xff binary", 12));
  start({"a.txt", "b.bin"});
  exitConfirmed();
  EXPECT_EQ(recordOf(binary), "");

  start();
  EXPECT_EQ(FrameWindow::current()->windowMenu().findListedWindow(binary.c_str()), 2);
  HMENU menu = Application::current()->windowListMenu();
  SendMessage(Application::current()->frame()->window(), WM_COMMAND, GetMenuItemID(menu, 2), 0);
  desktop_.runUntilIdle();
  ASSERT_NE(focusedView(), nullptr);
  EXPECT_STREQ(focusedView()->fileName(), binary.c_str());
  EXPECT_TRUE(focusedView()->dumpMode());
  exitConfirmed();
  EXPECT_EQ(recordOf(binary), "1,0,0");
}

// Past the file-size limit (a full disk alike) neither file is written:
// one box names both and why, the old files stay, and the program is not
// ended by the limit's signal.
TEST_F(DataFilesAtExitTest, FilesThatCannotBeWrittenAreToldInOneBoxAndKeptAsTheyWere) {
  write("a.txt", "text\n");
  start({"a.txt"});
  exitConfirmed();
  std::string environment = TempDir::read(userFile("ztenv.dat"));
  std::string settings = TempDir::read(userFile("ztcfgd.dat"));
  ASSERT_FALSE(environment.empty());

  write("b.txt", "other\n");
  RecordingPresenter presenter;
  start({"b.txt"});
  rlimit before;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit small = before;
  small.rlim_cur = 4;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  exitConfirmed();
  ::setrlimit(RLIMIT_FSIZE, &before);

  EXPECT_EQ(presenter.texts(), std::vector<std::string>{"Can't open ztenv.dat: file too large.\n"
                                                        "Can't open ztcfgd.dat: file too large."});
  EXPECT_EQ(TempDir::read(userFile("ztenv.dat")), environment);
  EXPECT_EQ(TempDir::read(userFile("ztcfgd.dat")), settings);
}

}  // namespace
}  // namespace zt::testing
