/*
 * These tests drive KeyedStrings through put, lookup, save and load, and compare the result either
 * as a list of pairs or as the exact bytes on disk. Expected files are built by hand with word and
 * records, so a format change made alike in save and load still shows up. A file is the six bytes
 * VERIRU, a two-byte count of pairs, then key and value records in turn. The later tests cover
 * failing saves and the search for a bare file name, for which they set the working directory,
 * XDG_CONFIG_HOME and PATH first.
 */
#include "support/keyed/keyed_strings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "testing/recording_presenter.h"
#include "testing/temp_dir.h"
#include "testing/test_scopes.h"

namespace zt {
namespace {

using zt::testing::TempDir;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Copies the list in its stored order, so comparing two results checks the order as well as the
// contents.
Pairs pairsOf(const KeyedStrings& list) {
  Pairs pairs;
  for (std::uint16_t i = 0; i < list.count(); ++i)
    pairs.emplace_back(list.pairAt(i)->key(), list.pairAt(i)->value());
  return pairs;
}

// Two bytes, low byte first: 500 is 0x01F4 and gives F4 01. Bits above the sixteenth are lost, so
// n has to stay within 65535.
std::string word(std::size_t n) {
  return {static_cast<char>(n & 0xFF), static_cast<char>(n >> 8 & 0xFF)};
}

// A file body holding each text as one length-prefixed record.
std::string records(const std::vector<std::string>& texts) {
  std::string bytes;
  // The stored length counts the closing NUL: "k" becomes 02 00 6B 00. Adding '\0' as a char is
  // what keeps it, since a string literal would end there.
  for (const std::string& t : texts) bytes += word(t.size() + 1) + t + '\0';
  return bytes;
}

TEST(KeyedStrings, KeepsKeysInCaseInsensitiveOrder) {
  KeyedStrings list;
  list.put("b", "1");
  list.put("A", "2");
  list.put("c", "3");
  EXPECT_EQ(pairsOf(list), (Pairs{{"A", "2"}, {"b", "1"}, {"c", "3"}}));

  // A put with the very same spelling replaces the value in place, so the count stays at 3.
  list.put("A", "replaced, and longer than before");
  EXPECT_EQ(list.count(), 3);
  EXPECT_STREQ(list.lookup("A")->data(), "replaced, and longer than before");

  // A key differing only in case is a key of its own, next to its twin.
  list.put("a", "lower");
  // Folding to lower case would put this key first, since '_' is 0x5F and 'a' is 0x61, while 'Z'
  // is 0x5A.
  list.put("_z", "");  // '_' sorts after the letters folded to upper case
  EXPECT_EQ(pairsOf(list), (Pairs{{"A", "replaced, and longer than before"},
                                  {"a", "lower"},
                                  {"b", "1"},
                                  {"c", "3"},
                                  {"_z", ""}}));
  EXPECT_STREQ(list.lookup("a")->data(), "lower");
  // Case is ignored for the order only: lookup wants the exact spelling, so "B" does not find "b".
  EXPECT_EQ(list.lookup("B"), nullptr);
  EXPECT_EQ(list.lookup("missing"), nullptr);
}

TEST(KeyedStrings, SavesTheFileByteForByte) {
  TempDir dir;
  KeyedStrings empty;
  ASSERT_TRUE(empty.save(dir.file("empty").c_str()));
  // The explicit length 8 keeps the two zero bytes of the count, at which a plain C string would
  // end.
  EXPECT_EQ(TempDir::read(dir.file("empty")), std::string("VERIRU\0\0", 8));

  KeyedStrings one;
  one.put("key", "value");
  ASSERT_TRUE(one.save(dir.file("one").c_str()));
  std::string expected = std::string("VERIRU") + word(1) + records({"key", "value"});
  // 6 for the signature, 2 for the count, 2 + 4 for "key" and 2 + 6 for "value" make 22.
  EXPECT_EQ(expected.size(), 22u);
  EXPECT_EQ(TempDir::read(dir.file("one")), expected);
}

TEST(KeyedStrings, SaveAndLoadRoundTrip) {
  TempDir dir;
  KeyedStrings list;
  list.put("/home/u/Log.txt", "12 3 0");
  list.put("DEFAULT_PATH", "/home/u");
  list.put("/home/u/log.txt", "");
  // Lengths 301 and 1001 with their NULs need both bytes of the length word, which short texts
  // never test.
  list.put(std::string(300, 'k').c_str(), std::string(1000, 'v').c_str());
  std::string name = dir.file("ztenv.dat");
  ASSERT_TRUE(list.save(name.c_str()));

  KeyedStrings back;
  // The file's value replaces one already held for the same key, so the loaded list ends up equal
  // to the saved one.
  back.put("DEFAULT_PATH", "overwritten by the file");
  back.load(name.c_str());
  EXPECT_EQ(pairsOf(back), pairsOf(list));
}

// Loading keeps the pairs read before the first broken record and drops the rest, including a key
// whose value is missing or cut. The count is an upper limit: 3 with two pairs present loads two,
// and 1 with two present loads one. A record whose length leaves out the NUL still loads, with all
// its bytes as text.
TEST(KeyedStrings, MissingForeignAndDamagedFilesLoadWhatIsWhole) {
  const std::string head = "VERIRU";
  struct Case {
    const char* what;
    std::string bytes;
    Pairs expected;
  } cases[] = {
      {"foreign", "VOVEVE" + word(1) + records({"k", "v"}), {}},
      {"shorter than the signature", "VERI", {}},
      {"no count", head + "\x01", {}},
      {"count larger than its pairs",
       head + word(3) + records({"a", "1", "b", "2"}),
       {{"a", "1"}, {"b", "2"}}},
      {"count smaller than its pairs",
       head + word(1) + records({"a", "1", "b", "2"}),
       {{"a", "1"}}},
      {"length past the end",
       head + word(2) + records({"a", "1"}) + word(500) + "bb",
       {{"a", "1"}}},
      {"zero length",
       head + word(2) + records({"a", "1"}) + word(0) + records({"b", "2"}),
       {{"a", "1"}}},
      {"value missing", head + word(2) + records({"a", "1", "b"}), {{"a", "1"}}},
      {"value length cut", head + word(2) + records({"a", "1", "b"}) + "\x02", {{"a", "1"}}},
      {"largest length", head + word(1) + "\xFF\xFF" + "abc", {}},
      {"text without its NUL", head + word(1) + word(2) + "ab" + word(2) + "cd", {{"ab", "cd"}}},
  };
  TempDir dir;
  // Set up before the first load, so the empty list of texts at the end covers the damaged files,
  // the missing one and the directory: load reports none of them.
  testing::RecordingPresenter presenter;
  for (const Case& c : cases) {
    std::string name = dir.write("f", c.bytes);
    KeyedStrings list;
    list.load(name.c_str());
    EXPECT_EQ(pairsOf(list), c.expected) << c.what;
  }
  // A load that finds nothing to read leaves the pairs already in the list as they were.
  KeyedStrings list;
  list.put("kept", "yes");
  list.load(dir.file("missing").c_str());
  list.load(dir.path().c_str());  // a directory
  EXPECT_EQ(pairsOf(list), (Pairs{{"kept", "yes"}}));
  EXPECT_TRUE(presenter.texts().empty());
}

TEST(KeyedStrings, SavingWhereNothingCanBeWrittenReportsIt) {
  TempDir dir;
  // A regular file stands where the path needs a directory, so the failure comes about for root
  // too. The message names the last part of the path only.
  std::string plain = dir.write("plain", "x");
  testing::RecordingPresenter presenter;
  KeyedStrings list;
  list.put("k", "v");
  EXPECT_FALSE(list.save((plain + "/ztenv.dat").c_str()));
  EXPECT_EQ(presenter.texts(), std::vector<std::string>{"Can't open ztenv.dat: not a directory."});
}

// The save runs in the death test's child process, so giving up root there leaves this process as
// it was. The child exits with 0 when the save was refused with the expected message, 2 when it
// could not change user and 3 for any other outcome.
TEST(KeyedStringsDeath, AReadOnlyDirectoryKeepsTheOldFile) {
  TempDir dir;
  std::string locked = dir.file("locked");
  ASSERT_EQ(::mkdir(locked.c_str(), 0755), 0);
  // Other users need search permission here to reach the locked directory below; without it the
  // save would fail for the wrong reason.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  std::string name = dir.write("locked/ztenv.dat", "old bytes");
  // Set by chmod because the umask can take bits away when a file is created. With the file open
  // to all, only the directory's mode can refuse the save.
  ASSERT_EQ(::chmod(name.c_str(), 0666), 0);  // the file itself is writable
  // Root writes anywhere, so the save runs as nobody.
  EXPECT_EXIT(
      {
        if (::geteuid() == 0 && ::setuid(65534) != 0) std::_Exit(2);
        testing::RecordingPresenter presenter;
        KeyedStrings list;
        list.put("k", "v");
        bool saved = list.save(name.c_str());
        std::_Exit(!saved &&
                           presenter.texts() ==
                               std::vector<std::string>{"Can't open ztenv.dat: permission denied."}
                       ? 0
                       : 3);
      },
      ::testing::ExitedWithCode(0), "");
  // Also catches a save that empties the old file before it fails.
  EXPECT_EQ(TempDir::read(name), "old bytes");
}

TEST(KeyedStrings, ABareNameIsFoundAndMadeInTheUserDirectory) {
  TempDir root;
  zt::testing::CurrentDirectoryScope keep;
  ASSERT_EQ(::mkdir(root.file("work").c_str(), 0700), 0);
  ASSERT_EQ(::chdir(root.file("work").c_str()), 0);
  // Neither config nor config/zt exists yet, so the save has to make both.
  zt::testing::EnvironmentScope xdg("XDG_CONFIG_HOME", root.file("config"));
  // Keeps a file of the same name on the real PATH from being found.
  zt::testing::EnvironmentScope path("PATH", root.file("bin"));

  KeyedStrings list;
  list.put("DEFAULT_PATH", "/srv");
  ASSERT_TRUE(list.save("ztenv.dat"));
  EXPECT_EQ(TempDir::read(root.file("config/zt/ztenv.dat")).substr(0, 6), "VERIRU");

  // The working directory holds no such file, so this load succeeds only by looking in the user
  // directory.
  KeyedStrings back;
  back.load("ztenv.dat");
  EXPECT_EQ(pairsOf(back), (Pairs{{"DEFAULT_PATH", "/srv"}}));
}

// Loading and saving one bare name can touch two different files: the load falls back to PATH,
// while the save goes to the user directory and leaves the shared file alone.
TEST(KeyedStrings, AFileAlongPathIsLoadedButSavedToTheUserDirectory) {
  TempDir root;
  zt::testing::CurrentDirectoryScope keep;
  for (const char* d : {"work", "bin"}) ASSERT_EQ(::mkdir(root.file(d).c_str(), 0700), 0);
  ASSERT_EQ(::chdir(root.file("work").c_str()), 0);
  zt::testing::EnvironmentScope xdg("XDG_CONFIG_HOME", root.file("config"));
  zt::testing::EnvironmentScope path("PATH", root.file("bin"));
  KeyedStrings shared;
  shared.put("DEFAULT_PATH", "/shared");
  // A name with a directory is used as given, which puts this file in bin and not in the user
  // directory.
  ASSERT_TRUE(shared.save(root.file("bin/ztenv.dat").c_str()));
  std::string before = TempDir::read(root.file("bin/ztenv.dat"));

  KeyedStrings list;
  list.load("ztenv.dat");
  EXPECT_EQ(pairsOf(list), (Pairs{{"DEFAULT_PATH", "/shared"}}));
  list.put("DEFAULT_PATH", "/mine");
  ASSERT_TRUE(list.save("ztenv.dat"));
  EXPECT_EQ(TempDir::read(root.file("bin/ztenv.dat")), before);
  // Read by its full path, so that the search cannot answer with the shared file instead.
  KeyedStrings mine;
  mine.load(root.file("config/zt/ztenv.dat").c_str());
  EXPECT_EQ(pairsOf(mine), (Pairs{{"DEFAULT_PATH", "/mine"}}));
}

}  // namespace
}  // namespace zt
