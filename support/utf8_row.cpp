#include "support/utf8_row.h"

#include "support/code_page_437.h"
#include "support/unicode_width.h"
#include "support/utf8.h"

namespace zt {
namespace {

constexpr char32_t kStandIn = 0xFFFD;
// No combining mark lies below U+0300, whose UTF-8 form starts with 0xCC.
constexpr unsigned char kFirstMarkLead = 0xCC;

// A character with the marks drawn on it, a tab, or a stand-in, as the
// row lays it out.
struct Unit {
  RowCell cell;  // its first cell, whose `bytes` are all of the unit's
  long columns = 1;
  bool tab = false;
};

// The unit at the start of `count` bytes, at the line's column `column`.
Unit unitAt(const unsigned char* bytes, std::size_t count, int tabSpacing, long column) {
  Unit unit;
  RowCell& cell = unit.cell;
  unsigned char lead = bytes[0];
  std::size_t length = 1;
  bool takesMarks = false;  // shown as itself, so the marks after it are drawn on it
  int marks = 0;
  if (lead >= 0x20 && lead < 0x7F) {
    cell.glyph = lead;
    takesMarks = true;
  } else if (lead == '\t' && tabSpacing > 0) {
    unit.tab = true;
    unit.columns = (column / tabSpacing + 1) * tabSpacing - column;
  } else if (lead < 0x80) {
    cell.glyph = codePage437Glyph(lead);
  } else {
    Utf8Decoded sequence = decodeUtf8(bytes, count);
    if (!sequence.valid) {
      cell.glyph = codePage437Glyph(lead);
    } else {
      length = sequence.length;
      switch (charClass(sequence.code)) {
        case CharClass::kNarrow:
          cell.glyph = sequence.code;
          takesMarks = true;
          break;
        case CharClass::kWide:
          cell.glyph = sequence.code;
          cell.shape = CellShape::kWide;
          unit.columns = 2;
          takesMarks = true;
          break;
        case CharClass::kMark:
          cell.marks[marks++] = sequence.code;
          takesMarks = true;
          break;
        case CharClass::kHidden:
          cell.glyph = kStandIn;
          break;
      }
    }
  }
  while (takesMarks && length < count && bytes[length] >= kFirstMarkLead) {
    Utf8Decoded sequence = decodeUtf8(bytes + length, count - length);
    if (!sequence.valid || charClass(sequence.code) != CharClass::kMark) break;
    if (marks < kCellMarks) cell.marks[marks++] = sequence.code;
    length += sequence.length;
  }
  cell.bytes = static_cast<std::uint32_t>(length);
  return unit;
}

RowCell blankHolding(std::uint32_t bytes) {
  RowCell blank;
  blank.bytes = bytes;
  return blank;
}

}  // namespace

Utf8Row::Utf8Row(const char* bytes, std::size_t count, int tabSpacing, long startColumn, int width)
    : bytes_(reinterpret_cast<const unsigned char*>(bytes)),
      count_(count),
      tabSpacing_(tabSpacing),
      left_(width > 0 ? width : 0) {
  while (at_ < count_) {
    Unit unit = unitAt(bytes_ + at_, count_ - at_, tabSpacing_, column_);
    if (column_ + unit.columns > startColumn) break;
    at_ += unit.cell.bytes;
    column_ += unit.columns;
  }
  begin_ = end_ = at_;
  if (at_ < count_ && column_ < startColumn) takeUnit(startColumn - column_);
}

void Utf8Row::takeUnit(long skip) {
  Unit unit = unitAt(bytes_ + at_, count_ - at_, tabSpacing_, column_);
  at_ += unit.cell.bytes;
  column_ += unit.columns;
  hasFirst_ = true;
  if (unit.tab) {
    first_ = blankHolding(unit.cell.bytes);
    blanks_ = unit.columns - skip - 1;
  } else if (unit.cell.shape == CellShape::kWide && skip > 0) {
    first_ = blankHolding(unit.cell.bytes);
  } else {
    first_ = unit.cell;
    continuation_ = unit.cell.shape == CellShape::kWide;
  }
}

bool Utf8Row::next(RowCell& cell) {
  if (left_ <= 0) return false;
  if (!hasFirst_ && !continuation_ && blanks_ == 0) {
    if (at_ >= count_) return false;
    takeUnit(0);
  }
  if (hasFirst_) {
    cell = first_;
    hasFirst_ = false;
    // The right edge cuts it: the half in the row is a blank.
    if (cell.shape == CellShape::kWide && left_ < 2) {
      cell = blankHolding(cell.bytes);
      continuation_ = false;
    }
  } else if (continuation_) {
    cell = RowCell{};
    cell.shape = CellShape::kContinuation;
    continuation_ = false;
  } else {
    cell = RowCell{};
    --blanks_;
  }
  end_ += cell.bytes;
  --left_;
  return true;
}

std::size_t utf8PieceLength(const char* bytes, std::size_t count, int cells, int tabSpacing) {
  const auto* text = reinterpret_cast<const unsigned char*>(bytes);
  std::size_t length = 0;
  long column = 0;
  while (length < count) {
    Unit unit = unitAt(text + length, count - length, tabSpacing, column);
    // A tab's blanks past the edge are cut off; it fits when it starts
    // inside the piece.
    long needs = unit.tab ? 1 : unit.columns;
    if (length > 0 && column + needs > cells) break;
    length += unit.cell.bytes;
    column += unit.columns;
  }
  return length;
}

int rowCellText(const RowCell& cell, char* out) {
  if (cell.shape == CellShape::kContinuation) return 0;
  int length = encodeUtf8(cell.glyph, out);
  for (char32_t mark : cell.marks) {
    if (mark == 0) break;
    length += encodeUtf8(mark, out + length);
  }
  return length;
}

}  // namespace zt
