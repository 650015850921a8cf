#include "viewer/text_search.h"

#include <algorithm>
#include <cstdio>

#include "support/byte_search.h"
#include "support/string_utils.h"
#include "viewer/line_text.h"
#include "viewer/search_progress.h"

namespace zt {
namespace {

// The index never gives a line a length above this.
constexpr std::size_t kLongestLine = LineIndex::kLongestLine;
// Blocks start small, so that a hit near the top reads little, and double
// up to a size where the system calls cost nothing beside the searching,
// small enough that the block stays in the processor's cache from the
// index's pass over it to the search's.
constexpr std::size_t kFirstBlock = 65536;
constexpr std::size_t kLargestBlock = 1u << 20;
// A line and the one joined to it.
constexpr std::size_t kTextRoom = 2 * kLongestLine + 1;

}  // namespace

TextSearch::TextSearch(LineIndex& index, LineMatcher& matcher, bool upperCased)
    : index_(index), matcher_(matcher), upperCased_(upperCased) {
  // The file as it is now: the index drops what a file that shrank no
  // longer holds and reads on into what one that grew holds now.
  index.followFile();
  fileSize_ = index.size();
  // A piece longer than a line's text is not joined to the next one byte
  // for byte, so a run across its end would not lie in the file as it
  // lies in the text.
  bool joinsInPlace = index.fixedLineLength() <= kLongestLine;
  byRun_ = matcher.runLength() > 0 && joinsInPlace;
  blockAllocLocked(lineRaw_, kLongestLine);
  blockAllocLocked(lineText_, kTextRoom);
}

TextSearch::~TextSearch() {
  index_.lendBytes(nullptr, 0, 0);
  blockFree(lineRaw_);
  blockFree(lineText_);
}

std::int64_t TextSearch::findFrom(std::int64_t line, IndexProgress* progress) {
  std::int64_t start = index_.lineOffset(line);
  if (start < 0 || matcher_.impossible()) return -1;
  SearchProgress report(progress, fileSize_);
  report_ = &report;
  stopped_ = false;
  std::int64_t hit = byRun_ ? findByRun(line, start) : findEveryLine(line);
  report_ = nullptr;
  return stopped_ ? -1 : hit;
}

// Candidates are the run's occurrences, in file order.  An occurrence in
// line i can only be a hit of line i, or with a fixed length of line i - 1
// joined to it; each line is matched once, and the search goes on from the
// start of the line after the one matched.
std::int64_t TextSearch::findByRun(std::int64_t first, std::int64_t start) {
  const bool joined = index_.fixedLineLength() > 0;
  const std::size_t overlap = matcher_.runLength() - 1;
  std::int64_t matched = first - 1;  // every line up to this one has been matched
  for (std::int64_t pos = start; pos < fileSize_;) {
    // A search that goes on from its last hit (List) goes on in the block
    // it has, while a run can still lie whole in what is left of it.
    const std::int64_t blockEnd = blockStart_ + static_cast<std::int64_t>(blockLength_);
    bool held = blockLength_ > 0 && pos >= blockStart_ &&
                (pos + static_cast<std::int64_t>(overlap) < blockEnd || blockEnd >= fileSize_);
    if (!held && !loadBlock(pos)) break;
    report_->at(pos);
    const char* const bytes = block_.data();
    const char* const end = bytes + blockLength_;
    // Without an occurrence, the next block starts where a run cut by this
    // block's end would begin.
    std::int64_t next = std::max(pos + 1, blockStart_ + static_cast<std::int64_t>(blockLength_) -
                                              static_cast<std::int64_t>(overlap));
    for (const char* from = bytes + (pos - blockStart_); const char* hit = findRun(from, end);) {
      // The index knows every start up to the block's end.
      std::int64_t line = index_.lineHolding(blockStart_ + (hit - bytes));
      if (joined && line - 1 > matched && line - 1 >= first) {
        if (lineMatches(line - 1, false)) return line - 1;
        matched = line - 1;
      }
      if (line > matched) {
        if (lineMatches(line, false)) return line;
        matched = line;
      }
      std::int64_t after = index_.lineOffset(line + 1);
      if (after < 0) return -1;
      if (after - blockStart_ >= static_cast<std::int64_t>(blockLength_)) {
        next = after;
        break;
      }
      next = std::max(next, after);
      from = bytes + (after - blockStart_);
    }
    if (blockStart_ + static_cast<std::int64_t>(blockLength_) >= fileSize_) break;
    pos = next;
  }
  return -1;
}

// The first occurrence of the matcher's run in [from, end), or null.
const char* TextSearch::findRun(const char* from, const char* end) const {
  return upperCased_ ? searchBytesAnyCase(from, end, matcher_.run(), matcher_.runLength())
                     : searchBytes(from, end, matcher_.run(), matcher_.runLength());
}

std::int64_t TextSearch::findEveryLine(std::int64_t first) {
  for (std::int64_t line = first;; ++line) {
    std::int64_t start = index_.lineOffset(line);
    // The empty place after a final line feed is no line.
    if (start < 0 || lineLength(line, start) == 0) return -1;
    report_->at(start);
    bool hit = lineMatches(line, true);
    if (stopped_) return -1;
    if (hit) return line;
  }
}

// Scans the index on until it knows a line start beyond `offset`, or the
// end of the file, asking for about as many lines as the bytes up to the
// offset hold at the lines' average length so far.
void TextSearch::extendIndexPast(std::int64_t offset) {
  while (!indexComplete_) {
    std::int64_t last = index_.entryCount() - 1;
    std::int64_t lastStart = index_.entry(last);
    if (lastStart > offset) return;
    std::int64_t average = last > 0 ? std::max<std::int64_t>(1, lastStart / last) : 64;
    std::int64_t more = (offset - lastStart) / average + 256;
    if (index_.lineOffset(last + more) < 0) indexComplete_ = true;
  }
}

// As the index gives it: up to the next start, or the end of the file.
std::size_t TextSearch::lineLength(std::int64_t line, std::int64_t start) {
  std::int64_t end = index_.lineOffset(line + 1);
  if (end < 0) end = fileSize_;
  if (end <= start) return 0;
  return static_cast<std::size_t>(std::min<std::int64_t>(end - start, kLongestLine));
}

// Reads the block at `start` with every line of it known: the index takes
// the line starts of the block, so that each byte is read once, or where
// it cannot, scans past the block's end on its own first.  False when
// nothing could be read, or when the progress window asked to stop, which
// it is asked once per block; a read cut short by a file that shrank ends
// the search there.
bool TextSearch::loadBlock(std::int64_t start) {
  if (report_ && report_->stopped()) {
    stopped_ = true;
    return false;
  }
  const std::size_t had = block_.capacity();
  const std::size_t want = had == 0 ? kFirstBlock : std::min(had * 2, kLargestBlock);
  std::size_t n = static_cast<std::size_t>(
      std::min<std::int64_t>(static_cast<std::int64_t>(want), fileSize_ - start));
  index_.lendBytes(nullptr, 0, 0);
  char* bytes = block_.reserve(want);
  const bool takesBlock = index_.takesBlockAt(start);
  if (!takesBlock) extendIndexPast(start + static_cast<std::int64_t>(n));
  std::size_t got = index_.readAt(start, bytes, n);
  if (takesBlock) index_.scanBlock(bytes, got, start);
  index_.lendBytes(bytes, got, start);
  blockStart_ = start;
  blockLength_ = got;
  if (got < n) fileSize_ = start + static_cast<std::int64_t>(got);
  return got > 0;
}

// The bytes of a line: in the block when it holds them all, otherwise read
// on their own (or, with `moveBlock`, with the block moved to the line).
const char* TextSearch::lineBytes(std::int64_t start, std::size_t length, std::size_t& got,
                                  bool moveBlock) {
  auto inBlock = [&] {
    return start >= blockStart_ && start + static_cast<std::int64_t>(length) <=
                                       blockStart_ + static_cast<std::int64_t>(blockLength_);
  };
  if (!inBlock() && moveBlock && length > 0) loadBlock(start);
  if (inBlock()) {
    got = length;
    return block_.data() + (start - blockStart_);
  }
  char* raw = static_cast<char*>(lineRaw_.address);
  got = length == 0 ? 0 : index_.readAt(start, raw, length);
  return raw;
}

// Appends the search text of `line` to the `at` bytes in the text buffer;
// answers the length of the whole.
std::size_t TextSearch::appendText(std::int64_t line, std::size_t at, bool moveBlock, bool& ended) {
  std::int64_t start = index_.lineOffset(line);
  std::size_t length = lineLength(line, start);
  std::size_t got;
  const char* raw = lineBytes(start, length, got, moveBlock);
  return appendSearchText(raw, got, length, matcher_.keepsLineEnd(),
                          static_cast<char*>(lineText_.address), at, ended);
}

bool TextSearch::lineMatches(std::int64_t line, bool moveBlock) {
  char* text = static_cast<char*>(lineText_.address);
  bool ended;
  std::size_t length = appendText(line, 0, moveBlock, ended);
  if (index_.fixedLineLength() > 0 && !ended && index_.lineOffset(line + 1) >= 0)
    length = appendText(line + 1, length, moveBlock, ended);
  if (upperCased_) upperCaseLetters(text, length);
  if (!matcher_.matches(text, length)) return false;
  hit_.offset = index_.lineOffset(line) + static_cast<std::int64_t>(matcher_.hitStart());
  hit_.length = static_cast<std::int64_t>(matcher_.hitLength());
  return true;
}

}  // namespace zt
