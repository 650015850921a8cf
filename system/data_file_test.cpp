/*
 * Checks where data files are looked for and where they are written, inside a private tree that
 * stands for the user's home, configuration, working and PATH directories. The fixture points the
 * environment and the working directory into that tree, and each test then adds files or changes
 * variables and compares full names. Since dataFileTarget makes directories as it goes, the tests
 * also see what it leaves on disk.
 */
#include "system/data_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "system/environment.h"
#include "testing/temp_dir.h"
#include "testing/test_scopes.h"

namespace zt::sys {
namespace {

// A home, a working directory and one PATH directory, all empty.
class DataFileTest : public ::testing::Test {
 protected:
  // config_ is named but not made, so tests can watch it being created. PATH starts with a
  // directory that does not exist, which the search has to pass over to reach bin_.
  DataFileTest()
      : work_(root_.file("work")),
        bin_(root_.file("bin")),
        config_(root_.file("config")),
        xdg_("XDG_CONFIG_HOME", config_),
        home_("HOME", root_.file("home")),
        path_("PATH", root_.file("nothing") + ":" + bin_) {
    ::mkdir(work_.c_str(), 0700);
    ::mkdir(bin_.c_str(), 0700);
    ::mkdir(root_.file("home").c_str(), 0700);
    if (::chdir(work_.c_str()) != 0) ADD_FAILURE() << "chdir";
  }

  // The name is copied into the returned string before `out` is destroyed.
  std::string located(const char* name, bool expectFound) {
    CharBuf out(1);
    EXPECT_EQ(locateDataFile(name, out), expectFound) << name;
    return out.data();
  }

  // Members are built in this order and destroyed in reverse: root_ comes first because the paths
  // and the environment values are made from it, and it goes last.
  zt::testing::TempDir root_;
  std::string work_, bin_, config_;
  zt::testing::CurrentDirectoryScope keep_;
  zt::testing::EnvironmentScope xdg_, home_, path_;
};

// Files are added from the last place searched to the first and none is removed, so each step
// shows the new place winning over those below it.
TEST_F(DataFileTest, SearchesCurrentThenUserThenPath) {
  std::string inBin = bin_ + "/ztenv.dat";
  root_.write("bin/ztenv.dat", "p");
  EXPECT_EQ(located("ztenv.dat", true), inBin);

  ASSERT_EQ(::mkdir(config_.c_str(), 0700), 0);
  ASSERT_EQ(::mkdir((config_ + "/zt").c_str(), 0700), 0);
  root_.write("config/zt/ztenv.dat", "u");
  EXPECT_EQ(located("ztenv.dat", true), config_ + "/zt/ztenv.dat");

  root_.write("work/ztenv.dat", "c");
  CharBuf here(1);
  // The expected name is built from currentDirectory, as work_ may spell the same directory
  // differently.
  ASSERT_TRUE(currentDirectory(here));
  EXPECT_EQ(located("ztenv.dat", true), std::string(here.data()) + "/ztenv.dat");
}

TEST_F(DataFileTest, AFileFoundNowhereGoesToANewPrivateUserDirectory) {
  // Neither config_ nor "zt" exists yet, so both levels have to be made on the way.
  EXPECT_EQ(located("ztcfgd.dat", false), config_ + "/zt/ztcfgd.dat");
  struct stat info;
  ASSERT_EQ(::stat((config_ + "/zt").c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(DataFileTest, WithoutAnAbsoluteXdgTheUserDirectoryIsUnderHome) {
  // Unset, empty or relative: no base directory at all.
  for (const std::optional<std::string>& xdg :
       {std::optional<std::string>{}, std::optional<std::string>{""},
        std::optional<std::string>{"relative"}}) {
    // Hides the fixture's absolute value for one turn. The first turn makes .config/zt under home;
    // the later ones meet directories that already exist and must accept them.
    zt::testing::EnvironmentScope scope("XDG_CONFIG_HOME", xdg);
    EXPECT_EQ(located("ztfld.dat", false), root_.file("home") + "/.config/zt/ztfld.dat")
        << xdg.value_or("unset");
    CharBuf target(1);
    dataFileTarget("ztfld.dat", target);
    EXPECT_EQ(std::string(target.data()), root_.file("home") + "/.config/zt/ztfld.dat");
  }
}

// Where a file is read from and where it is written, by where it lies.
struct PlaceCase {
  const char* lies;  // under the test's root; null: nowhere
  // When the file lies nowhere, this is the name locateDataFile leaves in `out` while answering
  // false.
  const char* readFrom;
  const char* writtenTo;
};

TEST_F(DataFileTest, AFileAlongPathIsReadThereButWrittenToTheUserDirectory) {
  const PlaceCase cases[] = {
      {nullptr, "config/zt/ztenv.dat", "config/zt/ztenv.dat"},
      {"bin/ztenv.dat", "bin/ztenv.dat", "config/zt/ztenv.dat"},
      {"config/zt/ztenv.dat", "config/zt/ztenv.dat", "config/zt/ztenv.dat"},
      {"work/ztenv.dat", "work/ztenv.dat", "work/ztenv.dat"},
  };
  ASSERT_EQ(::mkdir(config_.c_str(), 0700), 0);
  ASSERT_EQ(::mkdir((config_ + "/zt").c_str(), 0700), 0);
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.lies ? c.lies : "nowhere");
    // The cases share one tree, so a file left from the turn before, say in work, would win over
    // the one under test.
    for (const char* place : {"bin/ztenv.dat", "config/zt/ztenv.dat", "work/ztenv.dat"})
      ::unlink(root_.file(place).c_str());
    if (c.lies) root_.write(c.lies, "x");
    EXPECT_EQ(located("ztenv.dat", c.lies != nullptr), root_.file(c.readFrom));
    CharBuf target(1);
    dataFileTarget("ztenv.dat", target);
    EXPECT_EQ(std::string(target.data()), root_.file(c.writtenTo));
    if (c.lies) {
      // Asking for the write target must not touch the file already there.
      EXPECT_EQ(zt::testing::TempDir::read(root_.file(c.lies)), "x");
    }
  }
}

// With neither variable set userDataDirectory fails, and dataFileTarget falls through to the plain
// absolute name.
TEST_F(DataFileTest, WithoutAnyUserDirectoryTheCurrentDirectoryServes) {
  zt::testing::EnvironmentScope noXdg("XDG_CONFIG_HOME", std::nullopt);
  zt::testing::EnvironmentScope noHome("HOME", std::nullopt);
  CharBuf here(1);
  ASSERT_TRUE(currentDirectory(here));
  EXPECT_EQ(located("ztenv.dat", false), std::string(here.data()) + "/ztenv.dat");
}

// The directory in work_ has the right name but is no regular file, so the search must go on to
// bin_.
TEST_F(DataFileTest, ADirectoryOfTheRightNameIsNotTheFile) {
  ASSERT_EQ(::mkdir((work_ + "/ztenv.dat").c_str(), 0700), 0);
  root_.write("bin/ztenv.dat", "p");
  EXPECT_EQ(located("ztenv.dat", true), bin_ + "/ztenv.dat");
}

}  // namespace
}  // namespace zt::sys
