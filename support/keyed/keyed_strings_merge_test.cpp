// Two runs that keep one keyed-string file: each notes the file as it
// finds it, sets its own keys and saves with saveMerged.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/keyed/keyed_strings.h"
#include "testing/temp_dir.h"

namespace zt {
namespace {

using zt::testing::TempDir;
using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs pairsIn(const std::string& name) {
  KeyedStrings list;
  list.load(name.c_str());
  Pairs pairs;
  for (std::uint16_t i = 0; i < list.count(); ++i)
    pairs.emplace_back(list.pairAt(i)->key(), list.pairAt(i)->value());
  return pairs;
}

void writeFile(const std::string& name, const Pairs& pairs) {
  KeyedStrings list;
  for (const auto& [key, value] : pairs) list.put(key.c_str(), value.c_str());
  ASSERT_TRUE(list.save(name.c_str()));
}

TEST(KeyedStringsMerge, TwoRunsKeepEachOthersKeysWhicheverEndsFirst) {
  for (bool aFirst : {true, false}) {
    TempDir dir;
    std::string name = dir.file("ztenv.dat");
    // An earlier run's file, which both runs find.
    writeFile(name, {{"/old.txt", "0,0,1"}, {"DEFAULT_PATH", "/old"}});
    KeyedStrings a;
    KeyedStrings b;
    a.noteFile(name.c_str());
    b.noteFile(name.c_str());
    a.put("/a.txt", "0,0,10");
    a.put("/shared.txt", "0,0,11");
    a.put("DEFAULT_PATH", "/a");
    b.put("/b.txt", "0,0,20");
    b.put("/shared.txt", "0,0,21");
    b.put("DEFAULT_PATH", "/b");
    KeyedStrings& first = aFirst ? a : b;
    KeyedStrings& last = aFirst ? b : a;
    ASSERT_TRUE(first.saveMerged(name.c_str()));
    ASSERT_TRUE(last.saveMerged(name.c_str()));

    // The first to end found the file as it was and replaced it, as a
    // single run does; the last kept what the first wrote, its own value
    // winning for the keys both set.
    const char* winner = aFirst ? "0,0,21" : "0,0,11";
    EXPECT_EQ(pairsIn(name), (Pairs{{"/a.txt", "0,0,10"},
                                    {"/b.txt", "0,0,20"},
                                    {"/shared.txt", winner},
                                    {"DEFAULT_PATH", aFirst ? "/b" : "/a"}}))
        << (aFirst ? "a ended first" : "b ended first");
  }
}

TEST(KeyedStringsMerge, KeysReadOrOfferedButNotSetTakeTheFilesValue) {
  TempDir dir;
  std::string name = dir.file("ztenv.dat");
  writeFile(name, {{"/x.txt", "0,0,1"}, {"/y.txt", "0,0,2"}});
  KeyedStrings restoring;  // a run without names reads the file
  restoring.noteFile(name.c_str());
  restoring.load(name.c_str());
  KeyedStrings other;
  other.noteFile(name.c_str());

  restoring.put("/x.txt", "0,0,9");          // viewed
  restoring.putIfAbsent("/y.txt", "");       // only listed: keeps the read value
  restoring.putIfAbsent("/listed.txt", "");  // listed, never recorded
  restoring.putIfAbsent("/kept.txt", "");
  other.put("/y.txt", "0,0,3");
  other.put("/kept.txt", "0,0,4");
  ASSERT_TRUE(other.saveMerged(name.c_str()));
  ASSERT_TRUE(restoring.saveMerged(name.c_str()));

  EXPECT_EQ(
      pairsIn(name),
      (Pairs{
          {"/kept.txt", "0,0,4"}, {"/listed.txt", ""}, {"/x.txt", "0,0,9"}, {"/y.txt", "0,0,3"}}));
}

TEST(KeyedStringsMerge, AFileMadeAfterTheNoteIsMergedAndANewOneWritten) {
  TempDir dir;
  std::string name = dir.file("ztenv.dat");
  KeyedStrings list;
  list.noteFile(name.c_str());  // nothing there yet
  list.put("/mine.txt", "0,0,1");
  writeFile(name, {{"/theirs.txt", "0,0,2"}});
  ASSERT_TRUE(list.saveMerged(name.c_str()));
  EXPECT_EQ(pairsIn(name), (Pairs{{"/mine.txt", "0,0,1"}, {"/theirs.txt", "0,0,2"}}));

  std::string fresh = dir.file("fresh.dat");
  KeyedStrings alone;
  alone.noteFile(fresh.c_str());
  alone.put("/only.txt", "0,0,3");
  ASSERT_TRUE(alone.saveMerged(fresh.c_str()));
  EXPECT_EQ(pairsIn(fresh), (Pairs{{"/only.txt", "0,0,3"}}));
}

}  // namespace
}  // namespace zt
