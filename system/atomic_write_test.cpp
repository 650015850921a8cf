/*
 * Runs AtomicWrite on real files in a temporary directory, through a commit, a writer dropped
 * without one, and failures in begin and in write. The tests judge by what is left on disk: the
 * content is read back through the target's name, and a listing of the directory would show a
 * forgotten temporary file as an extra name. Where messages matter, the presenter that records
 * them is made before the writer.
 */
#include "system/atomic_write.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <fstream>
#include <string>
#include <vector>

#include "testing/recording_presenter.h"
#include "testing/temp_dir.h"

namespace zt::sys {
namespace {

// The names come in whatever order readdir gives; that is enough here, since each caller expects
// exactly one name.
std::vector<std::string> entriesOf(const std::string& directory) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(directory.c_str());
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

TEST(AtomicWrite, ReplacesTheContentAndKeepsTheMode) {
  zt::testing::TempDir dir;
  std::string target = dir.write("ztenv.dat", "old content");
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  zt::testing::RecordingPresenter presenter;
  {
    // The block destroys the writer before the directory is listed, so the listing shows what
    // remains after its whole life.
    AtomicWrite out(target.c_str());
    ASSERT_TRUE(out.begin());
    out.write("new", 3);
    EXPECT_EQ(zt::testing::TempDir::read(target), "old content");  // not yet
    out.write("!", 1);
    EXPECT_TRUE(out.commit());
  }
  EXPECT_EQ(zt::testing::TempDir::read(target), "new!");
  struct stat info;
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  // The file now in place is not the one chmod was applied to, so 0640 shows that the mode was
  // carried over.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"ztenv.dat"});
  EXPECT_TRUE(presenter.texts().empty());
}

TEST(AtomicWrite, AbandonedWriteLeavesNoTrace) {
  zt::testing::TempDir dir;
  std::string target = dir.write("keep", "old");
  {
    AtomicWrite out(target.c_str());
    ASSERT_TRUE(out.begin());
    out.write("partial", 7);
  }
  EXPECT_EQ(zt::testing::TempDir::read(target), "old");
  EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"keep"});
}

TEST(AtomicWrite, UnwritableDirectoryIsReportedWithTheBaseName) {
  zt::testing::TempDir dir;
  std::string notADirectory = dir.write("plain", "x");
  zt::testing::RecordingPresenter presenter;
  AtomicWrite out((notADirectory + "/ztenv.dat").c_str());
  EXPECT_FALSE(out.begin());
  out.write("x", 1);
  // The write and commit after a failed begin must add no message of their own: the list below
  // holds exactly one.
  EXPECT_FALSE(out.commit());
  EXPECT_EQ(presenter.texts(), std::vector<std::string>{"Can't open ztenv.dat: not a directory."});
}

TEST(AtomicWrite, AFailedWriteKeepsTheOldFile) {
  zt::testing::TempDir dir;
  std::string target = dir.write("ztenv.dat", "old content");
  zt::testing::RecordingPresenter presenter;
  // A file-size limit stands in for a full disk.
  rlimit before;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  // Passing the size limit raises SIGXFSZ, which by default ends the process; ignored, it lets the
  // write fail with an error instead.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  // 12 bytes are written against a limit of 4. Only the soft limit is lowered, because an
  // unprivileged process could not raise a lowered hard limit again.
  small.rlim_cur = 4;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  bool committed;
  {
    AtomicWrite out(target.c_str());
    ASSERT_TRUE(out.begin());
    out.write("far too long", 12);
    // The result is kept and checked after the limit is lifted, so that the test's own output is
    // not cut by it.
    committed = out.commit();
  }
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(committed);
  EXPECT_EQ(zt::testing::TempDir::read(target), "old content");
  EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"ztenv.dat"});
  EXPECT_EQ(presenter.texts(), std::vector<std::string>{"Can't open ztenv.dat: file too large."});
}

TEST(AtomicWrite, ANewFileIsCreatedByCommitOnly) {
  zt::testing::TempDir dir;
  std::string target = dir.file("fresh");
  AtomicWrite out(target.c_str());
  ASSERT_TRUE(out.begin());
  out.write("abc", 3);
  EXPECT_FALSE(std::ifstream(target).good());
  EXPECT_TRUE(out.commit());
  EXPECT_EQ(zt::testing::TempDir::read(target), "abc");
}

}  // namespace
}  // namespace zt::sys
