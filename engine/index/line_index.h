// The start of every line of a file seen so far, found on demand: asking
// for a line beyond the last one known reads forward from there.  Lines end
// after each line feed (a CR LF pair ends a line as its LF does; a lone CR
// is part of the line).  With a fixed line length L, a line is also cut
// after L bytes (or where its PieceRule says, piece_rule.h), and the end
// of the file ends the last piece.
//
// Only one start in every so many lines is stored (line_checkpoints.h):
// asking for another known start reads the lines from the stored one
// before it, at most a span of them, as does a file that shrinks below
// the last stored one.
//
// After a scan reaches the end of the file, the last entry is the file
// size when the file ends in a line feed or the length is fixed; otherwise
// it is the start of the unended last line.  Once a scan has met the end
// of the file the index scans no more until the file's size changes: the
// index follows a file that grows or shrinks under it (followFile).
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/index/index_progress.h"
#include "engine/index/line_checkpoints.h"
#include "engine/index/piece_rule.h"
#include "engine/stream/file_stream.h"
#include "memory/virtual/virtual_memory.h"

namespace zt {

class LineIndex : public FileStream {
 public:
  // The owner opens the file afterwards (unbuffered, for reading).
  LineIndex(const char* name, PieceRule pieces, VirtualMemory& memory = theVirtualMemory());
  ~LineIndex() override;

  std::uint16_t fixedLineLength() const { return pieces_.bytes; }
  const PieceRule& pieceRule() const { return pieces_; }
  // Line starts known so far; 1 before any scan.
  std::int64_t entryCount() const { return starts_.count(); }
  // The known start of line i, -1 when i is not below the entry count.
  // Reads at most the span of lines that holds it.
  std::int64_t entry(std::int64_t i);
  // The start of `line`, scanning forward as far as it when it is not yet
  // known; -1 when the file has no such line, or when `progress` asked the
  // scan to stop before it got there, or when a read failed first.
  std::int64_t lineOffset(std::int64_t line, IndexProgress* progress = nullptr);
  // The same, with a scan that reads at most about `bytes` bytes: answers
  // kNotYetKnown when it did not get as far as `line` or the end of the
  // file (a failed read among them).
  std::int64_t lineOffsetWithin(std::int64_t line, std::int64_t bytes);
  static constexpr std::int64_t kNotYetKnown = -2;
  // Whether the last scan stopped at bytes the system could not read (an
  // I/O error, which is not the end of the file).  It keeps the starts
  // found before them, as a stop does, and the next scan tries there
  // again.  The first failure at a place shows "Can't read %s." with the
  // file's name after its last '/'; another at the same place shows
  // nothing, so that a view painted again under the message stays quiet.
  bool scanFailed() const { return scanFailed_; }
  // The last known line that starts at or before `offset`: 0 when none
  // does.  Reads no more than one span of lines.
  std::int64_t lineHolding(std::int64_t offset);
  // Bytes from the line's start to the next one's (or to the end of the
  // file), at most 16383; 0 for a line beyond the last, and for one whose
  // start lies past the end of a file that shrank.
  std::uint16_t lineLength(std::int64_t line);
  // The most lineLength answers.
  static constexpr std::uint16_t kLongestLine = 16383;
  // Takes up a change of the file's size since the index last looked: the
  // starts past the end of a file that shrank are dropped (one at its new
  // end stays, the line feed before it being still there), and a file that
  // changed after a scan met its end is scanned on, from the last start
  // kept, when a line beyond them is asked for.  A scan looks by itself;
  // between two looks the known starts are answered as they were, while the
  // file still holds the spans they are read from (a start in bytes the
  // file lost comes out at its span's end, past them).  Costs one look at
  // the file's size, and after a cut below the last checkpoint a read of
  // the span that holds the cut.
  void followFile();
  // Whether scanBlock takes bytes read from `base` on: the length is not
  // fixed (the scan reads each piece whole), the scan has reached `base`
  // and has not met the end of the file since its size last changed.
  bool takesBlockAt(std::int64_t base) const;
  // Takes the starts in bytes the caller read through this stream, the
  // file's [base, base + n) with takesBlockAt(base) true before the read,
  // as the scan would find them there, so that the caller's read serves as
  // the scan's: afterwards every start up to base + n is known.
  void scanBlock(const char* bytes, std::size_t n, std::int64_t base);
  // The file's bytes [base, base + n) as the caller read them through this
  // stream, kept by the caller until the next call (null: none): a known
  // start they hold is found in them rather than read again.
  void lendBytes(const char* bytes, std::size_t n, std::int64_t base) {
    starts_.lend(bytes, n, base);
  }

 private:
  // Scans until `line` is known; a `budget` of 0 or more ends the scan
  // once it has read that many bytes.
  void scan(std::int64_t line, IndexProgress* progress, std::int64_t budget);
  // Marks the scan failed at `at`, telling the user when it is a new place.
  void failedRead(std::int64_t at);
  // followFile, answering the file's size (-1 with no file open).
  std::int64_t follow();

  PieceRule pieces_;
  LineCheckpoints starts_;
  // Without a fixed length: where the next scan starts reading, the end
  // of the bytes whose starts are all known (the last known start, or
  // beyond it after a scan that read on without finding one).
  std::int64_t scannedTo_ = 0;
  // The file's size when a scan met its end; -1 while none has since the
  // size last changed.
  std::int64_t endSize_ = -1;
  bool scanFailed_ = false;
  std::int64_t failedAt_ = -1;  // where the last failure was told
};

}  // namespace zt
