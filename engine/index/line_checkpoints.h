// The line starts a line index knows, in a small fraction of the memory a
// start per line would take: the start of every kSpanLines-th line (a
// checkpoint) in a virtual array, and the starts from the last checkpoint
// on in memory.  Any other known start is found again by reading the file
// forward from the checkpoint of its span, by the rule that made it: a
// line starts after each line feed and, with a fixed length, where the
// piece rule cuts one (piece_rule.h).  The starts read last are kept, so that lines asked
// for one after another cost one read per span.
//
// A span read comes out as it was scanned while the file keeps its bytes;
// bytes that changed or went since give starts that still increase, the
// missing ones at the span's end.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/index/piece_rule.h"
#include "engine/stream/file_stream.h"
#include "engine/stream/read_buffer.h"
#include "memory/virtual/virtual_memory.h"

namespace zt {

class VirtualArray;

class LineCheckpoints {
 public:
  // A sixteenth of a byte a line, and a span of lines of 100 bytes is one
  // read of 13 KB.
  static constexpr std::int64_t kSpanLines = 128;

  // Starts with line 0 at offset 0.  Spans are read from `file`.
  LineCheckpoints(FileStream& file, const PieceRule& pieces, VirtualMemory& memory);
  ~LineCheckpoints();
  LineCheckpoints(const LineCheckpoints&) = delete;
  LineCheckpoints& operator=(const LineCheckpoints&) = delete;

  // Starts known, at least 1.
  std::int64_t count() const { return tailFirst_ + tailCount_; }
  // The start of line count() - 1.
  std::int64_t last() const { return tail_[tailCount_ - 1]; }
  // Starts to add before the last one added is a checkpoint.
  std::int64_t startsToCheckpoint() const { return kSpanLines - tailCount_ + 1; }

  // The start of line count().
  void add(std::int64_t start);
  // startsToCheckpoint() starts at once, of which only the last, the
  // checkpoint, is given: the others are found again when asked for.
  void addCheckpoint(std::int64_t start);

  // The start of line i, 0 <= i < count().
  std::int64_t at(std::int64_t i);
  // The last line whose start is at or before `offset`; 0 when none is.
  std::int64_t lineHolding(std::int64_t offset);
  // Drops the starts beyond `offset`: one at `offset` stays.  Reads at
  // most the span that holds it, as far as `offset`.
  void keepUpTo(std::int64_t offset);
  // The file's bytes [base, base + n), which a span they hold is taken
  // from in place of the file until the next call; null: none.
  void lend(const char* bytes, std::size_t n, std::int64_t base);

 private:
  std::int64_t checkpoint(std::int64_t span);
  // The span, not the last, whose checkpoint is the last at or before
  // `offset`, which lies below the last span's.
  std::int64_t spanHolding(std::int64_t offset);
  // Reads span `span` (not the last one) on into the cache until the cache
  // holds its start number `k` or one beyond `offset`, or the whole span;
  // no byte at or past `end` is read.
  void readSpan(std::int64_t span, std::int64_t k, std::int64_t offset, std::int64_t end);
  // Takes the starts in bytes[0, n), the file's from `base`, into the
  // cache after its last.  `toSpanEnd`: the bytes end where the span does.
  void cutStarts(const char* bytes, std::size_t n, std::int64_t base, bool toSpanEnd);
  // The starts the span's bytes no longer give, at its end.
  void fillToEnd();

  FileStream& file_;
  const PieceRule pieces_;
  VirtualMemory& memory_;
  VirtualArray* checkpoints_;
  // Lines [tailFirst_, tailFirst_ + tailCount_): the last span, whole.
  std::int64_t tailFirst_ = 0;
  std::int64_t tailCount_ = 1;
  std::int64_t tail_[kSpanLines];
  // The first cacheCount_ starts of span cacheSpan_ (-1: none), which
  // ends at cacheEnd_, read from the file up to cacheReadTo_.
  std::int64_t cacheSpan_ = -1;
  std::int64_t cacheCount_ = 0;
  std::int64_t cacheEnd_ = 0;
  std::int64_t cacheReadTo_ = 0;
  std::int64_t cache_[kSpanLines];
  const char* lent_ = nullptr;
  std::int64_t lentBase_ = 0;
  std::int64_t lentEnd_ = 0;
  // Where lineHolding last found its offset, in the tail and the cache.
  std::int64_t heldInTail_ = 0;
  std::int64_t heldInCache_ = 0;
  ReadBuffer buffer_;
};

}  // namespace zt
