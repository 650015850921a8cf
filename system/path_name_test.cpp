/*
 * Checks the path helpers against tables of names and their expected results, plus a temporary
 * current directory for relative names. The CharBufs that receive results mostly start at one or
 * four bytes, so nearly every case also makes the buffer grow. Calls that can fail are asserted
 * before their buffer is compared, so a refused call ends the test there.
 */
#include "system/path_name.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "system/environment.h"
#include "testing/temp_dir.h"
#include "testing/test_scopes.h"

namespace zt::sys {
namespace {

TEST(PathName, BaseNameIsThePartAfterTheLastSlash) {
  EXPECT_STREQ(baseName("/dir/NAME.TXT"), "NAME.TXT");
  EXPECT_STREQ(baseName("name"), "name");
  EXPECT_STREQ(baseName("dir/"), "");
}

TEST(PathName, AbsoluteNameNormalisesLexicallyAndKeepsCase) {
  struct Case {
    const char* name;
    const char* expected;
  } cases[] = {
      {"/a/b/c", "/a/b/c"},
      {"/a//b///c/", "/a/b/c"},
      {"/a/./b/.", "/a/b"},
      {"/a/b/../c", "/a/c"},
      {"/a/b/../../..", "/"},
      {"/../x", "/x"},
      {"/", "/"},
      {"/Mixed/Case.TXT", "/Mixed/Case.TXT"},
      {"/a/..b/.c", "/a/..b/.c"},
  };
  for (const Case& c : cases) {
    CharBuf out(4);
    ASSERT_TRUE(absoluteName(c.name, out)) << c.name;
    EXPECT_STREQ(out.data(), c.expected) << c.name;
  }
}

TEST(PathName, RelativeNamesStartAtTheCurrentDirectory) {
  zt::testing::TempDir dir;
  // Declared after `dir`, so it is destroyed first, before the temporary directory object goes.
  zt::testing::CurrentDirectoryScope keep;
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  CharBuf here(1);
  ASSERT_TRUE(currentDirectory(here));
  // Expected names are built from this answer and not from dir.path(), which may spell the same
  // place differently, for instance through a symbolic link.
  std::string cwd = here.data();

  CharBuf out(1);
  ASSERT_TRUE(absoluteName("x/../Name.txt", out));
  EXPECT_EQ(std::string(out.data()), cwd + "/Name.txt");
  ASSERT_TRUE(absoluteName("..", out));
  EXPECT_EQ(std::string(out.data()), cwd.substr(0, cwd.rfind('/')));
}

TEST(PathName, CopyTextGrowsOwnedButNotBorrowedBuffers) {
  CharBuf owned(2);
  ASSERT_TRUE(copyText(owned, "longer text"));
  EXPECT_STREQ(owned.data(), "longer text");

  char storage[4] = "abc";
  // The four bytes already hold "abc" and its terminator. "too long" needs nine, so the copy must
  // fail and leave the old text whole.
  CharBuf borrowed(sizeof storage, storage);
  EXPECT_FALSE(copyText(borrowed, "too long"));
  EXPECT_STREQ(storage, "abc");

  std::unique_ptr<CharBuf> copy(newTextCopy("a copy"));
  EXPECT_STREQ(copy->data(), "a copy");
  std::string huge(70000, 'x');
  // A text of 70000 characters still gives a buffer, but an empty one, so the pointer can be
  // followed.
  copy.reset(newTextCopy(huge.c_str()));
  EXPECT_STREQ(copy->data(), "");
}

TEST(PathName, JoinNameAddsOneSlash) {
  struct Case {
    std::string directory;
    std::size_t length;
    const char* name;
    const char* expected;
  } cases[] = {
      {"/tmp", 4, "RODARUXXXXXX", "/tmp/RODARUXXXXXX"},
      {"/tmp/", 5, "f", "/tmp/f"},
      {"/", 1, "f", "/f"},
      {"/a/b:/c", 4, "f", "/a/b/f"},  // only `length` bytes of the directory
      {"", 0, "f", "/f"},
  };
  for (const Case& c : cases) {
    CharBuf out(1);
    ASSERT_TRUE(joinName(c.directory.c_str(), c.length, c.name, out)) << c.directory;
    EXPECT_STREQ(out.data(), c.expected) << c.directory;
  }
  // With "/tmp" and the slash this makes 65505 characters before the terminator, which joinName
  // must refuse.
  std::string longName(65500, 'n');
  CharBuf out(1);
  EXPECT_FALSE(joinName("/tmp", 4, longName.c_str(), out));
}

TEST(PathName, DirectoryOfIsThePartBeforeTheLastSlash) {
  struct Case {
    const char* name;
    const char* expected;
  } cases[] = {
      {"/a/b/name", "/a/b"}, {"/name", "/"}, {"dir/name", "dir"}, {"name", "."}, {"/a/b/", "/a/b"},
  };
  for (const Case& c : cases) {
    CharBuf out(1);
    ASSERT_TRUE(directoryOf(c.name, out)) << c.name;
    EXPECT_STREQ(out.data(), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace zt::sys
