#include "viewer/search_engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "testing/recording_presenter.h"
#include "testing/temp_dir.h"
#include "viewer/literal_search_test.h"
#include "viewer/search_test_files.h"

namespace zt {
namespace {

using testing::RecordingPresenter;
using testing::SearchRequest;
using testing::TempDir;
using testing::TestView;

std::string numberedLines(int count, int hitLine, const std::string& hit) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += i == hitLine ? hit + "\n" : "line " + std::to_string(i) + "\n";
  return text;
}

// Find (include-top 1) and then Find Next until nothing is found: the lines
// visited, then the top line and the search text the failure left.
struct Walk {
  std::vector<std::int64_t> hits;
  std::int64_t finalTop;
  std::string finalText;
  bool operator==(const Walk&) const = default;
};

template <typename Search>
Walk walkHits(ViewPosition& fields, const SearchRequest& request, Search search) {
  testing::setRequest(fields, request);
  fields.topLine = 0;
  fields.includeTop = 1;
  Walk walk;
  while (search(fields) == 1) {
    walk.hits.push_back(fields.topLine);
    fields.includeTop = 0;
    if (walk.hits.size() > 100000) break;
  }
  walk.finalTop = fields.topLine;
  walk.finalText = fields.searchText.data();
  return walk;
}

std::string describe(const Walk& walk) {
  std::string text =
      "top " + std::to_string(walk.finalTop) + " text \"" + walk.finalText + "\" hits";
  for (std::int64_t hit : walk.hits) text += " " + std::to_string(hit);
  return text;
}

// Lines of words, numbers, tabs and blanks, ended by LF, CR LF or nothing
// (a lone CR inside); some hold zero bytes; one is longer than a first
// block and than the longest line text; chosen texts sit across the
// offsets where blocks end; the last line has no line feed and ends in a
// CR.
std::string generatedFile(unsigned seed, std::size_t size = 420000) {
  static const char* const words[] = {"abc", "ABC",  "aBc", "needle", "NeEdLe", "ERR42",
                                      "x",   "xx",   "12x", "\t",     " ",      "e",
                                      "cd",  "abce", "ERR", "7",      "AbCdE",  "zz"};
  std::mt19937 random(seed);
  std::string text;
  while (text.size() < size) {
    int count = static_cast<int>(random() % 12);
    for (int i = 0; i < count; ++i) text += words[random() % std::size(words)];
    switch (random() % 12) {
      case 0:
        text += "\r\n";
        break;
      case 1:
        text += "q\rr\n";
        break;
      case 2:
        text += std::string("n\0l", 3) + "\n";
        break;
      case 3:
        text += "\r";
        break;
      default:
        text += "\n";
        break;
    }
    if (random() % 3000 == 0)
      text += std::string(70000, 'a') + "needle" + std::string(20000, 'b') + "abc\n";
  }
  for (std::size_t edge : {65536u, 65536u + 131072u, 65536u + 131072u + 262144u}) {
    if (edge + 8 < text.size()) text.replace(edge - 3, 6, "needle");
  }
  return text + "last abc\r";
}

const SearchRequest kRequests[] = {
    {"abc"},
    {"abc", false},
    {"needle"},
    {"NEEDLE", false},
    {"e\\n"},
    {"\\x41"},
    {"\\101b", false},
    {"\\tx"},
    {" a"},
    {"c\\r"},
    {"\\n "},
    {"\\n"},
    {"q\\n \\n"},
    {"n l\\n"},
    {" "},
    {"a\\0"},
    {"\\.", false},
    {"l\\n"},
    {"\\x6a", false},
    {"\\r"},
    {"q\\rr"},
    {"C\\R", false},
    {"ERR[0-9]+", true, true},
    {"x*\\x61\\x62\\x63", false, true},
    {"x*needle", true, true},
    {"x*NEEDLE", false, true},
    {"^abc", true, true},
    {"c$", true, true},
    {"a.c", false, true},
    {"[0-9]+x", true, true},
    {"(ab|cd)e", true, true},
    {"e\\n", true, true},
    {"^$", true, true},
    {"\\r$", true, true},
    {"abc$", false, true},
    {"^\\r", true, true},
    {"b*c\\n", true, true},
};

class TextDifferential : public ::testing::TestWithParam<std::uint16_t> {};

TEST_P(TextDifferential, EveryHitLineAndTopAsLineByLine) {
  TempDir dir;
  for (unsigned seed : {1u, 2u}) {
    // Fixed lengths make many short lines, which the reference reads slowly.
    std::string name =
        dir.write("f" + std::to_string(seed), generatedFile(seed, GetParam() ? 140000 : 420000));
    for (const SearchRequest& request : kRequests) {
      TestView fast(name, GetParam());
      TestView slow(name, GetParam());
      Walk expected = walkHits(slow.fields, request, testing::literalSearch);
      Walk got =
          walkHits(fast.fields, request, [](ViewPosition& f) { return searchView(f, nullptr); });
      EXPECT_EQ(describe(got), describe(expected))
          << "text \"" << request.text << "\" case " << request.caseSensitive << " regex "
          << request.regularExpression << " seed " << seed;
    }
  }
}

// A six-letter word crosses a line end from 5 of 7 starting places at length 7, but from only 5 of
// 20 at length 20.
INSTANTIATE_TEST_SUITE_P(FixedLengths, TextDifferential, ::testing::Values(0, 20, 7));

class DumpDifferential : public ::testing::TestWithParam<std::uint16_t> {};

TEST_P(DumpDifferential, EveryHitDumpLineAsWindowByWindow) {
  TempDir dir;
  std::string name = dir.write("f", generatedFile(3));
  const SearchRequest requests[] = {{"needle"}, {"needle", false},      {"\\r\\n"},
                                    {"\\0"},    {"\\n\\x00"},           {"aBc", false},
                                    {"a"},      {std::string(129, 'a')}};
  for (const SearchRequest& request : requests) {
    TestView fast(name, 0, GetParam());
    TestView slow(name, 0, GetParam());
    Walk expected = walkHits(slow.fields, request, testing::literalSearch);
    Walk got =
        walkHits(fast.fields, request, [](ViewPosition& f) { return searchView(f, nullptr); });
    EXPECT_EQ(describe(got), describe(expected)) << "text \"" << request.text << "\"";
  }
}

INSTANTIATE_TEST_SUITE_P(RecordLengths, DumpDifferential, ::testing::Values(16, 7, 1000));

TEST(Search, CaseOffFindsTheLineAndLeavesTheTextUpperCased) {
  TempDir dir;
  TestView view(dir.write("f", numberedLines(20, 10, "xABCx")));
  testing::setRequest(view.fields, {"abc", false});
  EXPECT_EQ(searchView(view.fields, nullptr), 1);
  EXPECT_EQ(view.fields.topLine, 10);
  EXPECT_STREQ(view.fields.searchText.data(), "ABC");
  // Find again from there examines line 10 itself; Find Next goes on
  // from line 11 and, finding nothing, leaves the top line.
  EXPECT_EQ(searchView(view.fields, nullptr), 1);
  EXPECT_EQ(view.fields.topLine, 10);
  view.fields.includeTop = 0;
  EXPECT_EQ(searchView(view.fields, nullptr), 0);
  EXPECT_EQ(view.fields.topLine, 10);
}

struct EscapeCase {
  SearchRequest request;
  std::vector<std::int64_t> hits;
  const char* leftText;  // the search text as the failed Find Next leaves it
};

// With case off the search text is upper-cased before its escapes are
// translated; a small letter an escape makes still finds that letter in
// either case, plain or in a pattern (alone, in a list, in a range, in the
// literal every match holds), in the engine and in the line-by-line
// reference alike.  With case on it finds only itself.
TEST(Search, CaseOffEscapesThatMakeSmallLettersFindEitherCase) {
  constexpr bool kOff = false;
  constexpr bool kOn = true;
  constexpr bool kPattern = true;
  const EscapeCase cases[] = {
      {{"\\x6a", kOff}, {7, 12, 15}, "\\X6A"},
      {{"\\152", kOff}, {7, 12, 15}, "\\152"},
      {{"\\x4a", kOff}, {7, 12, 15}, "\\X4A"},
      {{"a \\x6a", kOff}, {7, 12}, "A \\X6A"},
      {{"[\\x6a]", kOff}, {15}, "[\\X6A]"},
      {{"\\x6a", kOn}, {12, 15}, "\\x6a"},
      {{"\\152", kOn}, {12, 15}, "\\152"},
      {{"\\x4a", kOn}, {7}, "\\x4a"},
      {{"[\\x6a]", kOn}, {15}, "[\\x6a]"},

      {{"\\x6a", kOff, kPattern}, {7, 12, 15}, "\\X6A"},
      {{"\\152", kOff, kPattern}, {7, 12, 15}, "\\152"},
      {{"\\x4a", kOff, kPattern}, {7, 12, 15}, "\\X4A"},
      {{"[\\x6a]", kOff, kPattern}, {7, 12, 15}, "[\\X6A]"},
      {{"[\\x6a-\\x6b]", kOff, kPattern}, {7, 12, 15}, "[\\X6A-\\X6B]"},
      {{"a \\x6a b", kOff, kPattern}, {7, 12}, "A \\X6A B"},
      {{"^a \\x6a", kOff, kPattern}, {7, 12}, "^A \\X6A"},
      {{"x*\\x6a", kOff, kPattern}, {7, 12, 15}, "X*\\X6A"},
      {{"\\[\\x6a\\]", kOff, kPattern}, {15}, "\\[\\X6A\\]"},
      {{"\\x6a", kOn, kPattern}, {12, 15}, "\\x6a"},
      {{"\\152", kOn, kPattern}, {12, 15}, "\\152"},
      {{"\\x4a", kOn, kPattern}, {7}, "\\x4a"},
      {{"[\\x6a]", kOn, kPattern}, {12, 15}, "[\\x6a]"},
      {{"[\\x6a-\\x6b]", kOn, kPattern}, {12, 15}, "[\\x6a-\\x6b]"},
      {{"a \\x6a b", kOn, kPattern}, {12}, "a \\x6a b"},
  };
  TempDir dir;
  std::string text;
  for (int i = 0; i < 20; ++i) {
    text += i == 7    ? "a J b\n"
            : i == 12 ? "a j b\n"
            : i == 15 ? "c [j] d\n"
                      : "line " + std::to_string(i) + "\n";
  }
  std::string name = dir.write("f", text);
  for (const EscapeCase& c : cases) {
    SCOPED_TRACE("text \"" + c.request.text + "\" case " + std::to_string(c.request.caseSensitive) +
                 " regex " + std::to_string(c.request.regularExpression));
    TestView fast(name);
    TestView slow(name);
    Walk got =
        walkHits(fast.fields, c.request, [](ViewPosition& f) { return searchView(f, nullptr); });
    EXPECT_EQ(got.hits, c.hits);
    EXPECT_EQ(got.finalText, c.leftText);
    EXPECT_EQ(describe(walkHits(slow.fields, c.request, testing::literalSearch)), describe(got));
  }
}

TEST(Search, FixedLengthLinesFindATextAcrossALineEndOnTheFirstLine) {
  TempDir dir;
  std::string text(200, '.');
  text.replace(5 * 20 + 17, 6, "needle");  // the last 3 bytes of line 5, the first of line 6
  TestView view(dir.write("f", text), 20);
  testing::setRequest(view.fields, {"needle"});
  EXPECT_EQ(searchView(view.fields, nullptr), 1);
  EXPECT_EQ(view.fields.topLine, 5);
}

TEST(Search, DumpModeTopLineIsTheDumpLineOfTheHit) {
  TempDir dir;
  std::string text(4000, '.');
  text.replace(1000, 4, "find");
  TestView view(dir.write("f", text), 0, 16);
  testing::setRequest(view.fields, {"FIND", false});
  EXPECT_EQ(searchView(view.fields, nullptr), 1);
  EXPECT_EQ(view.fields.topLine, 62);
}

TEST(Search, DumpModeFindsALongTextAcrossEveryBlockEdge) {
  // The 1024-byte windows stepping by 896 would miss a text of more than
  // 129 bytes that straddles one; the search finds it wherever it lies.
  TempDir dir;
  const std::string needle(255, 'n');
  // The texts start before a round offset and end past it: 900 crosses 1024, 65336 crosses 65536
  // and 999999 crosses 1000000. Their dump lines are 56, 4083 and 62499.
  for (std::int64_t at : {900, 65536 - 200, 1000000 - 1}) {
    std::string text(1100000, '.');
    text.replace(static_cast<std::size_t>(at), needle.size(), needle);
    TestView view(dir.write("f", text), 0, 16);
    testing::setRequest(view.fields, {needle});
    EXPECT_EQ(searchView(view.fields, nullptr), 1) << at;
    EXPECT_EQ(view.fields.topLine, at / 16) << at;
  }
}

TEST(Search, FileErrorAnswersFoundAndStays) {
  TempDir dir;
  TestView view(dir.write("f", "abc\n"));
  testing::setRequest(view.fields, {"zzz"});
  // The file is readable and lacks "zzz", so a search that ran would answer 0; the 1 can come only
  // from this flag.
  view.fields.fileError = 1;
  view.fields.topLine = 3;
  EXPECT_EQ(searchView(view.fields, nullptr), 1);
  EXPECT_EQ(view.fields.topLine, 3);
}

TEST(Search, ProgressIsAPercentageOfTheFileThatOnlyGrows) {
  struct Recorded : IndexProgress {
    void update(std::uint64_t value, std::uint64_t total) override {
      EXPECT_EQ(total, 100u);
      values.push_back(value);
    }
    bool stopRequested() override { return false; }
    std::vector<std::uint64_t> values;
  } progress;
  TempDir dir;
  std::string text = numberedLines(200000, 199990, "needle");
  TestView view(dir.write("f", text));
  testing::setRequest(view.fields, {"needle"});
  EXPECT_EQ(searchView(view.fields, &progress), 1);
  ASSERT_GE(progress.values.size(), 3u);
  EXPECT_EQ(progress.values.front(), 0u);
  // The last block read begins before the hit, far into the file.
  EXPECT_GE(progress.values.back(), 50u);
  EXPECT_TRUE(std::is_sorted(progress.values.begin(), progress.values.end()));
}

// The search asks whether to stop once per block it reads, never per line;
// a stop ends it with nothing found and the top line where it was.
TEST(Search, AStopEndsTheSearchAtTheNextBlock) {
  using Stopping = testing::StoppingProgress;
  TempDir dir;
  // 4.6 MB, the hit on the last line.
  const std::string name = dir.write("f", numberedLines(400000, 399999, "zz ab needle"));
  const struct {
    const char* what;
    SearchRequest request;
    std::uint16_t dumpRecord;
  } cases[] = {
      {"text, through the run", {"needle"}, 0},
      {"text, every line matched", {"[ab][ab]", true, true}, 0},
      {"dump", {"needle"}, 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestView whole(name, 0, c.dumpRecord);
    testing::setRequest(whole.fields, c.request);
    whole.fields.topLine = 3;
    Stopping unstopped;
    EXPECT_EQ(searchView(whole.fields, &unstopped), 1);
    EXPECT_GT(unstopped.checks, 0);
    EXPECT_LE(unstopped.checks, 40);

    TestView view(name, 0, c.dumpRecord);
    testing::setRequest(view.fields, c.request);
    view.fields.topLine = 3;
    Stopping stopped;
    stopped.stopAt = 3;
    EXPECT_EQ(searchView(view.fields, &stopped), 0);
    EXPECT_EQ(stopped.checks, 3);
    EXPECT_EQ(view.fields.topLine, 3);
  }
}

struct BadInput {
  const char* name;
  SearchRequest request;
  int found;                          // in text mode
  std::vector<std::string> messages;  // shown while searching
};

TEST(Search, BadInputIsReportedAndTheViewStays) {
  const std::string longText(255, 'z');
  const BadInput cases[] = {
      {"empty text", {""}, 0, {}},
      {"lone backslash", {"\\"}, 0, {}},
      {"three hex digits", {"\\x414"}, 0, {"Hex constant is too long."}},
      {"octal over 255", {"\\400"}, 0, {"Octal constant is too long."}},
      {"a zero byte", {"\\0"}, 0, {}},
      {"255 characters", {longText}, 1, {}},
      {"pattern that does not compile",
       {"a[", true, true},
       0,
       {"unmatched []", "Bad regular expression."}},
      {"empty repeat",
       {"(a*)*b", true, true},
       0,
       {"*+ operand could be empty", "Bad regular expression."}},
      {"bad escape in a pattern", {"\\x414", true, true}, 0, {"Hex constant is too long."}},
  };
  TempDir dir;
  // Lines count from 0: one, two, three zero bytes, the long text, end. The zero bytes stand below
  // the starting line, yet searching for one in text mode finds nothing.
  std::string name =
      dir.write("f", "one\ntwo\n" + std::string(3, '\0') + "\n" + longText + "\nend\n");
  for (const BadInput& bad : cases) {
    TestView view(name);
    testing::setRequest(view.fields, bad.request);
    // Starting at 1 tells a top line left alone from one put back to 0.
    view.fields.topLine = 1;
    RecordingPresenter presenter;
    EXPECT_EQ(searchView(view.fields, nullptr), bad.found) << bad.name;
    EXPECT_EQ(view.fields.topLine, bad.found ? 3 : 1) << bad.name;
    EXPECT_EQ(presenter.texts(), bad.messages) << bad.name;
  }
}

TEST(Search, AZeroByteIsFoundInDumpModeOnly) {
  TempDir dir;
  std::string name = dir.write("f", std::string("abc\ndef") + '\0' + "gh\n");
  TestView text(name);
  testing::setRequest(text.fields, {"\\0"});
  EXPECT_EQ(searchView(text.fields, nullptr), 0);
  TestView dump(name, 0, 4);
  testing::setRequest(dump.fields, {"\\0"});
  EXPECT_EQ(searchView(dump.fields, nullptr), 1);
  EXPECT_EQ(dump.fields.topLine, 1);
}

TEST(Search, APatternThatBacktracksBadlyEndsInBoundedTimeWithAnAnswer) {
  TempDir dir;
  std::string text;
  for (int i = 0; i < 4; ++i) text += std::string(16000, 'a') + "\n";
  text += "aab\n";
  TestView view(dir.write("f", text));
  // Either branch matches each a, so trying every way through 16000 of them before giving up on
  // the missing b would take about 2 to the power 16000 steps.
  testing::setRequest(view.fields, {"(a|a)*b", true, true});
  auto start = std::chrono::steady_clock::now();
  int found = searchView(view.fields, nullptr);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Each line of a's is answered, no hit, in work bounded by the line's
  // length; the line that holds one is found.
  EXPECT_EQ(found, 1);
  EXPECT_EQ(view.fields.topLine, 4);
  EXPECT_LT(seconds, 20.0);
}

}  // namespace
}  // namespace zt
