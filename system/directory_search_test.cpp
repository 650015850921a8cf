/*
 * Checks the directory listing on real temporary directories, and the device error flag by feeding
 * it errno values directly. A helper turns a whole search into sorted strings, so that a table of
 * patterns and attributes can be compared with exact lists. The flag outlives a single search, so
 * the tests that read it clear it first.
 */
#include "system/directory_search.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "testing/temp_dir.h"

namespace zt::sys {
namespace {

// Name and attributes of each entry found, sorted by name.
std::vector<std::string> listing(const std::string& directory, const char* pattern,
                                 unsigned attributes) {
  std::vector<std::string> found;
  // The search keeps the pattern pointer, which the caller holds for the whole call.
  DirectorySearch search(directory.c_str(), pattern, attributes);
  while (search.next())
    found.push_back(search.name() + ("/" + std::to_string(search.attributes())));
  // readdir gives no fixed order. The sort is by byte value, so names with a leading dot come
  // first and "A.TXT" comes before "b.txt".
  std::sort(found.begin(), found.end());
  return found;
}

TEST(DirectorySearch, PatternsAndAttributesChooseTheEntries) {
  zt::testing::TempDir dir;
  dir.write("b.txt", "bb");
  dir.write("A.TXT", "");
  dir.write(".hidden", "");
  ASSERT_EQ(::mkdir(dir.file("sub").c_str(), 0700), 0);
  ASSERT_EQ(::mkdir(dir.file(".git").c_str(), 0700), 0);

  using List = std::vector<std::string>;
  // The number after the slash is the attribute set in decimal: 16 is a directory, 2 is hidden,
  // and 18 is both, as for .git. "." and ".." show 16 because they are not treated as hidden.
  struct Case {
    const char* pattern;
    unsigned attributes;
    List expected;
  } cases[] = {
      {"*", 0, {"A.TXT/0", "b.txt/0"}},
      {"*", kAttrHidden, {".hidden/2", "A.TXT/0", "b.txt/0"}},
      {"*", kAttrDirectory, {"../16", "./16", "A.TXT/0", "b.txt/0", "sub/16"}},
      {"*",
       kAttrDirectory | kAttrHidden,
       {"../16", "./16", ".git/18", ".hidden/2", "A.TXT/0", "b.txt/0", "sub/16"}},
      {"*.txt", kAttrDirectory, {"b.txt/0"}},  // case-sensitive names
      {"[Ab]*", 0, {"A.TXT/0", "b.txt/0"}},
      {"none*", 0x3F, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(listing(dir.path(), c.pattern, c.attributes), c.expected)
        << c.pattern << " " << c.attributes;
  }
}

TEST(DirectorySearch, ReportsSizeAndReadOnly) {
  zt::testing::TempDir dir;
  std::string name = dir.write("locked", "12345");
  // Mode 0444 has no write bit for anyone, which is what makes the entry read-only, whoever runs
  // the test.
  ASSERT_EQ(::chmod(name.c_str(), 0444), 0);
  // No attributes are asked for, yet the read-only file is listed, since that bit is reported but
  // does not filter.
  DirectorySearch search(dir.path().c_str(), "locked", 0);
  ASSERT_TRUE(search.next());
  EXPECT_EQ(search.size(), 5);
  EXPECT_EQ(search.attributes(), kAttrReadOnly);
  EXPECT_FALSE(search.next());
}

TEST(DirectorySearch, AMissingDirectoryIsNoDeviceError) {
  // Drops whatever an earlier test may have left in the flag.
  takeDirectoryError();
  DirectorySearch search("/nonexistent-zt-directory", "*", 0x3F);
  EXPECT_FALSE(search.isOpen());
  // Calling next() on a search that did not open is allowed and finds nothing.
  EXPECT_FALSE(search.next());
  EXPECT_FALSE(takeDirectoryError());
}

TEST(DirectorySearch, DeviceErrorsRaiseTheFlagUntilRead) {
  struct Case {
    int error;
    bool raised;
  } cases[] = {{EIO, true},     {ENXIO, true},   {ESTALE, true},
               {ENOENT, false}, {EACCES, false}, {0, false}};
  for (const Case& c : cases) {
    takeDirectoryError();
    noteDirectoryError(c.error);
    EXPECT_EQ(takeDirectoryError(), c.raised) << c.error;
    // The first read cleared the flag, so a second one answers false even after a device error.
    EXPECT_FALSE(takeDirectoryError()) << c.error;
  }
}

}  // namespace
}  // namespace zt::sys
