// The layout of a dump line.  A template is written in a source form: the
// formatter's conversions (see line_formatter.h) mixed with plain text,
// two $ commands and quoted runs:
//
//   $Ofs               the line starts with its file offset
//   $Dup("run",count)  the run, count times
//   "run"              the run as it stands ($ inside it is plain text)
//
// Expanding it once gives the format the formatter runs on each line, and
// the number of data bytes that one line consumes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/format/line_formatter.h"
#include "memory/heap/heap_object.h"
#include "support/char_buf.h"

namespace zt {

// Offset, sixteen bytes in hexadecimal, the same sixteen as characters.
inline constexpr char kDefaultLineTemplate[] = "$Ofs $Dup(\"%02HX \",16) %16r$Dup(\"%c\",16)";

// An expanded template fits this many bytes with its NUL, and so does a
// formatted line with its offset.
inline constexpr std::size_t kLineTemplateLimit = 1024;
inline constexpr std::size_t kLineLimit = 1024;
// The longest quoted run; longer ones are cut.
inline constexpr std::size_t kQuotedRunLimit = 127;

class LineTemplate : public HeapObject {
 public:
  explicit LineTemplate(const char* source = kDefaultLineTemplate);

  // Replaces the template by an unexpanded source.
  void setSource(const char* source);

  // The source before expansion, the format after it.
  const CharBuf& text() const { return text_; }
  bool hasOffset() const { return offsetFlag_ != 0; }
  // Data bytes one line consumes; 0 or less for a template without
  // conversions or with more rewinds than bytes.
  int bytesPerLine() const { return bytesPerLine_; }

 private:
  friend void expandTemplate(LineTemplate& view);

  CharBuf text_;
  std::uint16_t offsetFlag_ = 0;
  int bytesPerLine_ = 0;
};

// Expands the source in place, sets the offset flag and the bytes per
// line.  An unknown $ command is warned about ("Unknown $ command.\n") and
// its word kept as text; what would pass the limits is cut.
void expandTemplate(LineTemplate& view);

// One dump line: with the offset flag, the offset as 8 or more upper-case
// hexadecimal digits, then the expanded format over `data`.  Answers the
// bytes consumed.  `sources`, when given (`destinationSize` entries), tells
// which bytes of `data` each character shows (the offset's none).
int formatDumpLine(const LineTemplate& view, std::uint64_t offset, const std::uint8_t* data,
                   std::uint16_t length, char* destination, std::size_t destinationSize,
                   SourceBytes* sources = nullptr);

}  // namespace zt
