#include "engine/index/line_index.h"

#include <cstdio>
#include <cstring>

#include "engine/index/line_feeds.h"
#include "engine/stream/read_buffer.h"
#include "memory/virtual/virtual_array.h"

namespace zt {
namespace {

// Reads start small, so that a scan for a few more lines reads little, and
// double up to a block large enough that the system calls cost little
// beside the copying, and small enough to stay in the processor's cache
// between the copy and the search.
constexpr std::size_t kFirstBlock = 4096;
constexpr std::size_t kLargestBlock = 512u << 10;

// Hands the progress window every percentage the scan reaches, the first
// entry of each, as a line-by-line report would show them.
class ProgressReporter {
 public:
  ProgressReporter(IndexProgress* progress, std::int64_t fileSize)
      : progress_(fileSize > 0 ? progress : nullptr), size_(static_cast<std::uint64_t>(fileSize)) {}

  // `count` new starts, in order.
  void passed(const std::int64_t* starts, std::size_t count) {
    if (!progress_ || count == 0 || static_cast<std::uint64_t>(starts[count - 1]) < nextAt_) return;
    for (std::size_t i = 0; i < count; ++i) {
      if (static_cast<std::uint64_t>(starts[i]) >= nextAt_) report(starts[i]);
    }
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

// Records the start after every line feed of bytes[0, n), the file's
// bytes from `base`, until the array holds entry `line`; answers how many
// bytes were searched.  New starts are written in place, into the array's
// buffered page.
std::size_t appendLineStarts(VirtualArray& starts, const char* bytes, std::size_t n,
                             std::int64_t base, std::int64_t line, ProgressReporter* reporter) {
  std::size_t from = 0;
  for (auto k = static_cast<std::int64_t>(starts.count()) - 1; from < n && k < line;) {
    std::uint64_t fits;
    auto* to = reinterpret_cast<std::int64_t*>(starts.appendRoom(fits));
    auto wanted = static_cast<std::uint64_t>(line - k);
    auto room = static_cast<std::size_t>(wanted < fits ? wanted : fits);
    std::size_t searched;
    std::size_t found = findLineStarts(bytes + from, n - from,
                                       base + static_cast<std::int64_t>(from), to, room, searched);
    if (reporter) reporter->passed(to, found);
    starts.appended(found);
    k += static_cast<std::int64_t>(found);
    from += searched;
  }
  return from;
}

}  // namespace

LineIndex::LineIndex(const char* name, std::uint16_t fixedLineLength, VirtualMemory& memory)
    : FileStream(name),
      memory_(memory),
      starts_(new VirtualArray(sizeof(std::int64_t), memory)),
      fixedLength_(fixedLineLength),
      scannedTo_(0) {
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
  return end - start < kLongestLine ? static_cast<std::uint16_t>(end - start) : kLongestLine;
}

void LineIndex::followFile() { follow(); }

std::int64_t LineIndex::follow() {
  const std::int64_t now = size();
  if (now < 0) return now;
  if (entry(entryCount() - 1) > now || scannedTo_ > now) {
    keepStartsUpTo(now);
    scannedTo_ = entry(entryCount() - 1);
    endSize_ = -1;
  } else if (endSize_ >= 0 && now != endSize_) {
    endSize_ = -1;
  }
  return now;
}

// The array only grows: the starts kept move to a new one.  A file that
// shrinks is rare, and one cut to nothing, the usual case, keeps one start.
void LineIndex::keepStartsUpTo(std::int64_t size) {
  std::int64_t low = 0;  // entry(low) <= size
  std::int64_t high = entryCount();
  while (high - low > 1) {
    std::int64_t middle = low + (high - low) / 2;
    if (entry(middle) <= size) {
      low = middle;
    } else {
      high = middle;
    }
  }
  if (low == entryCount() - 1) return;
  auto* kept = new VirtualArray(sizeof(std::int64_t), memory_);
  for (std::int64_t i = 0; i <= low; ++i) {
    std::int64_t start = entry(i);
    kept->putItem(static_cast<std::uint64_t>(i), &start);
  }
  delete starts_;
  starts_ = kept;
}

bool LineIndex::takesBlockAt(std::int64_t base) const {
  return fixedLength_ == 0 && endSize_ < 0 && scannedTo_ >= base;
}

void LineIndex::scanBlock(const char* bytes, std::size_t n, std::int64_t base) {
  const std::int64_t end = base + static_cast<std::int64_t>(n);
  if (scannedTo_ >= end) return;
  const auto skip = static_cast<std::size_t>(scannedTo_ - base);
  scannedTo_ += static_cast<std::int64_t>(
      appendLineStarts(*starts_, bytes + skip, n - skip, scannedTo_, INT64_MAX, nullptr));
}

// Reads forward in large blocks and records the start after every line
// feed (and, with a fixed length L, after every L bytes of a piece
// without one) until `line` is known, a read finds the end of the file or
// the progress window asks to stop.  The reads start at the last known
// start, or past it where scanBlock took a block that ends inside a line.
// This gives the same entries as reading line by line, and meets the end
// of the file at the same point.
void LineIndex::scan(std::int64_t line, IndexProgress* progress) {
  const std::int64_t fileSize = follow();
  if (endSize_ >= 0) return;
  std::int64_t k = entryCount() - 1;
  std::int64_t pieceStart = entry(k);
  ProgressReporter reporter(progress, fileSize);

  auto findLines = [&](const char* bytes, std::size_t n, std::int64_t base) {
    appendLineStarts(*starts_, bytes, n, base, line, &reporter);
    return entryCount() - 1 >= line;
  };

  // With a fixed length a piece also ends after that many bytes.  A piece
  // that runs past a full block is read again from its start, as reading
  // the piece on its own would: only a block cut short by the end of the
  // file ends a piece at its end, and no read meets the end of the file
  // before a line-by-line scan would.
  auto cutPieces = [&](const char* bytes, std::size_t n, std::int64_t base, bool cutShort) {
    const std::int64_t blockEnd = base + static_cast<std::int64_t>(n);
    for (;;) {
      std::int64_t pieceEnd = pieceStart + fixedLength_;
      std::int64_t limit = pieceEnd < blockEnd ? pieceEnd : blockEnd;
      const void* lf = std::memchr(bytes + (pieceStart - base), '\n',
                                   static_cast<std::size_t>(limit - pieceStart));
      std::int64_t next;
      if (lf) {
        next = base + (static_cast<const char*>(lf) - bytes) + 1;
      } else if (pieceEnd <= blockEnd) {
        next = pieceEnd;
      } else if (cutShort && blockEnd > pieceStart) {
        next = blockEnd;
      } else {
        return false;
      }
      starts_->putItem(starts_->count(), &next);
      reporter.passed(&next, 1);
      pieceStart = next;
      if (++k >= line) return true;
    }
  };

  // A whole piece fits every read, so that no piece is read in two.
  std::size_t want = fixedLength_ > kFirstBlock ? fixedLength_ : kFirstBlock;
  ReadBuffer block;
  char* bytes = block.reserve(want);
  std::int64_t base = fixedLength_ != 0 ? pieceStart : scannedTo_;  // the offset of bytes[0]
  seek(base, SEEK_SET);
  for (;;) {
    // A stop keeps the starts found so far: they are true, and the next
    // scan goes on from the last of them.
    if (progress && progress->stopRequested()) break;
    std::size_t n = read(bytes, want);
    if (n == 0) {
      endSize_ = base;
      break;
    }
    const std::int64_t blockEnd = base + static_cast<std::int64_t>(n);
    bool done = fixedLength_ != 0 ? cutPieces(bytes, n, base, n < want) : findLines(bytes, n, base);
    if (done) break;
    base = fixedLength_ != 0 ? pieceStart : blockEnd;
    if (base != blockEnd) seek(base, SEEK_SET);
    if (want < kLargestBlock) {
      want = want * 2 < kLargestBlock ? want * 2 : kLargestBlock;
      bytes = block.reserve(want);
    }
  }
  scannedTo_ = entry(entryCount() - 1);
}

}  // namespace zt
