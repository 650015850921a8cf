// "-" on the command line is standard input, viewed as "(standard input)"
// through its copy, on the test desktop with the test's own pipe (or
// terminal, or device) as standard input: its lines shown and listed, a
// first line asked for with +N waited for, no place kept for it at the
// end; and refused with a reason when it cannot be viewed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/stream/stream_copies.h"
#include "shell/program/program_test_fixture.h"
#include "testing/recording_presenter.h"
#include "testing/test_scopes.h"

namespace zt::testing {
namespace {

class StandardInputTest : public ProgramTest {
 protected:
  StandardInputTest() : savedInput_(::dup(STDIN_FILENO)) {}
  ~StandardInputTest() override {
    delete session_;
    session_ = nullptr;
    ::dup2(savedInput_, STDIN_FILENO);
    ::close(savedInput_);
    dropStreamCopies();
  }

  // Standard input reads `descriptor` from now on.
  void inputFrom(int descriptor) { ASSERT_GE(::dup2(descriptor, STDIN_FILENO), 0); }

  EnvironmentScope temp_{"TEMP", root_.path()};
  RecordingPresenter reports_;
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

  startWithOptions({"+40", "-", "other.txt"});
  EXPECT_TRUE(desktop_.shows("(standard input)"));
  EXPECT_TRUE(desktop_.shows("piped line 40"));
  EXPECT_FALSE(desktop_.shows("piped line 39"));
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
    startWithOptions({"-"});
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
