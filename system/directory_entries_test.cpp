#include "system/directory_entries.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "testing/temp_dir.h"

namespace zt {
namespace {

std::vector<std::string> texts(const DirectoryEntries& entries) {
  std::vector<std::string> out;
  for (std::uint16_t i = 0; i < entries.count(); ++i) out.push_back(entries.text(i));
  return out;
}

// A directory with files in both cases, subdirectories, a hidden file and
// a hidden directory.
class DirectoryEntriesTest : public ::testing::Test {
 protected:
  DirectoryEntriesTest() {
    for (const char* name : {"beta.txt", "Alpha.txt", "alpha.TXT", "zeta.c", "_under", ".hidden"}) {
      dir_.write(name, "x");
    }
    for (const char* name : {"src", "Docs", ".git"}) {
      ::mkdir(dir_.file(name).c_str(), 0755);
    }
  }
  testing::TempDir dir_;
};

TEST_F(DirectoryEntriesTest, ListsByAttributesInFoldedOrder) {
  struct Case {
    const char* pattern;
    unsigned attributes;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      // Files only: "_" sorts after the letters, case ties keep their exact order.
      {"*", 0x0000, {"Alpha.txt", "alpha.TXT", "beta.txt", "zeta.c", "_under"}},
      {"*", 0x0002, {".hidden", "Alpha.txt", "alpha.TXT", "beta.txt", "zeta.c", "_under"}},
      // Directories and files: letters fold below "[", so files come first.
      {"*",
       0x0010,
       {"Alpha.txt", "alpha.TXT", "beta.txt", "zeta.c", "[..]", "[Docs]", "[src]", "_under"}},
      // Directories only, as the directory half of a file dialog asks.
      {"*", 0x4010, {"[..]", "[Docs]", "[src]"}},
      // A hidden file shares the requested hidden bit.
      {"*", 0x4012, {".hidden", "[..]", "[.git]", "[Docs]", "[src]"}},
      // The search misses ".." for this pattern; it is added all the same.
      {"*.txt", 0x0010, {"Alpha.txt", "beta.txt", "[..]"}},
  };
  for (const Case& c : cases) {
    DirectoryEntries entries(65535);
    entries.collect(dir_.path().c_str(), c.pattern, c.attributes);
    EXPECT_EQ(texts(entries), c.expected) << c.pattern << " " << std::hex << c.attributes;
  }
}

TEST_F(DirectoryEntriesTest, BudgetKeepsTheEntriesThatSortFirst) {
  // "Alpha.txt\n" + "alpha.TXT\n" + "beta.txt\n" is 29 bytes.
  DirectoryEntries entries(29);
  entries.collect(dir_.path().c_str(), "*", 0);
  EXPECT_EQ(texts(entries), (std::vector<std::string>{"Alpha.txt", "alpha.TXT", "beta.txt"}));
}

TEST(DirectoryEntriesRoot, RootHasNoParentEntry) {
  DirectoryEntries entries(65535);
  entries.collect("/", "*", 0x4010);
  ASSERT_GT(entries.count(), 0);
  for (const std::string& text : texts(entries)) {
    EXPECT_NE(text, "[..]");
    EXPECT_EQ(text.front(), '[');
  }
}

TEST(ResolveListSpec, SplitsDirectoryAndPattern) {
  testing::TempDir dir;
  ::mkdir(dir.file("sub").c_str(), 0755);
  const std::string& base = dir.path();
  struct Case {
    std::string spec;
    unsigned attributes;
    std::string directory;
    std::string pattern;
  };
  const Case cases[] = {
      {base, 0, base, "*"},
      {base + "/sub/", 0, base + "/sub", "*"},
      {base + "/sub/*.txt", 0x27, base + "/sub", "*.txt"},
      {base + "/sub/*.txt", 0xC010, base + "/sub", "*"},
      {base + "/sub/*.txt", 0x4010, base + "/sub", "*"},
      {base + "/sub/*.*", 0, base + "/sub", "*"},
      {base + "/sub/../README", 0, base, "README"},
      {"/*.c", 0, "/", "*.c"},
  };
  for (const Case& c : cases) {
    CharBuf directory(8);
    CharBuf pattern(8);
    ASSERT_TRUE(ResolveListSpec(c.spec.c_str(), c.attributes, directory, pattern)) << c.spec;
    EXPECT_EQ(directory.data(), c.directory) << c.spec;
    EXPECT_EQ(pattern.data(), c.pattern) << c.spec;
  }
}

}  // namespace
}  // namespace zt
