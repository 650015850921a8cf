// The search engine of a view, shared by Find, Find Next and List.
//
// searchView answers 1 with the view's top line at the first line (text
// mode) or dump line (dump mode) with a hit, at or after the top line when
// the include-top flag is 1 and after it otherwise, and the view's hit at
// its bytes; 0 with the top line unchanged and no hit when there is none,
// or when the progress window asked the search to stop (its
// stopRequested() then answers true).  A view whose file could not be
// opened or is empty answers 1 at once and stays where it is.
//
// Preparing a search (the SearchEngine) upper-cases the view's search text
// in place when case is off, translates the escapes of a working copy
// ("Hex constant is too long.", "Octal constant is too long.") and
// upper-cases that copy too when case is off, so that a letter made by an
// escape meets upper-cased lines; with the regular-expression flag it
// compiles the search text ("Bad regular expression."), its escapes'
// letters upper-cased the same way.  Those messages are shown while it is
// prepared.
//
// In a view of UTF-8 text (text mode), the typed characters of the search
// text are looked for as UTF-8 (viewer/typed_text.h), a typed "é" as the
// two bytes that spell it; escapes still give the bytes they name, and
// case off folds the ASCII letters alone, as in code page 437.
//
// A text line's search text is the line as line_text.h makes it, joined
// to the next line when the length is fixed and it has no line end, and
// upper-cased when case is off; it holds a hit when it contains the working
// copy or the pattern matches it.  A dump line holds a hit when an
// occurrence of the working copy (compared ignoring the case of letters
// when case is off) begins in it; the pattern plays no part there.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/index/index_progress.h"
#include "regex/search_pattern.h"
#include "support/char_buf.h"
#include "viewer/line_matcher.h"
#include "viewer/text_search.h"
#include "viewer/view_position.h"

namespace zt {

class DumpSearch;

class SearchEngine {
 public:
  explicit SearchEngine(ViewPosition& view);
  ~SearchEngine();
  SearchEngine(const SearchEngine&) = delete;
  SearchEngine& operator=(const SearchEngine&) = delete;

  // False when the working copy came out empty (an empty text, or an
  // escape that was reported): nothing is searched.
  bool usable() const { return copyLength_ > 0; }
  // The first line (text) or dump line (dump) at or after `line` with a
  // hit; -1 when there is none or when `progress` asked it to stop.
  // Reports its position to `progress`.
  std::int64_t findFrom(std::int64_t line, IndexProgress* progress);
  // The bytes of the hit the last findFrom found: the copy's first
  // occurrence in the line's search text or the pattern's match there, or
  // in dump mode the occurrence.
  ByteRange hit() const;
  // In dump mode, up to a record length of the bytes of a dump line, as
  // the search read them where it holds them; answers how many.
  std::size_t readDumpLine(std::int64_t dumpLine, char* destination);

 private:
  DumpSearch& dumpSearch();

  ViewPosition& view_;
  CharBuf* copy_;  // the working copy, escapes translated
  std::uint16_t copyLength_;
  SearchPattern* pattern_ = nullptr;
  LineMatcher* matcher_ = nullptr;
  TextSearch* textSearch_ = nullptr;
  DumpSearch* dumpSearch_ = nullptr;
};

int searchView(ViewPosition& view, IndexProgress* progress);

}  // namespace zt
