// How a line index cuts a line without a line feed into pieces: after a
// fixed number of bytes, and for UTF-8 text shown in cells, after the
// most whole characters that fit a row, so that no piece ends inside a
// character and none is wider than the row it is shown in.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zt {

struct PieceRule {
  // A fixed length alone, as a line index was always given one.
  PieceRule(std::uint16_t fixedBytes = 0) : bytes(fixedBytes) {}
  PieceRule(std::uint16_t fixedBytes, int rowCells, int tabs)
      : bytes(fixedBytes), cells(rowCells), tabSpacing(tabs) {}

  // The most bytes of a piece; 0: lines are not cut at all.
  std::uint16_t bytes = 0;
  // With bytes: the most cells of a piece of UTF-8 text
  // (support/utf8_row.h), its tabs laid out at `tabSpacing`; 0: bytes only.
  int cells = 0;
  int tabSpacing = 0;
};

// Where the piece that starts at `start` ends: the offset after its line
// feed or after its last byte, found in the file's bytes [base, base + n)
// that hold it from its start (base <= start).  -1 when they end before
// that is known, unless `endsFile`: the file ends with them, and so does
// the piece.  Only a rule with bytes cuts pieces.
std::int64_t pieceEnd(const PieceRule& rule, const char* bytes, std::int64_t base, std::size_t n,
                      std::int64_t start, bool endsFile);

// Of `count` bytes cut from a longer UTF-8 text: the bytes before a
// sequence their end cuts, all of them when it cuts none.
std::size_t withoutCutSequence(const char* bytes, std::size_t count);

}  // namespace zt
