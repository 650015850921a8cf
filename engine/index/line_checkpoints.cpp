#include "engine/index/line_checkpoints.h"

#include <algorithm>
#include <cstring>

#include "engine/index/line_feeds.h"
#include "memory/virtual/virtual_array.h"

namespace zt {
namespace {

// A span is read in pieces that start small, as a span of short lines is
// small, and double for one of long lines.
constexpr std::size_t kFirstRead = 16384;
constexpr std::size_t kLargestRead = 512u << 10;

// The index of the last of `starts[0, count)` at or before `offset`; the
// first is.  Offsets asked for one after another mostly lie in the line
// of the last answer, `near`, or just after it.
std::int64_t lastAtOrBefore(const std::int64_t* starts, std::int64_t count, std::int64_t offset,
                            std::int64_t near = 0) {
  if (near >= count || starts[near] > offset) near = 0;
  for (std::int64_t steps = 0; steps < 4; ++steps, ++near) {
    if (near + 1 >= count || starts[near + 1] > offset) return near;
  }
  return std::upper_bound(starts + near, starts + count, offset) - starts - 1;
}

}  // namespace

LineCheckpoints::LineCheckpoints(FileStream& file, const PieceRule& pieces, VirtualMemory& memory)
    : file_(file),
      pieces_(pieces),
      memory_(memory),
      checkpoints_(new VirtualArray(sizeof(std::int64_t), memory)) {
  tail_[0] = 0;
  checkpoints_->putItem(0, &tail_[0]);
}

LineCheckpoints::~LineCheckpoints() { delete checkpoints_; }

void LineCheckpoints::add(std::int64_t start) {
  if (tailCount_ < kSpanLines) {
    tail_[tailCount_++] = start;
    return;
  }
  // The span just ended is the one the next questions most likely ask of.
  std::memcpy(cache_, tail_, sizeof cache_);
  cacheSpan_ = tailFirst_ / kSpanLines;
  cacheCount_ = kSpanLines;
  cacheReadTo_ = start;
  cacheEnd_ = start;
  addCheckpoint(start);
}

void LineCheckpoints::addCheckpoint(std::int64_t start) {
  tailFirst_ += kSpanLines;
  tailCount_ = 1;
  tail_[0] = start;
  checkpoints_->putItem(static_cast<std::uint64_t>(tailFirst_ / kSpanLines), &start);
}

void LineCheckpoints::lend(const char* bytes, std::size_t n, std::int64_t base) {
  lent_ = bytes;
  lentBase_ = base;
  lentEnd_ = bytes ? base + static_cast<std::int64_t>(n) : base;
}

std::int64_t LineCheckpoints::checkpoint(std::int64_t span) {
  std::int64_t start = 0;
  checkpoints_->getItem(static_cast<std::uint64_t>(span), &start);
  return start;
}

std::int64_t LineCheckpoints::spanHolding(std::int64_t offset) {
  if (cacheSpan_ >= 0 && cache_[0] <= offset) {
    if (offset < cacheEnd_) return cacheSpan_;
    // A search goes on from one span to the next.
    const std::int64_t next = cacheSpan_ + 1;
    if (next < tailFirst_ / kSpanLines && offset < checkpoint(next + 1)) return next;
  }
  std::int64_t low = 0;  // checkpoint(low) <= offset < checkpoint(high)
  std::int64_t high = tailFirst_ / kSpanLines;
  while (high - low > 1) {
    std::int64_t middle = low + (high - low) / 2;
    if (checkpoint(middle) <= offset) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return low;
}

std::int64_t LineCheckpoints::at(std::int64_t i) {
  if (i >= tailFirst_) return tail_[i - tailFirst_];
  const std::int64_t span = i / kSpanLines;
  const std::int64_t k = i - span * kSpanLines;
  if (span != cacheSpan_ || k >= cacheCount_) readSpan(span, k, INT64_MAX, INT64_MAX);
  return cache_[k];
}

std::int64_t LineCheckpoints::lineHolding(std::int64_t offset) {
  if (offset >= tail_[0]) {
    heldInTail_ = lastAtOrBefore(tail_, tailCount_, offset, heldInTail_);
    return tailFirst_ + heldInTail_;
  }
  const std::int64_t span = spanHolding(offset);
  if (span != cacheSpan_) heldInCache_ = 0;
  readSpan(span, kSpanLines, offset, INT64_MAX);
  heldInCache_ = lastAtOrBefore(cache_, cacheCount_, offset, heldInCache_);
  return span * kSpanLines + heldInCache_;
}

void LineCheckpoints::keepUpTo(std::int64_t offset) {
  if (last() <= offset) return;
  if (tail_[0] <= offset) {
    tailCount_ = lastAtOrBefore(tail_, tailCount_, offset) + 1;
    return;
  }
  const std::int64_t span = spanHolding(offset);
  // The bytes past `offset` are gone; no read goes there.
  readSpan(span, kSpanLines, offset, offset);
  const std::int64_t kept = lastAtOrBefore(cache_, cacheCount_, offset) + 1;
  // The array only grows: the checkpoints kept move to a new one.
  auto* fewer = new VirtualArray(sizeof(std::int64_t), memory_);
  for (std::int64_t s = 0; s <= span; ++s) {
    std::int64_t start = checkpoint(s);
    fewer->putItem(static_cast<std::uint64_t>(s), &start);
  }
  delete checkpoints_;
  checkpoints_ = fewer;
  std::memcpy(tail_, cache_, static_cast<std::size_t>(kept) * sizeof(std::int64_t));
  tailFirst_ = span * kSpanLines;
  tailCount_ = kept;
  cacheSpan_ = -1;
}

void LineCheckpoints::readSpan(std::int64_t span, std::int64_t k, std::int64_t offset,
                               std::int64_t end) {
  if (span != cacheSpan_) {
    cacheSpan_ = span;
    cache_[0] = checkpoint(span);
    cacheCount_ = 1;
    cacheReadTo_ = cache_[0];
    cacheEnd_ = checkpoint(span + 1);
  }
  const std::int64_t readEnd = std::min(end, cacheEnd_);
  // The rest of the span at once, where the lent bytes hold it.
  const std::int64_t lentFrom = pieces_.bytes ? cache_[cacheCount_ - 1] : cacheReadTo_;
  if (lent_ && lentBase_ <= lentFrom && readEnd == cacheEnd_ && readEnd <= lentEnd_) {
    cutStarts(lent_ + (lentFrom - lentBase_), static_cast<std::size_t>(readEnd - lentFrom),
              lentFrom, true);
    cacheReadTo_ = readEnd;
    fillToEnd();
    return;
  }
  std::size_t want = std::max<std::size_t>(kFirstRead, pieces_.bytes);
  while (cacheCount_ < kSpanLines && cacheCount_ <= k && cache_[cacheCount_ - 1] <= offset) {
    // A piece of fixed length is read whole, from its start.
    const std::int64_t from = pieces_.bytes ? cache_[cacheCount_ - 1] : cacheReadTo_;
    if (from >= readEnd) {
      if (readEnd == cacheEnd_) fillToEnd();
      return;
    }
    const auto n = static_cast<std::size_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(want), readEnd - from));
    char* bytes = buffer_.reserve(want);
    const std::size_t got = file_.readAt(from, bytes, n);
    const std::int64_t had = cacheCount_;
    cutStarts(bytes, got, from, from + static_cast<std::int64_t>(got) == cacheEnd_);
    cacheReadTo_ = from + static_cast<std::int64_t>(got);
    // A file that lost the bytes since they were scanned.
    if (got < n) {
      fillToEnd();
      return;
    }
    // A piece that runs past `end`.
    if (pieces_.bytes && cacheCount_ == had) return;
    want = std::min(want * 2, kLargestRead);
  }
}

void LineCheckpoints::cutStarts(const char* bytes, std::size_t n, std::int64_t base,
                                bool toSpanEnd) {
  if (pieces_.bytes == 0) {
    std::size_t searched;
    cacheCount_ += static_cast<std::int64_t>(
        findLineStarts(bytes, n, base, cache_ + cacheCount_,
                       static_cast<std::size_t>(kSpanLines - cacheCount_), searched));
    return;
  }
  // No piece the scan cut runs past the span's end; one that would, in
  // bytes changed since, ends there.
  while (cacheCount_ < kSpanLines) {
    const std::int64_t next = pieceEnd(pieces_, bytes, base, n, cache_[cacheCount_ - 1], toSpanEnd);
    if (next < 0) return;
    cache_[cacheCount_++] = next;
  }
}

void LineCheckpoints::fillToEnd() {
  while (cacheCount_ < kSpanLines) cache_[cacheCount_++] = cacheEnd_;
}

}  // namespace zt
