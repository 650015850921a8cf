// What the terminal program keeps in its data files at the end, when
// another run shares them, when files were only listed, and when they
// cannot be written.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "shell/ztd/program_desktop_test_fixture.h"
#include "testing/recording_presenter.h"

namespace zt::testing {
namespace {

using DataFilesAtExitTest = ProgramDesktopTest;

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
  EXPECT_EQ(windowMenu().findListedWindow(binary.c_str()), 2);
  chooseListed(2);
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
