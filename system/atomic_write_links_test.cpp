// A data file that is a symbolic link, and two writers of one directory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "system/atomic_write.h"
#include "testing/recording_presenter.h"
#include "testing/temp_dir.h"

namespace zt::sys {
namespace {

using zt::testing::TempDir;

std::vector<std::string> entriesOf(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool replace(const std::string& target, const std::string& bytes) {
  AtomicWrite out(target.c_str());
  if (!out.begin()) return false;
  out.write(bytes.data(), bytes.size());
  return out.commit();
}

std::string linkOf(const std::string& name) {
  std::error_code error;
  return std::filesystem::read_symlink(name, error).string();
}

TEST(AtomicWriteLinks, ALinkIsWrittenThroughAndStaysALink) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> links;  // name in config/, what it holds
  } cases[] = {
      {"a relative link", {{"ztenv.dat", "../dotfiles/ztenv.dat"}}},
      {"an absolute link", {{"ztenv.dat", ""}}},  // filled in with the full name
      {"a link to a link", {{"ztenv.dat", "middle"}, {"middle", "../dotfiles/ztenv.dat"}}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    std::filesystem::create_directories(dir.file("config"));
    std::filesystem::create_directories(dir.file("dotfiles"));
    std::string real = dir.write("dotfiles/ztenv.dat", "old content");
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    for (const auto& [name, to] : c.links) {
      std::string held = to[0] ? to : real;
      ASSERT_EQ(::symlink(held.c_str(), dir.file(std::string("config/") + name).c_str()), 0);
    }
    std::string target = dir.file("config/ztenv.dat");
    std::string before = linkOf(target);
    zt::testing::RecordingPresenter presenter;

    EXPECT_TRUE(replace(target, "new content")) << c.what;
    EXPECT_EQ(linkOf(target), before) << c.what;
    EXPECT_EQ(TempDir::read(real), "new content") << c.what;
    struct stat info;
    ASSERT_EQ(::stat(real.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u) << c.what;
    EXPECT_EQ(entriesOf(dir.file("dotfiles")), std::vector<std::string>{"ztenv.dat"}) << c.what;
    EXPECT_EQ(entriesOf(dir.file("config")).size(), c.links.size()) << c.what;
    EXPECT_TRUE(presenter.texts().empty()) << c.what;
  }
}

TEST(AtomicWriteLinks, ALinkLeadingNowhereRoundOrToADirectoryIsRefused) {
  struct Case {
    const char* what;
    const char* link;
    const char* message;
  } cases[] = {
      {"dangling", "../dotfiles/missing", "Can't open ztenv.dat: its link leads to no file."},
      {"loop", "ztenv.dat", "Can't open ztenv.dat: too many levels of symbolic links."},
      {"directory", "../dotfiles", "Can't open ztenv.dat: is a directory."},
  };
  for (const Case& c : cases) {
    TempDir dir;
    std::filesystem::create_directories(dir.file("config"));
    std::filesystem::create_directories(dir.file("dotfiles"));
    std::string target = dir.file("config/ztenv.dat");
    ASSERT_EQ(::symlink(c.link, target.c_str()), 0);
    zt::testing::RecordingPresenter presenter;

    EXPECT_FALSE(replace(target, "new content")) << c.what;
    EXPECT_EQ(presenter.texts(), std::vector<std::string>{c.message}) << c.what;
    EXPECT_EQ(linkOf(target), c.link) << c.what;
    EXPECT_EQ(entriesOf(dir.file("config")), std::vector<std::string>{"ztenv.dat"}) << c.what;
    EXPECT_TRUE(entriesOf(dir.file("dotfiles")).empty()) << c.what;
  }
}

// A second writer that begins while the first holds the directory waits
// for it: its file is the one left, though its bytes were ready first.
// The second is another process, as another run of the program is; it
// begins once the first has.
TEST(AtomicWriteLinks, WritersOfOneDirectoryTakeTurns) {
  TempDir dir;
  std::string target = dir.write("ztenv.dat", "old");
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::usleep(100000);
    std::_Exit(replace(target, "second") ? 0 : 1);
  }
  AtomicWrite first(target.c_str());
  ASSERT_TRUE(first.begin());
  ::usleep(400000);
  first.write("first", 5);
  ASSERT_TRUE(first.commit());
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(TempDir::read(target), "second");
}

// A writer killed between its temporary file's making and the rename
// leaves the file; the next writer of that name removes it, and nothing
// else.
TEST(AtomicWriteLinks, TheTemporaryFilesOfADeadWriterAreRemoved) {
  TempDir dir;
  std::string target = dir.write("ztenv.dat", "old");
  for (const char* name : {".ztenv.dat.Ab3xYz", ".ztenv.dat.000000", ".ztenv.dat.keep",
                           ".ztenv.dat.Ab3xYz7", "ztenv.dat.Ab3xYz", ".ztcfgd.dat.Ab3xYz"})
    dir.write(name, "left");
  EXPECT_TRUE(replace(target, "new"));
  EXPECT_EQ(entriesOf(dir.path()),
            (std::vector<std::string>{".ztcfgd.dat.Ab3xYz", ".ztenv.dat.Ab3xYz7", ".ztenv.dat.keep",
                                      "ztenv.dat", "ztenv.dat.Ab3xYz"}));
  EXPECT_EQ(TempDir::read(target), "new");
}

}  // namespace
}  // namespace zt::sys
