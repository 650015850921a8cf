#include "viewer/hit_list.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "testing/temp_dir.h"
#include "viewer/literal_search_test.h"
#include "viewer/search_test_files.h"

namespace zt {
namespace {

using testing::TempDir;
using testing::TestView;

std::vector<std::string> texts(const HitList& list) {
  std::vector<std::string> out;
  for (std::uint16_t i = 0; i < list.entries->count(); ++i)
    out.push_back(list.entries->at(i)->data());
  return out;
}

TEST(HitList, OneEntryPerLineInFileOrderWithTabsAsBlanks) {
  TempDir dir;
  TestView view(dir.write("f", "x\ny\nz\nan\ta a\nb\nc\nd\nlast a\r\ne\n"));
  testing::setRequest(view.fields, {"a"});
  HitList list = collectHits(view.fields, nullptr);
  EXPECT_EQ(texts(list), (std::vector<std::string>{"000003: an a a", "000007: last a"}));
  EXPECT_EQ(list.end, HitListEnd::kEveryHit);
  EXPECT_EQ(view.fields.topLine, 7);
  EXPECT_EQ(view.fields.includeTop, 0);
  delete list.entries;
}

// An entry ends before the line end, also where a wrapped line is cut
// between the CR and the LF of its end; a lone CR is part of the line.
TEST(HitList, TextEntriesEndBeforeTheLineEndAndKeepALoneCR) {
  TempDir dir;
  TestView view(dir.write("f", "abc\r\nx\ry\r\nzz\r"), 4);  // abc\r, \n, x\ry\r, \n, zz\r
  testing::setRequest(view.fields, {"[a-z]", true, true});
  HitList list = collectHits(view.fields, nullptr);
  EXPECT_EQ(texts(list), (std::vector<std::string>{"000000: abc", "000002: x\ry", "000004: zz\r"}));
  delete list.entries;
}

TEST(HitList, DumpEntriesShowTheOffsetAndEscapeControlBytes) {
  TempDir dir;
  std::string text(2000, '.');
  text.replace(1000, 4, "hit\n");
  text[1001] = '\t';
  TestView view(dir.write("f", text), 0, 16);
  testing::setRequest(view.fields, {"h\\tt", true});
  HitList list = collectHits(view.fields, nullptr);
  ASSERT_EQ(list.entries->count(), 1);
  EXPECT_STREQ(list.entries->at(0)->data(), "0003E0: ........h\\x09t\\x0A....");
  delete list.entries;
}

TEST(HitList, SameLinesAsRepeatedLineByLineSearches) {
  TempDir dir;
  std::string text;
  for (int i = 0; i < 3000; ++i) text += (i % 7 == 3 ? "ab\tERR" + std::to_string(i) : "x") + "\n";
  std::string name = dir.write("f", text);
  TestView fast(name);
  TestView slow(name);
  testing::setRequest(fast.fields, {"err[0-9]+0", false, true});
  HitList list = collectHits(fast.fields, nullptr);
  testing::setRequest(slow.fields, {"err[0-9]+0", false, true});
  slow.fields.topLine = 0;
  std::vector<std::string> expected;
  while (testing::literalSearch(slow.fields) == 1) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%6.6ld: ", static_cast<long>(slow.fields.topLine));
    expected.push_back(prefix + std::string("ab ERR") + std::to_string(slow.fields.topLine));
    slow.fields.includeTop = 0;
  }
  EXPECT_EQ(texts(list), expected);
  EXPECT_FALSE(expected.empty());
  delete list.entries;
}

TEST(HitList, StopsAtWhatTheListBoxHolds) {
  TempDir dir;
  HitLimits small{40, 100};
  TestView view(dir.write("f", "a1\na2\na3\na4\na5\na6\n"));
  testing::setRequest(view.fields, {"a"});
  HitList list = collectHits(view.fields, nullptr, small);
  // Each entry is 10 bytes and its line feed; with the final NUL three fit.
  EXPECT_EQ(list.entries->count(), 3);
  EXPECT_EQ(list.end, HitListEnd::kListFull);
  delete list.entries;
}

TEST(HitList, TwentyMillionMatchingLinesFillTheListAndNoMore) {
  TempDir dir;
  std::string name = dir.file("f");
  {
    std::FILE* file = std::fopen(name.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::string chunk;
    for (int i = 0; i < 1000000; ++i) chunk += "a\n";
    for (int i = 0; i < 20; ++i)
      ASSERT_EQ(std::fwrite(chunk.data(), 1, chunk.size(), file), chunk.size());
    std::fclose(file);
  }
  TestView view(name);
  testing::setRequest(view.fields, {"a"});
  HitList list = collectHits(view.fields, nullptr);
  std::size_t bytes = 1;
  for (const std::string& entry : texts(list)) bytes += entry.size() + 1;
  const std::size_t limit = ListBoxTextLimit();
  EXPECT_EQ(list.end, HitListEnd::kListFull);
  EXPECT_LE(bytes, limit);
  EXPECT_GT(bytes + 10, limit);  // the next entry would not have fitted
  EXPECT_EQ(list.entries->count(), (limit - 1) / 10);
  EXPECT_STREQ(list.entries->at(5957)->data(), "005957: a");
  delete list.entries;
}

// The hits found before the stop, in a list that says it was stopped.
TEST(HitList, AStoppedListKeepsTheHitsFoundBeforeTheStop) {
  TempDir dir;
  std::string text;
  for (int i = 0; i < 400000; ++i)
    text += (i % 1000 == 7 ? "a hit " : "line ") + std::to_string(i) + "\n";
  std::string name = dir.write("f", text);
  TestView whole(name);
  testing::setRequest(whole.fields, {"hit"});
  HitList every = collectHits(whole.fields, nullptr);
  ASSERT_EQ(every.entries->count(), 400);

  TestView view(name);
  testing::setRequest(view.fields, {"hit"});
  testing::StoppingProgress progress;
  progress.stopAt = 3;
  HitList list = collectHits(view.fields, &progress);
  EXPECT_EQ(list.end, HitListEnd::kStopped);
  // Two blocks were read, 64 and 128 KB: some 17000 lines.
  std::vector<std::string> found = texts(list);
  EXPECT_GE(found.size(), 10u);
  EXPECT_LE(found.size(), 20u);
  std::vector<std::string> all = texts(every);
  EXPECT_TRUE(std::equal(found.begin(), found.end(), all.begin()));
  delete every.entries;
  delete list.entries;
}

TEST(HitList, FileErrorGivesAnEmptyList) {
  TempDir dir;
  TestView view(dir.write("f", "a\n"));
  testing::setRequest(view.fields, {"a"});
  view.fields.fileError = 1;
  HitList list = collectHits(view.fields, nullptr);
  EXPECT_EQ(list.entries->count(), 0);
  EXPECT_EQ(list.end, HitListEnd::kEveryHit);
  delete list.entries;
}

}  // namespace
}  // namespace zt
