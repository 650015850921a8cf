#include "engine/index/line_index.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/index/line_feeds.h"
#include "engine/stream/read_buffer.h"
#include "support/error_report.h"
#include "system/path_name.h"

namespace zt {
namespace {

// Reads start small, so that a scan for a few more lines reads little, and
// double up to a block large enough that the system calls cost little
// beside the copying, and small enough to stay in the processor's cache
// between the copy and the search.
constexpr std::size_t kFirstBlock = 4096;
constexpr std::size_t kLargestBlock = 512u << 10;

// Hands the progress window every percentage the scan reaches, the first
// start of each, as a line-by-line report would show them.
class ProgressReporter {
 public:
  ProgressReporter(IndexProgress* progress, std::int64_t fileSize)
      : progress_(fileSize > 0 ? progress : nullptr), size_(static_cast<std::uint64_t>(fileSize)) {}

  // A new start.
  void passed(std::int64_t start) {
    if (progress_ && static_cast<std::uint64_t>(start) >= nextAt_) report(start);
  }
  // The new starts after the line feeds of bytes[from, to), the file's
  // bytes from `base`.
  void passed(const char* bytes, std::size_t from, std::size_t to, std::int64_t base) {
    if (!progress_) return;
    const auto first = static_cast<std::uint64_t>(base) + from;
    while (nextAt_ <= static_cast<std::uint64_t>(base) + to) {
      // A start at or past nextAt_ follows a line feed at or past nextAt_ - 1.
      std::size_t at =
          nextAt_ > first ? static_cast<std::size_t>(nextAt_ - 1 - first) + from : from;
      const void* lf = std::memchr(bytes + at, '\n', to - at);
      if (!lf) return;
      report(base + (static_cast<const char*>(lf) - bytes) + 1);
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

// Takes the starts after the line feeds of bytes[0, n), the file's bytes
// from `base`, until `starts` holds line `line`; answers how many bytes
// were searched.  Between two checkpoints the line feeds are only
// counted; the starts from the last checkpoint on are found one by one.
std::size_t takeLineStarts(LineCheckpoints& starts, const char* bytes, std::size_t n,
                           std::int64_t base, std::int64_t line, ProgressReporter* reporter) {
  std::size_t from = 0;
  while (from < n && starts.count() - 1 < line) {
    const std::int64_t toCheckpoint = starts.startsToCheckpoint();
    const std::int64_t wanted = std::min(toCheckpoint, line - (starts.count() - 1));
    std::uint64_t found;
    const std::size_t searched =
        skipLineFeeds(bytes + from, n - from, static_cast<std::uint64_t>(wanted), found);
    if (reporter) reporter->passed(bytes, from, from + searched, base);
    const std::int64_t at = base + static_cast<std::int64_t>(from);
    if (static_cast<std::int64_t>(found) == toCheckpoint) {
      starts.addCheckpoint(at + static_cast<std::int64_t>(searched));
    } else {
      std::int64_t kept[LineCheckpoints::kSpanLines];
      std::size_t again;
      std::size_t count = findLineStarts(bytes + from, searched, at, kept, found, again);
      for (std::size_t i = 0; i < count; ++i) starts.add(kept[i]);
    }
    from += searched;
  }
  return from;
}

}  // namespace

LineIndex::LineIndex(const char* name, PieceRule pieces, VirtualMemory& memory)
    : FileStream(name), pieces_(pieces), starts_(*this, pieces, memory) {}

LineIndex::~LineIndex() = default;

std::int64_t LineIndex::entry(std::int64_t i) {
  if (i < 0 || i >= entryCount()) return -1;
  return starts_.at(i);
}

std::int64_t LineIndex::lineOffset(std::int64_t line, IndexProgress* progress) {
  if (line < 0) return -1;
  if (line >= entryCount()) scan(line, progress, -1);
  return entry(line);
}

std::int64_t LineIndex::lineOffsetWithin(std::int64_t line, std::int64_t bytes) {
  if (line < 0) return -1;
  if (line >= entryCount()) scan(line, nullptr, bytes);
  if (line < entryCount()) return entry(line);
  return endSize_ >= 0 ? -1 : kNotYetKnown;
}

std::int64_t LineIndex::lineHolding(std::int64_t offset) { return starts_.lineHolding(offset); }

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
  if (starts_.last() > now || scannedTo_ > now) {
    starts_.keepUpTo(now);
    scannedTo_ = starts_.last();
    endSize_ = -1;
  } else if (endSize_ >= 0 && now != endSize_) {
    endSize_ = -1;
  }
  return now;
}

bool LineIndex::takesBlockAt(std::int64_t base) const {
  return pieces_.bytes == 0 && endSize_ < 0 && scannedTo_ >= base;
}

void LineIndex::scanBlock(const char* bytes, std::size_t n, std::int64_t base) {
  const std::int64_t end = base + static_cast<std::int64_t>(n);
  if (scannedTo_ >= end) return;
  const auto skip = static_cast<std::size_t>(scannedTo_ - base);
  takeLineStarts(starts_, bytes + skip, n - skip, scannedTo_, INT64_MAX, nullptr);
  scannedTo_ = end;
}

// Reads forward in large blocks and records the start after every line
// feed (and, with a fixed length L, after every L bytes of a piece
// without one) until `line` is known, a read finds the end of the file,
// the progress window asks to stop or the budget is spent.  The reads
// start at the last known start, or past it where the starts of the bytes
// before are known.  This gives the same entries as reading line by line,
// and meets the end of the file at the same point.
void LineIndex::scan(std::int64_t line, IndexProgress* progress, std::int64_t budget) {
  const std::int64_t fileSize = follow();
  scanFailed_ = false;
  if (endSize_ >= 0) return;
  std::int64_t pieceStart = starts_.last();
  ProgressReporter reporter(progress, fileSize);
  auto known = [&] { return starts_.count() - 1 >= line; };

  // With a fixed length a piece also ends after that many bytes.  A piece
  // that runs past a full block is read again from its start, as reading
  // the piece on its own would: only a block cut short by the end of the
  // file ends a piece at its end, and no read meets the end of the file
  // before a line-by-line scan would.
  auto cutPieces = [&](const char* bytes, std::size_t n, std::int64_t base, bool cutShort) {
    while (!known()) {
      std::int64_t next = pieceEnd(pieces_, bytes, base, n, pieceStart, cutShort);
      if (next < 0) return;
      starts_.add(next);
      reporter.passed(next);
      pieceStart = next;
    }
  };

  // A whole piece fits every read, so that no piece is read in two.
  std::size_t want = pieces_.bytes > kFirstBlock ? pieces_.bytes : kFirstBlock;
  ReadBuffer block;
  char* bytes = block.reserve(want);
  std::int64_t base = pieces_.bytes != 0 ? pieceStart : scannedTo_;  // the offset of bytes[0]
  const std::int64_t limit = budget < 0 ? INT64_MAX : base + budget;
  seek(base, SEEK_SET);
  for (;;) {
    // A stop keeps the starts found so far: they are true, and the next
    // scan goes on from the end of the bytes they were found in.
    if (progress && progress->stopRequested()) break;
    // Where the budget ends at the end of the file, that end is met still.
    if (base >= limit && base < size()) break;
    std::size_t ask = want;
    if (pieces_.bytes == 0 && limit - base < static_cast<std::int64_t>(want) && limit > base)
      ask = static_cast<std::size_t>(limit - base);
    std::size_t n = read(bytes, ask);
    // A read cut short before the end of the file is followed by the read
    // that fails, or by the bytes of a file that grew.
    bool failed = readFailed();
    while (!failed && n > 0 && n < ask && base + static_cast<std::int64_t>(n) < size()) {
      std::size_t more = read(bytes + n, ask - n);
      failed = readFailed();
      n += more;
      if (more == 0) break;
    }
    if (n == 0 && !failed) {
      endSize_ = base;
      break;
    }
    const std::int64_t blockEnd = base + static_cast<std::int64_t>(n);
    if (pieces_.bytes != 0) {
      cutPieces(bytes, n, base, n < want && !failed);
    } else {
      takeLineStarts(starts_, bytes, n, base, line, &reporter);
      scannedTo_ = known() ? starts_.last() : blockEnd;
    }
    if (known()) break;
    if (failed) {
      failedRead(blockEnd);
      break;
    }
    base = pieces_.bytes != 0 ? pieceStart : blockEnd;
    if (base != blockEnd) seek(base, SEEK_SET);
    if (want < kLargestBlock) {
      want = want * 2 < kLargestBlock ? want * 2 : kLargestBlock;
      bytes = block.reserve(want);
    }
  }
  if (pieces_.bytes != 0) scannedTo_ = starts_.last();
}

void LineIndex::failedRead(std::int64_t at) {
  scanFailed_ = true;
  if (failedAt_ == at) return;
  failedAt_ = at;
  warning("Can't read %s.", sys::baseName(name()));
}

}  // namespace zt
