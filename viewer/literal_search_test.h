// The search step by step as the view is meant to behave, one line (or one
// 1024-byte window) read at a time: the reference the engine must match.
// For tests only.
#pragma once

#include <cstdio>
#include <cstring>
#include <memory>

#include "regex/search_pattern.h"
#include "support/char_buf.h"
#include "support/string_utils.h"
#include "viewer/search_fields.h"

namespace zt::testing {

inline void upperCaseText(CharBuf& text) {
  upperCaseLetters(text.data(), std::strlen(text.data()));
}

// A line as the search reads it: zero-filled, read with the line read,
// every zero byte then a blank.
inline std::unique_ptr<CharBuf> literalLine(LineIndex& source, std::int64_t line,
                                            std::int64_t offset) {
  auto buffer = std::make_unique<CharBuf>(static_cast<std::uint16_t>(source.lineLength(line) + 1));
  std::memset(buffer->data(), 0, buffer->capacity());
  source.seek(offset, SEEK_SET);
  source.readLine(*buffer, buffer->capacity() - 1u);
  replaceChar(*buffer, '\0', ' ');
  return buffer;
}

// `view` names the oracle's own sources, opened on the same file.
inline int literalSearch(SearchFields& view) {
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
    for (std::int64_t offset = source->lineOffset(view.topLine); offset >= 0;
         offset = source->lineOffset(++view.topLine)) {
      auto line = literalLine(*source, view.topLine, offset);
      if (source->fixedLineLength() > 0 && !std::strchr(line->data(), '\n')) {
        std::int64_t next = source->lineOffset(view.topLine + 1);
        if (next >= 0) appendText(*line, *literalLine(*source, view.topLine + 1, next));
      }
      if (!view.caseSensitive) upperCaseText(*line);
      bool hit = pattern ? pattern->matchText(line->data())
                         : ::memmem(line->data(), std::strlen(line->data()), copy.data(),
                                    copyLength) != nullptr;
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
