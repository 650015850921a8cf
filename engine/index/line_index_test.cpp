#include "engine/index/line_index.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "memory/virtual/back_end_cases.h"
#include "support/char_buf.h"
#include "support/utf8_row.h"
#include "testing/process_reads.h"
#include "testing/recording_presenter.h"
#include "testing/temp_dir.h"

namespace zt {
namespace {

using testing::BackEndCase;
using testing::bytesReadSoFar;

// A line number that no file here reaches: the scan runs to the end of the file and the answer is
// -1.
constexpr std::int64_t kEverything = INT64_MAX;

class RecordedProgress : public IndexProgress {
 public:
  void update(std::uint64_t value, std::uint64_t total) override {
    EXPECT_EQ(total, 100u);
    EXPECT_LE(value, 100u);
    values.push_back(value);
    if (onUpdate) onUpdate();
  }
  // Answers true from check number stopAt on (0: never).
  bool stopRequested() override { return ++checks >= stopAt && stopAt > 0; }
  std::vector<std::uint64_t> values;
  std::function<void()> onUpdate;
  int checks = 0;
  int stopAt = 0;
};

// The line-by-line scan, step by step as the index is meant to behave, on
// a stream of its own: the reference the fast scan must match.
class LiteralLineIndex {
 public:
  // Opened unbuffered because lineOffset takes the next start from tell(), the handle's own
  // position, which is not where a buffered stream reads.
  LiteralLineIndex(const std::string& name, std::uint16_t fixedLength)
      : file_(name.c_str()), fixedLength_(fixedLength) {
    file_.open(FileStream::kRead, false);
  }

  std::int64_t lineOffset(std::int64_t line, std::vector<std::uint64_t>* reports = nullptr) {
    if (line < count()) return entries_[line];
    follow();
    CharBuf buffer(fixedLength_ ? fixedLength_ + 1 : 128);
    std::memset(buffer.data(), 0, buffer.capacity());
    const std::size_t maximum = buffer.capacity() - 1u;
    std::int64_t k = count() - 1;
    std::int64_t s = file_.size();
    do {
      file_.seek(entries_[k], SEEK_SET);
      std::size_t g = file_.readLine(buffer, maximum);
      if (fixedLength_) {
        buffer.data()[fixedLength_] = '\0';
      } else {
        std::size_t r = g;
        while (!file_.error() && !std::memchr(buffer.data(), '\n', r))
          r = file_.readLine(buffer, maximum);
      }
      ++k;
      if (file_.error()) {
        endSize_ = file_.size();
        break;
      }
      std::int64_t next =
          fixedLength_ ? entries_[k - 1] + static_cast<std::int64_t>(g) : file_.tell();
      if (reports && s > 0) {
        std::uint64_t percent =
            static_cast<std::uint64_t>(next) * 100 / static_cast<std::uint64_t>(s);
        if (reports->empty() || reports->back() != percent) reports->push_back(percent);
      }
      entries_.push_back(next);
    } while (k < line && !file_.error());
    return line < count() ? entries_[line] : -1;
  }

  std::uint16_t lineLength(std::int64_t line) {
    std::int64_t a = lineOffset(line);
    if (a < 0) return 0;
    std::int64_t b = lineOffset(line + 1);
    if (b < 0) b = file_.size();
    if (b <= a) return 0;
    return b - a < 16384 ? static_cast<std::uint16_t>(b - a) : 16383;
  }

  std::int64_t count() const { return static_cast<std::int64_t>(entries_.size()); }
  const std::vector<std::int64_t>& entries() const { return entries_; }
  // Whether the scan has met the end of the file, after which the index
  // takes no more entries while the file's size stays.
  bool atEnd() const { return file_.error(); }

  // Before a scan, or when asked, a file that changed: the starts past the
  // end of one that shrank go, and one that changed since the end was met
  // is read on.
  void followFile() { follow(); }

 private:
  void follow() {
    const std::int64_t now = file_.size();
    const bool shrunk = entries_.back() > now;
    while (entries_.back() > now) entries_.pop_back();
    if (atEnd() && (shrunk || now != endSize_)) file_.open(FileStream::kRead, false);
  }

  FileStream file_;
  std::uint16_t fixedLength_;
  std::vector<std::int64_t> entries_{0};
  std::int64_t endSize_ = -1;  // the size when the end was met
};

std::vector<std::int64_t> entriesOf(LineIndex& index) {
  std::vector<std::int64_t> entries;
  for (std::int64_t i = 0; i < index.entryCount(); ++i) entries.push_back(index.entry(i));
  EXPECT_EQ(index.entry(index.entryCount()), -1);
  return entries;
}

// ---- Generated files ----

std::string lines(int count, std::size_t (*length)(std::mt19937&, int), const char* end,
                  bool finalEnd = true) {
  std::mt19937 random(count);
  std::string text;
  for (int i = 0; i < count; ++i) {
    std::size_t n = length(random, i);
    for (std::size_t j = 0; j < n; ++j) text += static_cast<char>('a' + (i + j) % 26);
    if (finalEnd || i + 1 < count) text += end;
  }
  return text;
}

std::size_t shortLength(std::mt19937& random, int) { return random() % 60; }
std::size_t over128(std::mt19937&, int i) {
  const std::size_t lengths[] = {126, 127, 128, 129, 254, 255, 256, 300, 0, 1};
  return lengths[i % 10];
}
// Lengths around 16383, the most lineLength answers; 70000 does not fit 16 bits either. The case
// of 14 lines stops at the 70000-byte line (13 % 8 = 5), which is then the unended one.
std::size_t over16384(std::mt19937&, int i) {
  const std::size_t lengths[] = {16382, 16383, 16384, 16385, 20000, 70000, 5, 0};
  return lengths[i % 8];
}

std::string randomBytes(std::size_t size, const std::string& alphabet, unsigned seed) {
  std::mt19937 random(seed);
  std::size_t kinds = alphabet.size();
  std::string text(size, '\0');
  for (char& c : text) c = alphabet[random() % kinds];
  return text;
}

// Line feeds right at and around the ends of the scan's reads, which
// double from 4 KB up to 512 KB.
std::string feedsAtBlockEdges() {
  std::string text(3300000, 'x');
  std::size_t edge = 0;
  // The edges fall at 4096, 12288, 28672 and so on, each the sum of the reads so far. The
  // condition keeps edge + 1 inside the text.
  for (std::size_t block = 4096; edge + block + 1 < text.size();
       block = block < 524288 ? block * 2 : block) {
    edge += block;
    for (std::size_t at : {edge - 2, edge - 1, edge, edge + 1}) text[at] = '\n';
  }
  return text;
}

// Lines longer than the largest read, between short ones.
std::string longerThanABlock() {
  // 1200000 bytes span more than two of the largest reads. The c line fills 524288 bytes before
  // its line feed, the d line fills as many with it, and the last line is unended.
  return "a\n" + std::string(1200000, 'b') + "\r\n\n" + std::string(524288, 'c') + "\n" +
         std::string(524287, 'd') + "\nend";
}

// Lines of 0 to 20 bytes: several pages of the index, line feeds in every
// 64 bytes, often several.
std::size_t upTo20(std::mt19937& random, int) { return random() % 21; }

constexpr int kSpan = static_cast<int>(LineCheckpoints::kSpanLines);

// Lines longer than the largest read that begin at a checkpoint, end just
// before one and straddle one, between short lines.
std::string longLinesAtCheckpoints() {
  std::string text;
  for (int line = 0; line < 3 * kSpan + 5; ++line) {
    bool longOne = line == kSpan || line == 2 * kSpan - 1 || line == 3 * kSpan + 2;
    text += longOne ? std::string(530000, 'L') : "short " + std::to_string(line);
    text += "\n";
  }
  return text;
}

// The start after the last line end is a checkpoint; with `unended` one
// more line follows, without a line end.
std::string checkpointAtTheEnd(bool unended) {
  std::string text = lines(2 * kSpan, shortLength, "\n");
  return unended ? text + "tail" : text;
}

struct FileCase {
  const char* name;
  std::string (*make)();
};

const FileCase kFiles[] = {
    {"Lf", [] { return lines(300, shortLength, "\n"); }},
    {"CrLf", [] { return lines(300, shortLength, "\r\n"); }},
    {"LoneCr",
     [] { return lines(200, shortLength, "\r") + "\n" + lines(50, shortLength, "\r\r\n"); }},
    {"EmptyLines",
     [] { return std::string("\n\n\r\n\n\r\n\r\n\n") + lines(20, shortLength, "\n\n"); }},
    {"NoFinalEnd", [] { return lines(100, shortLength, "\r\n", false); }},
    {"Over128", [] { return lines(40, over128, "\n"); }},
    {"Over128CrLf", [] { return lines(40, over128, "\r\n", false); }},
    {"Over16384", [] { return lines(16, over16384, "\r\n"); }},
    {"Over16384NoFinalEnd", [] { return lines(14, over16384, "\n", false); }},
    {"RandomBytes",
     [] {
       return randomBytes(150000, {"ab\r\n\n\0", 6}, 5);
     }},
    {"BlockEdges", feedsAtBlockEdges},
    {"LongerThanABlock", longerThanABlock},
    {"ManyShortLines", [] { return lines(20000, upTo20, "\n"); }},
    {"OnlyLineFeeds", [] { return std::string(5000, '\n'); }},
    {"ManyLineFeeds", [] { return std::string(150000, '\n'); }},
    {"OneCharacterLines",
     [] {
       return lines(
           70000, [](std::mt19937&, int) -> std::size_t { return 1; }, "\n");
     }},
    {"LongLinesAtCheckpoints", longLinesAtCheckpoints},
    {"CheckpointAtTheEnd", [] { return checkpointAtTheEnd(false); }},
    {"CheckpointAtTheEndUnended", [] { return checkpointAtTheEnd(true); }},
    {"NulsAndFeeds",
     [] {
       return randomBytes(70000, {"\0\0\0\n", 4}, 9);
     }},
    {"Empty", [] { return std::string(); }},
    {"OneLetter", [] { return std::string("x"); }},
    {"OneLineFeed", [] { return std::string("\n"); }},
    {"OneCarriageReturn", [] { return std::string("\r"); }},
};

using OracleParam = std::tuple<BackEndCase, FileCase, std::uint16_t>;

class LineIndexOracle : public ::testing::TestWithParam<OracleParam> {
 protected:
  LineIndexOracle()
      : vm_(testing::makeBackEnd(std::get<0>(GetParam()))),
        name_(dir_.write("file.txt", std::get<1>(GetParam()).make())),
        fixed_(std::get<2>(GetParam())) {}

  std::unique_ptr<LineIndex> openIndex() {
    auto index = std::make_unique<LineIndex>(name_.c_str(), fixed_, *vm_);
    EXPECT_EQ(index->open(FileStream::kRead, false), 1);
    return index;
  }

  // The line holding offsets at and around every start, and some between,
  // in a jumbled order.
  void expectSameHolders(LineIndex& index, LiteralLineIndex& oracle) {
    const std::vector<std::int64_t>& starts = oracle.entries();
    std::vector<std::int64_t> offsets;
    for (std::size_t i = 0; i < starts.size(); i += 1 + i % 97) {
      for (std::int64_t near : {starts[i] - 1, starts[i], starts[i] + 1, starts[i] + 300})
        if (near >= 0) offsets.push_back(near);
    }
    std::shuffle(offsets.begin(), offsets.end(), std::mt19937(23));
    for (std::int64_t offset : offsets) {
      std::int64_t holder =
          std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin() - 1;
      ASSERT_EQ(index.lineHolding(offset), holder) << "offset " << offset;
    }
  }

  void expectSameLengths(LineIndex& index, LiteralLineIndex& oracle) {
    for (std::int64_t line = 0; line <= oracle.count() + 1; ++line) {
      ASSERT_EQ(index.lineLength(line), oracle.lineLength(line)) << "line " << line;
    }
  }

  testing::TempDir dir_;
  std::unique_ptr<VirtualMemory> vm_;
  std::string name_;
  std::uint16_t fixed_;
};

TEST_P(LineIndexOracle, OneScanToTheEnd) {
  auto index = openIndex();
  LiteralLineIndex oracle(name_, fixed_);
  RecordedProgress progress;
  std::vector<std::uint64_t> expectedReports;
  EXPECT_EQ(index->lineOffset(kEverything, &progress), -1);
  oracle.lineOffset(kEverything, &expectedReports);
  EXPECT_EQ(entriesOf(*index), oracle.entries());
  EXPECT_EQ(progress.values, expectedReports);
  expectSameLengths(*index, oracle);
  expectSameHolders(*index, oracle);
}

// One line further per call, as a view paging down asks, for the first
// few thousand lines; then the rest in one go.
TEST_P(LineIndexOracle, LineByLine) {
  auto index = openIndex();
  LiteralLineIndex oracle(name_, fixed_);
  for (std::int64_t line = 0; line <= oracle.count() + 2 && line < 3000; ++line) {
    // A fresh recorder for each call, as the reference starts its list anew: the first start found
    // in a call is reported even if its percentage was the last one of the call before.
    RecordedProgress progress;
    std::vector<std::uint64_t> expectedReports;
    ASSERT_EQ(index->lineOffset(line, &progress), oracle.lineOffset(line, &expectedReports))
        << line;
    ASSERT_EQ(index->entryCount(), oracle.count()) << line;
    // The end must be met in the same call as in the reference, because from then on neither of
    // them adds a start.
    ASSERT_EQ(index->error(), oracle.atEnd()) << line;
    ASSERT_EQ(progress.values, expectedReports) << line;
  }
  EXPECT_EQ(index->lineOffset(kEverything), oracle.lineOffset(kEverything));
  EXPECT_EQ(entriesOf(*index), oracle.entries());
}

TEST_P(LineIndexOracle, Jumps) {
  auto index = openIndex();
  LiteralLineIndex oracle(name_, fixed_);
  std::mt19937 random(17);
  for (int step = 0; step < 40; ++step) {
    // From 0 to 7 at first, later up to about three times the known count, which mixes lines
    // already known with lines further on.
    std::int64_t line = random() % (oracle.count() * 3 + 5);
    ASSERT_EQ(index->lineOffset(line), oracle.lineOffset(line)) << line;
    ASSERT_EQ(index->entryCount(), oracle.count()) << line;
    ASSERT_EQ(index->error(), oracle.atEnd()) << line;
  }
  EXPECT_EQ(entriesOf(*index), oracle.entries());
}

// The search's way of scanning: blocks the caller reads through the index's
// stream and lends it, of sizes that cut lines and masks anywhere, each
// starting a few bytes before the last one's end, between ordinary scans.  Every start up
// to a block's end must be known once it is taken, and the entries must
// come out as the line-by-line scan's.
TEST_P(LineIndexOracle, BlocksTakenFromTheCaller) {
  auto index = openIndex();
  LiteralLineIndex oracle(name_, fixed_);
  oracle.lineOffset(kEverything);
  const std::vector<std::int64_t>& expected = oracle.entries();
  EXPECT_EQ(index->takesBlockAt(0), fixed_ == 0);
  const std::size_t sizes[] = {1, 63, 64, 65, 4096, 70000, 300000, 2};
  std::string block;
  std::int64_t at = 0;
  for (int step = 0; index->takesBlockAt(at); ++step) {
    index->lendBytes(nullptr, 0, 0);
    block.resize(sizes[step % 8]);
    index->seek(at, SEEK_SET);
    std::size_t got = index->read(block.data(), block.size());
    index->scanBlock(block.data(), got, at);
    // As the search does: the spans the block holds are found in it.
    index->lendBytes(block.data(), got, at);
    const std::int64_t end = at + static_cast<std::int64_t>(got);
    std::vector<std::int64_t> known = entriesOf(*index);
    ASSERT_LE(known.size(), expected.size()) << step;
    ASSERT_TRUE(std::equal(known.begin(), known.end(), expected.begin())) << step;
    if (known.size() < expected.size()) {
      ASSERT_GT(expected[known.size()], end) << step;
    }
    at = std::max<std::int64_t>(at, end - step % 4);
    if (step % 5 == 4) {
      index->lineOffset(index->entryCount() + 1);
      at = index->entry(index->entryCount() - 1);
    }
  }
  EXPECT_EQ(index->lineOffset(kEverything), -1);
  EXPECT_EQ(entriesOf(*index), expected);
  expectSameLengths(*index, oracle);
}

std::string oracleName(const ::testing::TestParamInfo<OracleParam>& info) {
  return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name + "_Fixed" +
         std::to_string(std::get<2>(info.param));
}

// A length of 0 cuts nothing; 1 makes each byte a line, which gives the file of 3300000 bytes
// 3300001 starts.
INSTANTIATE_TEST_SUITE_P(
    Files, LineIndexOracle,
    ::testing::Combine(::testing::Values(testing::kBackEnds[0], testing::kBackEnds[2]),
                       ::testing::ValuesIn(kFiles), ::testing::Values(0, 1, 10, 80)),
    oracleName);

// ---- Small files with known answers ----

class LineIndexTest : public ::testing::Test {
 protected:
  std::unique_ptr<LineIndex> indexOf(const std::string& bytes, std::uint16_t fixed = 0) {
    name_ = dir_.write("f.txt", bytes);
    auto index = std::make_unique<LineIndex>(name_.c_str(), fixed, vm_);
    EXPECT_EQ(index->open(FileStream::kRead, false), 1);
    return index;
  }

  testing::TempDir dir_;
  PagedVirtualMemory vm_{0};
  std::string name_;
};

TEST_F(LineIndexTest, KnownAnswers) {
  struct Case {
    const char* what;
    std::string bytes;
    std::uint16_t fixed;
    std::vector<std::int64_t> entries;
  };
  // In the split case the first 10 bytes end with the CR, so the line feed at 10 becomes a line of
  // its own and "ab" runs from 11 to 13. Without a fixed length, "a\r\nbc" gets no entry for its
  // end at 5.
  const Case cases[] = {
      {"three CR LF lines", "a\r\nb\r\nc\r\n", 0, {0, 3, 6, 9}},
      {"last line unended", "a\r\nbc", 0, {0, 3}},
      {"lone CR inside a line", "a\rb\nc", 0, {0, 4}},
      {"fixed 10, 25 bytes", std::string(25, 'x'), 10, {0, 10, 20, 25}},
      {"fixed 10, short line", "abcde\n", 10, {0, 6}},
      {"fixed 10, CR LF split by the cut", "123456789\r\nab", 10, {0, 10, 11, 13}},
      {"empty", "", 0, {0}},
      {"empty, fixed", "", 10, {0}},
  };
  for (const Case& c : cases) {
    auto index = indexOf(c.bytes, c.fixed);
    index->lineOffset(kEverything);
    EXPECT_EQ(entriesOf(*index), c.entries) << c.what;
  }
}

// UTF-8 lines cut into pieces of at most so many cells come out as each
// whole line in memory cuts them (utf8PieceLength from each piece's
// start), through a scan in blocks and through spans read again.
TEST_F(LineIndexTest, Utf8PiecesOfCellsAsEachWholeLineCutsThem) {
  const char* units[] = {"a",  "\u00E9", "\u4E2D",   "\U0001F600", "e\u0301",
                         "\t", "\xFF",   "\xE4\xB8", "\r",         "\n"};
  std::mt19937 random(31);
  std::string text;
  while (text.size() < 300000) text += units[random() % std::size(units)];
  for (int cells : {1, 2, 7, 80}) {
    std::vector<std::int64_t> expected{0};
    for (std::size_t line = 0; line < text.size();) {
      std::size_t end = text.find('\n', line);
      std::size_t length = (end == std::string::npos ? text.size() : end) - line;
      for (std::size_t at = 0; at < length;) {
        at += utf8PieceLength(text.data() + line + at, length - at, cells, 8);
        if (at < length) expected.push_back(static_cast<std::int64_t>(line + at));
      }
      line += length + 1;
      expected.push_back(static_cast<std::int64_t>(std::min(line, text.size())));
    }
    name_ = dir_.write("u.txt", text);
    const PieceRule rule(static_cast<std::uint16_t>(cells * kCellTextBytes), cells, 8);
    LineIndex scanned(name_.c_str(), rule, vm_);
    ASSERT_EQ(scanned.open(FileStream::kRead, false), 1);
    scanned.lineOffset(kEverything);
    EXPECT_EQ(entriesOf(scanned), expected) << cells;
    LineIndex jumped(name_.c_str(), rule, vm_);
    ASSERT_EQ(jumped.open(FileStream::kRead, false), 1);
    for (int step = 0; step < 200; ++step) {
      auto line = static_cast<std::int64_t>(random() % expected.size());
      ASSERT_EQ(jumped.lineOffset(line), expected[static_cast<std::size_t>(line)]) << cells;
    }
  }
}

TEST_F(LineIndexTest, ThreeCrLfLines) {
  auto index = indexOf("a\r\nb\r\nc\r\n");
  EXPECT_EQ(index->lineOffset(2), 6);
  EXPECT_EQ(index->lineOffset(3), 9);
  EXPECT_EQ(index->lineOffset(4), -1);
  EXPECT_EQ(index->entryCount(), 4);
}

TEST_F(LineIndexTest, Lengths) {
  auto index = indexOf("a\r\nbc");
  EXPECT_EQ(index->lineOffset(2), -1);
  EXPECT_EQ(index->lineLength(0), 3);
  EXPECT_EQ(index->lineLength(1), 2);
  EXPECT_EQ(index->lineLength(2), 0);
  EXPECT_EQ(index->lineLength(-1), 0);
  EXPECT_EQ(index->lineOffset(-1), -1);

  auto longLine = indexOf(std::string(20000, 'x') + "\n");
  EXPECT_EQ(longLine->lineLength(0), 16383);
  auto justBelow = indexOf(std::string(16382, 'x') + "\n");
  // 16382 letters and the line feed make 16383 bytes, the longest line told exactly. One letter
  // more makes 16384, which is cut to the same answer.
  EXPECT_EQ(justBelow->lineLength(0), 16383);
  auto atTheCap = indexOf(std::string(16383, 'x') + "\n");
  EXPECT_EQ(atTheCap->lineLength(0), 16383);
}

// ---- A file that changes under the index ----

TEST_F(LineIndexTest, KnownLinesAreNotReadAgain) {
  auto index = indexOf("one\ntwo\nthree\n");
  EXPECT_EQ(index->lineOffset(2), 8);
  std::filesystem::resize_file(name_, 0);
  EXPECT_EQ(index->lineOffset(2), 8);
  EXPECT_EQ(index->lineOffset(1), 4);
}

std::string numbered(int from, int to) {
  std::string text;
  for (int i = from; i < to; ++i) text += "line " + std::to_string(i) + "\n";
  return text;
}

// Each change happens between two calls, to the index and to the
// reference alike, and both must come out the same.
TEST_F(LineIndexTest, ChangesBetweenCallsMatchTheReference) {
  struct Step {
    std::int64_t askFor;   // -1: change the file instead; kLook: followFile
    std::uint64_t resize;  // new size, when it changes
    std::string append;
  };
  constexpr std::int64_t kLook = -2;
  struct Case {
    const char* what;
    std::uint16_t fixed;
    std::vector<Step> steps;
    int lines = 50;  // of numbered(0, lines)
  };
  static_assert(LineCheckpoints::kSpanLines == 128, "the offsets below assume spans of 128 lines");
  // Lines 0-9 take 7 bytes, 10-99 8 and 100-999 9: line n >= 100 starts
  // at 790 + 9 (n - 100), so that 3346 starts line 384, the checkpoint of
  // span 3 (of 128 lines).
  const Case cases[] = {
      {"truncated mid-line below known entries",
       0,
       {{5, 0, ""}, {-1, 20, ""}, {3, 0, ""}, {8, 0, ""}, {kEverything, 0, ""}}},
      {"truncated past the known entries", 0, {{5, 0, ""}, {-1, 200, ""}, {kEverything, 0, ""}}},
      {"truncated to nothing", 10, {{5, 0, ""}, {-1, 0, ""}, {6, 0, ""}}},
      {"grown before the end was met",
       0,
       {{5, 0, ""}, {-1, 0, numbered(100, 120)}, {kEverything, 0, ""}}},
      {"grown after the end was met",
       0,
       {{kEverything, 0, ""}, {-1, 0, numbered(100, 120)}, {kEverything, 0, ""}}},
      {"grown after the end was met, fixed",
       10,
       {{kEverything, 0, ""}, {-1, 0, numbered(100, 120)}, {kEverything, 0, ""}}},
      {"grown after the end of an unended last line was met",
       0,
       {{-1, 200, ""}, {kEverything, 0, ""}, {-1, 0, numbered(100, 120)}, {kEverything, 0, ""}}},
      {"grown in steps, each after the end was met",
       0,
       {{kEverything, 0, ""},
        {-1, 0, numbered(100, 101)},
        {kEverything, 0, ""},
        {-1, 0, numbered(101, 103)},
        {60, 0, ""},
        {kEverything, 0, ""}}},
      {"truncated after the end was met, then grown again",
       0,
       {{kEverything, 0, ""},
        {-1, 100, ""},
        {kEverything, 0, ""},
        {-1, 0, numbered(100, 120)},
        {kEverything, 0, ""}}},
      // Line 3 is the piece "line 2" that the end of the file cuts; finding
      // it reads nothing beyond, so what is appended later is indexed.
      {"fixed, grown after a piece that the end of the file cut",
       10,
       {{-1, 20, ""}, {3, 0, ""}, {-1, 0, numbered(100, 120)}, {kEverything, 0, ""}}},
      {"truncated mid-line below a checkpoint, then asked for the lines before",
       0,
       {{kEverything, 0, ""},
        {-1, 3500, ""},
        {400, 0, ""},
        {390, 0, ""},
        {kLook, 0, ""},
        {kEverything, 0, ""}},
       1000},
      {"truncated right after the line feed before a checkpoint",
       0,
       {{kEverything, 0, ""},
        {-1, 3346, ""},
        {kLook, 0, ""},
        {kEverything, 0, ""},
        {-1, 0, numbered(5, 9)},
        {kEverything, 0, ""}},
       1000},
      {"truncated right after a checkpoint's first byte, fixed",
       10,
       {{kEverything, 0, ""}, {-1, 3347, ""}, {kLook, 0, ""}, {300, 0, ""}, {kEverything, 0, ""}},
       1000},
      {"truncated inside the last span, then grown",
       0,
       {{kEverything, 0, ""},
        {-1, 8000, ""},
        {kLook, 0, ""},
        {kEverything, 0, ""},
        {-1, 0, numbered(0, 300)},
        {kEverything, 0, ""}},
       1000},
      {"truncated below a checkpoint before the scan reached the end",
       0,
       {{700, 0, ""}, {-1, 4000, ""}, {kLook, 0, ""}, {500, 0, ""}, {kEverything, 0, ""}},
       1000},
  };
  for (const Case& c : cases) {
    auto index = indexOf(numbered(0, c.lines), c.fixed);
    LiteralLineIndex oracle(name_, c.fixed);
    for (const Step& step : c.steps) {
      if (step.askFor >= 0) {
        ASSERT_EQ(index->lineOffset(step.askFor), oracle.lineOffset(step.askFor)) << c.what;
      } else if (step.askFor == kLook) {
        index->followFile();
        oracle.followFile();
        ASSERT_EQ(index->entryCount(), oracle.count()) << c.what;
      } else if (!step.append.empty()) {
        std::FILE* out = std::fopen(name_.c_str(), "ab");
        std::fputs(step.append.c_str(), out);
        std::fclose(out);
      } else {
        std::filesystem::resize_file(name_, step.resize);
      }
    }
    std::vector<std::int64_t> entries = entriesOf(*index);
    EXPECT_EQ(entries, oracle.entries()) << c.what;
    EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end())) << c.what;
    for (std::int64_t line = 0; line < index->entryCount() + 1; ++line) {
      EXPECT_EQ(index->lineLength(line), oracle.lineLength(line)) << c.what << " line " << line;
    }
  }
}

// A block the caller read is taken as read, also when the file shrank
// under the read; once a scan has met the end the index takes no more
// blocks, until the file grows.
TEST_F(LineIndexTest, BlocksCutShortByTheEndAreTakenAsRead) {
  const std::string text = numbered(0, 50);
  auto index = indexOf(text);
  char block[200];
  index->seek(0, SEEK_SET);
  index->scanBlock(block, index->read(block, 100), 0);
  std::filesystem::resize_file(name_, 150);
  ASSERT_TRUE(index->takesBlockAt(100));
  index->seek(100, SEEK_SET);
  std::size_t got = index->read(block, 200);
  EXPECT_EQ(got, 50u);
  EXPECT_EQ(index->read(block + got, 150), 0u);
  EXPECT_TRUE(index->error());
  index->scanBlock(block, got, 100);
  EXPECT_EQ(index->lineOffset(kEverything), -1);
  EXPECT_FALSE(index->takesBlockAt(150));
  LiteralLineIndex oracle(name_, 0);
  oracle.lineOffset(kEverything);
  EXPECT_EQ(entriesOf(*index), oracle.entries());
  std::FILE* out = std::fopen(name_.c_str(), "ab");
  std::fputs("more\n", out);
  std::fclose(out);
  index->followFile();
  EXPECT_TRUE(index->takesBlockAt(150));
}

// Once the index has looked at a file that shrank, the lines past its end
// have neither a start nor a length; a line the end cuts ends there.
TEST_F(LineIndexTest, LinesTheFileNoLongerReachesHaveNoLength) {
  auto index = indexOf(numbered(0, 50));
  index->lineOffset(40);
  std::filesystem::resize_file(name_, 100);
  index->followFile();
  static_assert(LineCheckpoints::kSpanLines == 128, "the offsets below assume spans of 128 lines");
  // Lines 0-9 take 7 bytes each, the next ones 8: line 13 starts at 94.
  EXPECT_EQ(index->entryCount(), 14);
  EXPECT_EQ(index->lineOffset(40), -1);
  EXPECT_EQ(index->lineOffset(14), -1);
  EXPECT_EQ(index->lineLength(39), 0);
  EXPECT_EQ(index->lineLength(13), 6);
  EXPECT_EQ(index->lineLength(0), 7);
}

// A start at the new end stays: the line feed before it is still there.
TEST_F(LineIndexTest, CutRightAfterALineFeedKeepsTheEmptyLastLine) {
  auto index = indexOf(numbered(0, 50));
  EXPECT_EQ(index->lineOffset(kEverything), -1);
  std::filesystem::resize_file(name_, 70);
  index->followFile();
  EXPECT_EQ(index->entryCount(), 11);
  EXPECT_EQ(index->entry(10), 70);
  EXPECT_EQ(index->lineOffset(11), -1);
}

// The scan asks whether to stop once per block it reads, not per line.  A
// stop keeps every start found before it, all of them true, and the next
// scan goes on from the last of them to the entries of one whole scan.
TEST_F(LineIndexTest, AStoppedScanKeepsItsStartsAndALaterScanGoesOn) {
  const std::string text = numbered(0, 200000);  // 2.4 MB
  auto whole = indexOf(text);
  RecordedProgress counted;
  EXPECT_EQ(whole->lineOffset(kEverything, &counted), -1);
  EXPECT_GT(counted.checks, 0);
  EXPECT_LE(counted.checks, 16);
  const std::vector<std::int64_t> expected = entriesOf(*whole);

  auto index = indexOf(text);
  RecordedProgress progress;
  progress.stopAt = 4;
  EXPECT_EQ(index->lineOffset(kEverything, &progress), -1);
  EXPECT_EQ(progress.checks, 4);
  std::vector<std::int64_t> partial = entriesOf(*index);
  // Three blocks were read: 4, 8 and 16 KB.
  EXPECT_GT(partial.size(), 1000u);
  EXPECT_LE(partial.back(), 28 * 1024);
  ASSERT_LT(partial.size(), expected.size());
  EXPECT_TRUE(std::equal(partial.begin(), partial.end(), expected.begin()));
  // A progress that has asked to stop stops every later scan at once.
  EXPECT_EQ(index->lineOffset(kEverything, &progress), -1);
  EXPECT_EQ(index->entryCount(), static_cast<std::int64_t>(partial.size()));

  EXPECT_EQ(index->lineOffset(kEverything), -1);
  EXPECT_EQ(entriesOf(*index), expected);
}

TEST_F(LineIndexTest, FileTruncatedWhileTheScanRuns) {
  std::string text;
  for (int i = 0; i < 40000; ++i)
    text += "a line of some thirty-odd bytes " + std::to_string(i) + "\n";
  auto index = indexOf(text);
  RecordedProgress progress;
  progress.onUpdate = [&] {
    if (progress.values.size() == 3) std::filesystem::resize_file(name_, 100000);
  };
  EXPECT_EQ(index->lineOffset(kEverything, &progress), -1);
  std::vector<std::int64_t> entries = entriesOf(*index);
  EXPECT_TRUE(std::adjacent_find(entries.begin(), entries.end(), std::greater_equal<>()) ==
              entries.end());
  // Whatever the scan read before the cut is indexed as it was read; it
  // never runs past what was there.
  EXPECT_LE(entries.back(), static_cast<std::int64_t>(text.size()));
  for (std::size_t i = 1; i < entries.size(); ++i) EXPECT_EQ(text[entries[i] - 1], '\n') << i;
  EXPECT_EQ(index->lineOffset(index->entryCount()), -1);
}

TEST_F(LineIndexTest, ProgressCountsPercentOfTheFile) {
  // 200 lines of 10 bytes: every half percent a line.
  std::string text;
  for (int i = 0; i < 200; ++i) text += "123456789\n";
  auto index = indexOf(text);
  RecordedProgress progress;
  index->lineOffset(kEverything, &progress);
  std::vector<std::uint64_t> expected;
  // Start n lies at 10 x n of 2000 bytes, so at n / 2 percent: starts 2 and 3 both give 1,
  // reported once, and start 200 gives 100.
  for (std::uint64_t p = 0; p <= 100; ++p) expected.push_back(p);
  EXPECT_EQ(progress.values, expected);
}

// ---- What the stored starts cost ----

// One start in every span is kept: far below a byte a line, where a start
// for every line takes eight.
TEST_F(LineIndexTest, TheStartsTakeLessThanHalfAByteALine) {
  const std::string text = lines(
      300000, [](std::mt19937&, int) -> std::size_t { return 1; }, "\n");
  name_ = dir_.write("f.txt", text);
  for (bool fixed : {false, true}) {
    PagedVirtualMemory memory(0);
    LineIndex index(name_.c_str(), fixed ? 1 : 0, memory);
    ASSERT_EQ(index.open(FileStream::kRead, false), 1);
    index.lineOffset(kEverything);
    const double lineCount = static_cast<double>(index.entryCount() - 1);
    ASSERT_GE(lineCount, 300000);
    EXPECT_LE(static_cast<double>(memory.highWaterMark()) / lineCount, 0.5) << fixed;
  }
}

// A known start is found again from the checkpoint before it: a lookup
// anywhere reads one span of lines at most, and the holder of an offset
// no more.
TEST_F(LineIndexTest, ALookupReadsOneSpanAtMost) {
  constexpr std::int64_t kLineBytes = 100;
  std::string text;
  for (int i = 0; i < 20000; ++i) text += std::string(kLineBytes - 1, 'a' + i % 26) + "\n";
  auto index = indexOf(text);
  index->lineOffset(kEverything);
  std::mt19937 random(8);
  // And the counter's own read of a few hundred bytes.
  const std::int64_t span = LineCheckpoints::kSpanLines * kLineBytes + 1024;
  for (int probe = 0; probe < 50; ++probe) {
    const std::int64_t line = random() % 20000;
    std::int64_t before = bytesReadSoFar();
    ASSERT_EQ(index->lineOffset(line), line * kLineBytes);
    EXPECT_LE(bytesReadSoFar() - before, span) << line;
    const std::int64_t offset = random() % static_cast<std::int64_t>(text.size());
    before = bytesReadSoFar();
    ASSERT_EQ(index->lineHolding(offset), offset / kLineBytes);
    EXPECT_LE(bytesReadSoFar() - before, span) << offset;
  }
}

// ---- A scan with a budget ----

// A line far longer than the budget stays unknown, and little more than
// the budget is read; a later scan without one goes on to the end.  The
// end of the file right where a budget ends is met still.
TEST_F(LineIndexTest, AScanWithABudgetReadsNoFurther) {
  constexpr std::int64_t kBudget = 65536;
  auto index = indexOf("short\n" + std::string(3 << 20, 'x'));
  std::int64_t before = bytesReadSoFar();
  EXPECT_EQ(index->lineOffsetWithin(1, kBudget), 6);
  EXPECT_EQ(index->lineOffsetWithin(2, kBudget), LineIndex::kNotYetKnown);
  EXPECT_EQ(index->lineOffsetWithin(2, kBudget), LineIndex::kNotYetKnown);
  // Two budgets, the first scan's block and the counter's own read.
  EXPECT_LE(bytesReadSoFar() - before, 2 * kBudget + 4096 + 1024);
  EXPECT_EQ(index->entryCount(), 2);
  EXPECT_FALSE(index->error());
  EXPECT_EQ(index->lineOffset(2), -1);
  EXPECT_EQ(index->lineOffsetWithin(2, kBudget), -1);
  EXPECT_EQ(index->lineLength(1), LineIndex::kLongestLine);

  auto exact = indexOf(std::string(kBudget, 'x'));
  EXPECT_EQ(exact->lineOffsetWithin(1, kBudget), -1);
  auto fixed = indexOf(std::string(kBudget, 'x'), 80);
  EXPECT_EQ(fixed->lineOffsetWithin(3, kBudget), 240);
}

TEST_F(LineIndexTest, SpecialFilesAreRefusedAndIndexAsEmpty) {
  std::string fifo = dir_.file("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& name : {dir_.path(), std::string("/dev/zero"), fifo}) {
    testing::RecordingPresenter shown;
    LineIndex index(name.c_str(), 0, vm_);
    EXPECT_EQ(index.open(FileStream::kRead, false), 0) << name;
    ASSERT_EQ(shown.texts().size(), 1u) << name;
    EXPECT_EQ(shown.texts()[0].rfind("Can't open ", 0), 0u) << name;
    EXPECT_EQ(index.lineOffset(0), 0) << name;
    EXPECT_EQ(index.lineOffset(1), -1) << name;
    EXPECT_EQ(index.lineLength(0), 0) << name;
    EXPECT_EQ(index.entryCount(), 1) << name;
  }
}

}  // namespace
}  // namespace zt
