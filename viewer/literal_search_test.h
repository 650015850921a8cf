// The search step by step as the view is meant to behave, one line (or one
// 1024-byte window) read at a time: the reference the engine must match.
// For tests only.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "regex/search_pattern.h"
#include "support/char_buf.h"
#include "support/string_utils.h"
#include "viewer/view_position.h"

namespace zt::testing {

inline void upperCaseText(CharBuf& text) {
  upperCaseLetters(text.data(), std::strlen(text.data()));
}

// A line as the search reads it: with the line read, into a zero-filled
// buffer of its length; its text runs to the line feed the read leaves (a
// CR LF end reads as one), or over the whole length without one.  Zero
// bytes are blanks.
struct LiteralLine {
  std::string text;
  bool ended;
};

inline LiteralLine literalLine(LineIndex& source, std::int64_t line, std::int64_t offset) {
  std::uint16_t length = source.lineLength(line);
  CharBuf buffer(static_cast<std::uint16_t>(length + 1));
  std::memset(buffer.data(), 0, buffer.capacity());
  source.seek(offset, SEEK_SET);
  source.readLine(buffer, length);
  const char* lf = static_cast<const char*>(std::memchr(buffer.data(), '\n', length));
  LiteralLine read{std::string(buffer.data(), lf ? lf - buffer.data() + 1 : length), lf != nullptr};
  std::replace(read.text.begin(), read.text.end(), '\0', ' ');
  return read;
}

// With a fixed length, a piece without a line feed and the one after it.
// A CR that ends the first is part of the line end when the second begins
// with the LF.
inline LiteralLine literalPieces(LineIndex& source, std::int64_t line, std::int64_t offset) {
  LiteralLine read = literalLine(source, line, offset);
  std::int64_t next = source.lineOffset(line + 1);
  if (source.fixedLineLength() == 0 || read.ended || next < 0) return read;
  char first = 0;
  source.seek(next, SEEK_SET);
  if (next < source.size() && source.read(&first, 1) == 1 && first == '\n' && !read.text.empty() &&
      read.text.back() == '\r')
    read.text.pop_back();
  LiteralLine after = literalLine(source, line + 1, next);
  return {read.text + after.text, after.ended};
}

// `view` names the oracle's own sources, opened on the same file.
inline int literalSearch(ViewPosition& view) {
  if (view.fileError) return 1;
  const std::int64_t saved = view.topLine;
  if (!view.includeTop) ++view.topLine;
  if (!view.caseSensitive) upperCaseText(view.searchText);
  std::uint16_t length = textLength(view.searchText);
  CharBuf copy(static_cast<std::uint16_t>(length + 1));
  std::memcpy(copy.data(), view.searchText.data(), length + 1u);
  std::uint16_t copyLength = translateEscapes(copy, false);
  if (copyLength == 0) {
    view.topLine = saved;
    return 0;
  }
  // The copy is upper-cased again after its escapes are translated: a
  // small letter an escape makes must meet the upper-cased lines.
  if (!view.caseSensitive) upperCaseLetters(copy.data(), copyLength);
  // So are the pattern's, after its own translation.
  std::unique_ptr<SearchPattern> pattern;
  if (view.regularExpression) {
    pattern = std::make_unique<SearchPattern>(
        view.searchText.data(), MatchBounds{},
        view.caseSensitive ? PatternLetters::kAsWritten : PatternLetters::kUpperCased);
  }

  if (LineIndex* source = view.textSource) {
    // The empty place after a final line feed is no line; a pattern sees
    // the line without its line end.
    for (std::int64_t offset = source->lineOffset(view.topLine);
         offset >= 0 && offset < source->size(); offset = source->lineOffset(++view.topLine)) {
      LiteralLine read = literalPieces(*source, view.topLine, offset);
      std::string line = read.text;
      if (pattern && read.ended) line.pop_back();
      if (!view.caseSensitive) upperCaseLetters(line.data(), line.size());
      bool hit = pattern ? pattern->matchText(line.c_str())
                         : ::memmem(line.data(), line.size(), copy.data(), copyLength) != nullptr;
      if (hit) return 1;
    }
  } else if (RecordIndex* dump = view.dumpSource) {
    CharBuf window(1024);
    std::int64_t offset = dump->recordOffset(view.topLine);
    dump->seek(offset, SEEK_SET);
    std::size_t n = offset < 0 ? 0 : dump->read(window.data(), 1024);
    while (n > 0) {
      auto count = static_cast<std::uint16_t>(n);
      const char* hit = view.caseSensitive
                            ? window.findBytes(copy.data(), copyLength, count)
                            : window.findBytesAnyCase(copy.data(), copyLength, count);
      if (hit) {
        view.topLine = (offset + (hit - window.data())) / dump->recordLength();
        return 1;
      }
      offset += 896;
      dump->seek(offset, SEEK_SET);
      n = dump->read(window.data(), 1024);
    }
  }
  view.topLine = saved;
  return 0;
}

}  // namespace zt::testing
