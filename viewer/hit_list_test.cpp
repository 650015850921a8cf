#include "viewer/hit_list.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "testing/process_reads.h"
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
    // Without this the reference search would start again at the line just found and return it
    // forever.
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

// What a dump entry shows of dump line n of `file`.
std::string dumpEntryOf(const std::string& file, std::int64_t n, std::size_t recordLength) {
  char prefix[32];
  std::snprintf(prefix, sizeof prefix,
                "%6.6llX: ", static_cast<unsigned long long>(n) * recordLength);
  std::string entry = prefix;
  for (char c : file.substr(static_cast<std::size_t>(n) * recordLength, recordLength)) {
    auto byte = static_cast<unsigned char>(c);
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%2.2X", byte);
    entry += byte > 31 ? std::string(1, c) : escaped;
  }
  return entry;
}

// Hits every few hundred bytes, runs of a's, line feeds and zero bytes;
// and `planted` twice before the end of the first block a List reads
// (64 KB), once whole in it and once across its end, in dump lines of
// their own for the shorter record lengths: the search of the line after
// the first goes on from the bytes held into the next block.
std::string manyHitsFile(unsigned seed, std::size_t size, const std::string& planted) {
  static const char* const pieces[] = {"needle", "NeEdLe", "x",  "ab\n", "\r\n",
                                       "zz",     "e",      "\t", " ",    "nee"};
  std::mt19937 random(seed);
  std::string text;
  while (text.size() < size) {
    text += std::string(random() % 100, '.');
    if (random() % 400 == 0) {
      text += std::string(120 + random() % 20, 'a');
    } else if (random() % 50 == 0) {
      text += std::string(1, '\0');
    } else {
      text += pieces[random() % std::size(pieces)];
    }
  }
  const std::size_t end = 65536, length = planted.size();
  text.replace(end - 2 * length - 40, 3 * length + 50, std::string(3 * length + 50, '.'));
  text.replace(end - length - 14, length, planted);
  text.replace(end - length / 2, length, planted);
  return text;
}

// List, one search after another on the blocks it holds, against the
// reference searched afresh from the line after each hit.
TEST(HitList, DumpEntriesAsRepeatedSearches) {
  TempDir dir;
  const std::string longText(129, 'a');
  const struct {
    std::string planted;
    std::vector<testing::SearchRequest> requests;
  } cases[] = {
      {"needle", {{"needle"}, {"NEEDLE", false}, {"\\n"}, {"\\0"}}},
      {longText, {{longText}}},
  };
  for (const auto& c : cases) {
    const std::string text = manyHitsFile(5, 600000, c.planted);
    const std::string name = dir.write("f", text);
    for (std::uint16_t recordLength : {16, 7, 1000}) {
      for (const testing::SearchRequest& request : c.requests) {
        SCOPED_TRACE("record " + std::to_string(recordLength) + " text " + request.text);
        TestView fast(name, 0, recordLength);
        TestView slow(name, 0, recordLength);
        testing::setRequest(fast.fields, request);
        HitList list = collectHits(fast.fields, nullptr, {SIZE_MAX, 0xFFFF});
        testing::setRequest(slow.fields, request);
        std::vector<std::string> expected;
        while (expected.size() < 0xFFFF && testing::literalSearch(slow.fields) == 1) {
          expected.push_back(dumpEntryOf(text, slow.fields.topLine, recordLength));
          slow.fields.includeTop = 0;
        }
        EXPECT_GT(expected.size(), 20u);
        EXPECT_EQ(texts(list), expected);
        EXPECT_EQ(list.end, HitListEnd::kEveryHit);
        delete list.entries;
      }
    }
  }
}

// A hit every 200 bytes: the List reads the file once, each block
// of it once, the dump lines shown included.
TEST(HitList, ADumpListReadsEachBlockOnce) {
  TempDir dir;
  std::string text(1u << 20, '.');
  std::uint16_t hits = 0;
  for (std::size_t at = 3; at + 3 < text.size(); at += 200, ++hits) text.replace(at, 3, "hit");
  TestView view(dir.write("f", text), 0, 16);
  testing::setRequest(view.fields, {"hit"});
  const std::int64_t before = testing::bytesReadSoFar();
  ASSERT_GE(before, 0);
  HitList list = collectHits(view.fields, nullptr, {SIZE_MAX, 0xFFFF});
  const std::int64_t read = testing::bytesReadSoFar() - before;
  EXPECT_EQ(list.entries->count(), hits);
  EXPECT_EQ(list.end, HitListEnd::kEveryHit);
  // The blocks overlap by two bytes; a dump line across a block's start is
  // read again.
  EXPECT_LE(read, static_cast<std::int64_t>(text.size()) + 4096);
  delete list.entries;
}

// A file cut short while its List runs: no hit is taken from the bytes the
// search still holds past the new end.
TEST(HitList, ADumpCutShortDuringTheListGivesOnlyTheHitsItStillHolds) {
  TempDir dir;
  std::string text(100000, '.');
  for (std::size_t at = 3; at + 3 < text.size(); at += 200) text.replace(at, 3, "hit");
  const std::string name = dir.write("f", text);
  struct Cutting : IndexProgress {
    void update(std::uint64_t, std::uint64_t) override {
      if (!cut) cut = ::truncate(name.c_str(), 10000) == 0;
    }
    bool stopRequested() override { return false; }
    std::string name;
    bool cut = false;
  } progress;
  progress.name = name;
  TestView view(name, 0, 16);
  testing::setRequest(view.fields, {"hit"});
  HitList list = collectHits(view.fields, &progress);
  ASSERT_TRUE(progress.cut);
  EXPECT_EQ(list.entries->count(), 50);
  EXPECT_STREQ(list.entries->at(49)->data(), "002640: ...........hit..");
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
