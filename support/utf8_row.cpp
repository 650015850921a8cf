#include "support/utf8_row.h"

#include "support/code_page_437.h"
#include "support/unicode_width.h"
#include "support/unicode_width_ranges.h"
#include "support/utf8.h"

namespace zt {
namespace {

constexpr char32_t kStandIn = 0xFFFD;

CharClass classOf(char32_t code) {
  return code < 0x10000 ? basicPlaneClass(code) : charClass(code);
}

// Whether the byte after a character may start a mark drawn on it.
bool markMayFollow(unsigned char next) { return kMarkLeads[next]; }

// How a character with the marks drawn on it, a tab or a stand-in lies in
// the line.
struct UnitExtent {
  long columns = 1;
  bool tab = false;
};

// Lays out the unit at the start of `count` bytes, at the line's column
// `column`, as its first cell into `cell` (blank before), whose `bytes`
// become all of the unit's.
UnitExtent unitAt(const unsigned char* bytes, std::size_t count, int tabSpacing, long column,
                  RowCell& cell) {
  UnitExtent unit;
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
      switch (classOf(sequence.code)) {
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
  while (takesMarks && length < count && markMayFollow(bytes[length])) {
    Utf8Decoded sequence = decodeUtf8(bytes + length, count - length);
    if (!sequence.valid || classOf(sequence.code) != CharClass::kMark) break;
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
  while (at_ < count_ && column_ < startColumn) {
    RowCell cell;
    UnitExtent unit = unitAt(bytes_ + at_, count_ - at_, tabSpacing_, column_, cell);
    if (column_ + unit.columns > startColumn) break;
    at_ += cell.bytes;
    column_ += unit.columns;
  }
  begin_ = end_ = at_;
  // A unit the start column cuts: the cells of it in the row.
  if (at_ < count_ && column_ < startColumn) {
    long skip = startColumn - column_;
    UnitExtent unit = unitAt(bytes_ + at_, count_ - at_, tabSpacing_, column_, first_);
    at_ += first_.bytes;
    column_ += unit.columns;
    hasFirst_ = true;
    if (unit.tab) {
      blanks_ = unit.columns - skip - 1;
    } else {
      first_ = blankHolding(first_.bytes);  // the second half of a wide character
    }
  }
}

bool Utf8Row::next(RowCell& cell) {
  if (left_ <= 0) return false;
  if (hasFirst_) {
    cell = first_;
    hasFirst_ = false;
  } else if (continuation_) {
    cell = RowCell{};
    cell.shape = CellShape::kContinuation;
    continuation_ = false;
  } else if (blanks_ > 0) {
    cell = RowCell{};
    --blanks_;
  } else {
    if (at_ >= count_) return false;
    cell = RowCell{};
    unsigned char byte = bytes_[at_];
    // Most cells are a printable ASCII character that no mark follows.
    if (byte >= 0x20 && byte < 0x7F && (at_ + 1 == count_ || !markMayFollow(bytes_[at_ + 1]))) {
      cell.glyph = byte;
      cell.bytes = 1;
      ++at_;
      ++column_;
    } else {
      UnitExtent unit = unitAt(bytes_ + at_, count_ - at_, tabSpacing_, column_, cell);
      at_ += cell.bytes;
      column_ += unit.columns;
      if (unit.tab) {
        blanks_ = unit.columns - 1;
      } else if (cell.shape == CellShape::kWide) {
        // The right edge cuts it: the half in the row is a blank.
        if (left_ < 2)
          cell = blankHolding(cell.bytes);
        else
          continuation_ = true;
      }
    }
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
    RowCell cell;
    UnitExtent unit = unitAt(text + length, count - length, tabSpacing, column, cell);
    // A tab's blanks past the edge are cut off; it fits when it starts
    // inside the piece.
    long needs = unit.tab ? 1 : unit.columns;
    if (length > 0 && column + needs > cells) break;
    length += cell.bytes;
    column += unit.columns;
  }
  return length;
}

}  // namespace zt
