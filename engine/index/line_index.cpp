#include "engine/index/line_index.h"

#include <cstdio>
#include <cstring>

#include "engine/index/line_feeds.h"
#include "memory/virtual/virtual_array.h"
#include "support/char_buf.h"

namespace zt {
namespace {

constexpr std::uint16_t kLongestLength = 16383;
// Reads start small, so that a scan for a few more lines reads little, and
// double up to the largest block the heap gives out in whole 4 KB pages.
constexpr std::size_t kFirstBlock = 4096;
constexpr std::size_t kLargestBlock = 61440;
constexpr std::size_t kBatchEntries = 2047;  // a page of 8-byte items

// Hands the progress window every percentage the scan reaches, the first
// entry of each, as a line-by-line report would show them.
class ProgressReporter {
 public:
  ProgressReporter(IndexProgress* progress, std::int64_t fileSize)
      : progress_(fileSize > 0 ? progress : nullptr), size_(static_cast<std::uint64_t>(fileSize)) {}

  void passed(std::int64_t start) {
    if (progress_ && static_cast<std::uint64_t>(start) >= nextAt_) report(start);
  }

 private:
  void report(std::int64_t start) {
    std::uint64_t percent = static_cast<std::uint64_t>(start) * 100 / size_;
    // A file that grew since the scan began still fills the bar only once.
    if (percent >= 100) {
      percent = 100;
      nextAt_ = UINT64_MAX;
    } else {
      nextAt_ = ((percent + 1) * size_ + 99) / 100;
    }
    progress_->update(percent, 100);
  }

  IndexProgress* progress_;
  std::uint64_t size_;
  std::uint64_t nextAt_ = 0;
};

}  // namespace

LineIndex::LineIndex(const char* name, std::uint16_t fixedLineLength, VirtualMemory& memory)
    : FileStream(name),
      starts_(new VirtualArray(sizeof(std::int64_t), memory)),
      fixedLength_(fixedLineLength) {
  std::int64_t first = 0;
  starts_->putItem(0, &first);
}

LineIndex::~LineIndex() { delete starts_; }

std::int64_t LineIndex::entryCount() const { return static_cast<std::int64_t>(starts_->count()); }

std::int64_t LineIndex::entry(std::int64_t i) {
  std::int64_t start;
  if (i < 0 || !starts_->getItem(static_cast<std::uint64_t>(i), &start)) return -1;
  return start;
}

std::int64_t LineIndex::lineOffset(std::int64_t line, IndexProgress* progress) {
  if (line < 0) return -1;
  if (line >= entryCount()) scan(line, progress);
  return entry(line);
}

std::uint16_t LineIndex::lineLength(std::int64_t line) {
  std::int64_t start = lineOffset(line);
  if (start < 0) return 0;
  std::int64_t end = lineOffset(line + 1);
  if (end < 0) end = size();
  if (end <= start) return 0;
  return end - start < kLongestLength ? static_cast<std::uint16_t>(end - start) : kLongestLength;
}

// Reads forward from the last known start in large blocks and records the
// start after every line feed (and, with a fixed length L, after every L
// bytes of a piece without one) until `line` is known or a read finds the
// end of the file.  This gives the same entries as reading line by line,
// and sets the stream's error flag at the same point.
void LineIndex::scan(std::int64_t line, IndexProgress* progress) {
  if (error()) return;
  std::int64_t k = entryCount() - 1;
  std::int64_t pieceStart = entry(k);
  ProgressReporter reporter(progress, size());
  seek(pieceStart, SEEK_SET);

  // New starts gather in a batch that goes into the array a page at a time.
  auto* batch = new CharBuf(kBatchEntries * sizeof(std::int64_t));
  auto* starts = reinterpret_cast<std::int64_t*>(batch->data());
  std::size_t batched = 0;
  auto flush = [&] {
    starts_->putItems(static_cast<std::uint64_t>(k) + 1 - batched, starts, batched);
    batched = 0;
  };
  auto record = [&](std::int64_t start) {
    starts[batched++] = start;
    ++k;
    if (batched == kBatchEntries) flush();
    reporter.passed(start);
    pieceStart = start;
    return k >= line;
  };

  // With a fixed length a piece also ends after that many bytes; a piece
  // that runs past the block goes on in the next one.
  auto cutPieces = [&](const char* bytes, std::size_t n, std::int64_t base) {
    const std::int64_t blockEnd = base + static_cast<std::int64_t>(n);
    for (std::int64_t from = base; from < blockEnd;) {
      std::int64_t pieceEnd = pieceStart + fixedLength_;
      std::int64_t limit = pieceEnd < blockEnd ? pieceEnd : blockEnd;
      const void* lf =
          std::memchr(bytes + (from - base), '\n', static_cast<std::size_t>(limit - from));
      std::int64_t next;
      if (lf) {
        next = base + (static_cast<const char*>(lf) - bytes) + 1;
      } else if (pieceEnd <= blockEnd) {
        next = pieceEnd;
      } else {
        return false;
      }
      if (record(next)) return true;
      from = next;
    }
    return false;
  };

  auto* block = new CharBuf(kLargestBlock);
  const char* bytes = block->data();
  std::size_t want = kFirstBlock;
  for (std::int64_t base = pieceStart;;) {  // base: the file offset of bytes[0]
    std::size_t n = read(block->data(), want);
    if (n == 0) {
      // The end of the file ends a fixed-length piece that has bytes.
      if (fixedLength_ != 0 && base > pieceStart) record(base);
      break;
    }
    bool done =
        fixedLength_ != 0 ? cutPieces(bytes, n, base) : eachLineFeed(bytes, n, [&](std::size_t at) {
          return record(base + static_cast<std::int64_t>(at) + 1);
        });
    if (done) break;
    base += static_cast<std::int64_t>(n);
    want = want * 2 < kLargestBlock ? want * 2 : kLargestBlock;
  }
  flush();
  delete batch;
  delete block;
}

}  // namespace zt
