// "-" on the command line is standard input, viewed as "(standard input)"
// through its copy, on the headless desktop with the test's own pipe (or
// terminal, or device) as standard input: its lines shown and listed, a
// first line asked for with +N waited for, no place kept for it at the
// end; and refused with a reason when it cannot be viewed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/stream/stream_copies.h"
#include "shell/application.h"
#include "shell/frame/frame_window.h"
#include "shell/program/command_line.h"
#include "shell/program/program_session.h"
#include "testing/desktop/build_row_scope.h"
#include "testing/desktop/headless_desktop.h"
#include "testing/recording_presenter.h"
#include "testing/temp_dir.h"
#include "testing/test_scopes.h"

namespace zt::testing {
namespace {

class StandardInputTest : public ::testing::Test {
 protected:
  StandardInputTest() : savedInput_(::dup(STDIN_FILENO)) {
    ::mkdir(root_.file("home").c_str(), 0700);
    ::mkdir(root_.file("work").c_str(), 0700);
    EXPECT_EQ(::chdir(root_.file("work").c_str()), 0);
  }
  ~StandardInputTest() override {
    delete session_;
    ::dup2(savedInput_, STDIN_FILENO);
    ::close(savedInput_);
    dropStreamCopies();
  }

  // Standard input reads `descriptor` from now on.
  void inputFrom(int descriptor) { ASSERT_GE(::dup2(descriptor, STDIN_FILENO), 0); }
  // As the program's entry starts, options and all.
  void start(std::vector<const char*> arguments) {
    CommandLine options(static_cast<int>(arguments.size()), arguments.data());
    ASSERT_EQ(options.request(), CommandLine::Request::kRun);
    session_ = new ProgramSession;
    ASSERT_TRUE(session_->start(options.nameCount(), options.names(), options.firstLine()));
    desktop_.runUntilIdle();
    session_->tellAfterStart();
    desktop_.runUntilIdle();
  }
  void exitConfirmed() {
    desktop_.altLetter('x');
    desktop_.key(kKeyEnter);
    desktop_.runUntilIdle();
    session_->finish();
  }
  bool screenShows(const std::string& text) const {
    for (int row = 0; row < 25; ++row) {
      if (desktop_.rowText(row).find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::string listedAt(int position) {
    CharBuf name(16);
    if (!FrameWindow::current()->windowMenu().listedWindowAt(position, name)) return "";
    return name.data();
  }

  TempDir root_;
  EnvironmentScope home_{"HOME", root_.file("home")};
  EnvironmentScope config_{"XDG_CONFIG_HOME", root_.file("home/.config")};
  EnvironmentScope temp_{"TEMP", root_.path()};
  CurrentDirectoryScope directory_;
  BuildRowScope build_{kTerminalBuild};
  HeadlessDesktop desktop_{25, 80};
  RecordingPresenter reports_;
  ProgramSession* session_ = nullptr;
  int savedInput_;
};

TEST_F(StandardInputTest, ADashViewsWhatComesThroughThePipe) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  inputFrom(ends[0]);
  ::close(ends[0]);
  std::string lines;
  for (int k = 1; k <= 60; ++k) lines += "piped line " + std::to_string(k) + "\n";
  ASSERT_EQ(::write(ends[1], lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
  ::close(ends[1]);
  root_.write("work/other.txt", "another file\n");

  start({"+40", "-", "other.txt"});
  EXPECT_TRUE(screenShows("(standard input)"));
  EXPECT_TRUE(screenShows("piped line 40"));
  EXPECT_FALSE(screenShows("piped line 39"));
  EXPECT_EQ(listedAt(1), "(standard input)");
  EXPECT_EQ(listedAt(2), root_.file("work/other.txt"));
  EXPECT_TRUE(reports_.texts().empty());
  exitConfirmed();
  // Only the file has a place to come back to.
  std::string places = TempDir::read(root_.file("home/.config/zt/ztenv.dat"));
  EXPECT_EQ(places.find("(standard input)"), std::string::npos);
}

TEST_F(StandardInputTest, ADashThatIsNoPipeOrFileIsNamedAsUnopened) {
  int master = -1;
  int terminal = -1;
  ASSERT_EQ(::openpty(&master, &terminal, nullptr, nullptr, nullptr), 0);
  const struct {
    const char* what;
    int input;
    const char* told;
  } cases[] = {
      {"a terminal", terminal, "Can't open -: is a terminal."},
      {"a device", ::open("/dev/null", O_RDONLY), "Can't open -: is not a pipe or a file."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    inputFrom(c.input);
    ::close(c.input);
    start({"-"});
    EXPECT_EQ(reports_.texts(),
              std::vector<std::string>{std::string("No file could be opened.\n") + c.told});
    EXPECT_EQ(findStreamCopy(kStandardInputName), nullptr);
    reports_.clear();
    exitConfirmed();
    delete session_;
    session_ = nullptr;
  }
  ::close(master);
}

}  // namespace
}  // namespace zt::testing
