/*
 * Checks where ScratchFile puts its file, that no name stays on disk, and that the stream still
 * works through its handle once the name is gone. The environment is set before each ScratchFile
 * is built, because the constructor chooses the directory and makes the file at once. The last
 * test covers a directory where no file can be made.
 */
#include "engine/stream/scratch_file.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>

#include "support/error_report.h"
#include "testing/temp_dir.h"
#include "testing/test_scopes.h"

namespace zt {
namespace {

using zt::testing::EnvironmentScope;
using zt::testing::TempDir;

// Names that start with a dot are not counted, which leaves out the "." and ".." found in every
// directory.
bool isEmptyDirectory(const std::string& path) {
  DIR* dir = ::opendir(path.c_str());
  int entries = 0;
  while (dirent* entry = ::readdir(dir)) entries += entry->d_name[0] != '.';
  ::closedir(dir);
  return entries == 0;
}

TEST(ScratchFile, ChoosesTempThenTmpdirThenSlashTmp) {
  TempDir temp, tmpdir;
  // An empty optional stands for a variable that is not set, "" for one set to nothing; the search
  // passes over both.
  struct Case {
    std::optional<std::string> temp, tmpdir;
    std::string directory;
  } cases[] = {
      {temp.path(), tmpdir.path(), temp.path()},
      {temp.path() + "/", std::nullopt, temp.path()},  // no doubled slash
      {"", tmpdir.path(), tmpdir.path()},
      {std::nullopt, tmpdir.path(), tmpdir.path()},
      {std::nullopt, std::nullopt, "/tmp"},
  };
  for (const Case& c : cases) {
    EnvironmentScope setTemp("TEMP", c.temp), setTmpdir("TMPDIR", c.tmpdir);
    ScratchFile scratch;
    std::string name = scratch.name();
    EXPECT_TRUE(std::regex_match(name, std::regex(c.directory + "/RODARU[A-Za-z0-9]{6}"))) << name;
    // Unlinked at once: nothing on disk carries its name.
    EXPECT_EQ(FileStream::exists(name.c_str()), 0) << name;
  }
  EXPECT_TRUE(isEmptyDirectory(temp.path()));
  EXPECT_TRUE(isEmptyDirectory(tmpdir.path()));
}

TEST(ScratchFile, OpensBufferedAndKeepsItsBytes) {
  TempDir temp;
  EnvironmentScope setTemp("TEMP", temp.path());
  ScratchFile scratch;
  ASSERT_EQ(scratch.open(FileStream::kReadWrite, true), 1);
  std::string page(16384, 'p');
  // A full page fills a window of its own at 50000. The write at 0 lies before that window and
  // moves it, so the later read of the page must fetch it from the file.
  scratch.setPosition(50000);
  EXPECT_EQ(scratch.write(page.data(), page.size()), page.size());
  scratch.setPosition(0);
  EXPECT_EQ(scratch.write("head", 4), 4u);
  std::string back(16384, '\0');
  scratch.setPosition(50000);
  EXPECT_EQ(scratch.read(back.data(), back.size()), back.size());
  EXPECT_EQ(back, page);
  char head[5] = {};
  scratch.setPosition(0);
  scratch.read(head, 4);
  EXPECT_STREQ(head, "head");
  EXPECT_TRUE(isEmptyDirectory(temp.path()));

  // Opened again after a close, it is a new, empty file.
  std::string first = scratch.name();
  scratch.close();
  // The first open used up the reserved handle, so this one makes another file beside the old name
  // and stores its new name.
  ASSERT_EQ(scratch.open(FileStream::kReadWrite, false), 1);
  EXPECT_NE(std::string(scratch.name()), first);
  EXPECT_EQ(scratch.size(), 0);
  EXPECT_TRUE(isEmptyDirectory(temp.path()));
}

// The mode makes no difference to the handle: the reserved file is new and already empty, so the
// size is just the 3 bytes written.
TEST(ScratchFile, CreateModeEmptiesIt) {
  TempDir temp;
  EnvironmentScope setTemp("TEMP", temp.path());
  ScratchFile scratch;
  ASSERT_EQ(scratch.open(FileStream::kCreate, false), 1);
  scratch.write("abc", 3);
  EXPECT_EQ(scratch.size(), 3);
}

// Shows each report on standard error, for the death test to match.
class EchoingPresenter : public ReportPresenter {
 public:
  void present(const char* caption, const char* text, unsigned) override {
    std::fprintf(stderr, "[%s|%s]", caption, text);
  }
};

TEST(ScratchFileDeath, ABadDirectoryGivesTheThreeMessages) {
  TempDir temp;
  // A plain file used as the directory: the joined name is well formed, so the second warning
  // shows it in full, but no file can be made under it.
  std::string bad = temp.write("plain-file", "x");
  EXPECT_EXIT(
      {
        EnvironmentScope setTemp("TEMP", bad);
        EchoingPresenter presenter;
        setReportPresenter(&presenter);
        ScratchFile scratch;
      },
      ::testing::ExitedWithCode(1),
      "\\[Warning\\|Can't open RODARUXXXXXX\\.\\]\\[Warning\\|Bad file name .*/plain-file/"
      "RODARUXXXXXX\\.\\]\\[Fatal Error\\|TEMP environment var\\. bad\\.\n\\]");
}

}  // namespace
}  // namespace zt
