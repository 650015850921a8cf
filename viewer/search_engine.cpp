/*
 * Prepares a view's search text once and runs it over either the text or the dump source. The
 * constructor makes the working copy and the matcher, findFrom creates the fitting search object
 * on first use, and hit reads its result from that object. searchView wraps one such engine around
 * a single search and writes the outcome back to the view.
 */
#include "viewer/search_engine.h"

#include <cstring>

#include "support/string_utils.h"
#include "viewer/dump_search.h"
#include "viewer/line_text.h"
#include "viewer/typed_text.h"

namespace zt {
namespace {

// The most UTF-8 bytes typedTextAsUtf8 makes of one typed byte.
constexpr int kUtf8PerTyped = 3;

}  // namespace

SearchEngine::SearchEngine(ViewPosition& view) : view_(view) {
  std::uint16_t length = textLength(view.searchText);
  if (!view.caseSensitive) upperCaseLetters(view.searchText.data(), length);
  // Escapes keep their bytes: the typed characters alone become UTF-8.
  const bool utf8 = view.utf8 && view.textSource;
  // Room for the terminator is included: 255 typed bytes need 256 bytes plain, or 766 as UTF-8.
  copy_ = new CharBuf(static_cast<std::uint16_t>(utf8 ? kUtf8PerTyped * length + 1 : length + 1));
  if (utf8) {
    typedTextAsUtf8(view.searchText.data(), length, copy_->data());
  } else {
    std::memcpy(copy_->data(), view.searchText.data(), length + 1u);
  }
  // The pattern is compiled from text with its escapes still written out, so it is saved before
  // translateEscapes rewrites the copy.
  CharBuf patternText(copy_->capacity());
  std::strcpy(patternText.data(), copy_->data());
  copyLength_ = translateEscapes(*copy_, false);
  // No matcher exists after this return, so findFrom must check usable() first.
  if (copyLength_ == 0) return;
  bool upperCased = !view.caseSensitive;
  // An escape may have made a small letter, which no upper-cased line holds.
  if (upperCased) upperCaseLetters(copy_->data(), copyLength_);
  if (view.regularExpression) {
    pattern_ =
        new SearchPattern(patternText.data(), MatchBounds{},
                          upperCased ? PatternLetters::kUpperCased : PatternLetters::kAsWritten);
    matcher_ = new LineMatcher(*pattern_);
  } else {
    matcher_ = new LineMatcher(copy_->data(), copyLength_);
  }
}

// Each object is deleted before the one it was built from: the searches, then the matcher, then
// the pattern and the copy.
SearchEngine::~SearchEngine() {
  delete dumpSearch_;
  delete textSearch_;
  delete matcher_;
  delete pattern_;
  delete copy_;
}

std::int64_t SearchEngine::findFrom(std::int64_t line, IndexProgress* progress) {
  if (!usable()) return -1;
  if (view_.textSource) {
    if (!textSearch_)
      textSearch_ = new TextSearch(*view_.textSource, *matcher_, !view_.caseSensitive);
    return textSearch_->findFrom(line, progress);
  }
  if (view_.dumpSource) return dumpSearch().findFrom(line, progress);
  return -1;
}

ByteRange SearchEngine::hit() const {
  if (textSearch_) return textSearch_->hit();
  return dumpSearch_ ? dumpSearch_->hit() : ByteRange{};
}

std::size_t SearchEngine::readDumpLine(std::int64_t dumpLine, char* destination) {
  return view_.dumpSource ? dumpSearch().readDumpLine(dumpLine, destination) : 0;
}

// Callers check dumpSource first, because it is dereferenced here.
DumpSearch& SearchEngine::dumpSearch() {
  if (!dumpSearch_)
    dumpSearch_ =
        new DumpSearch(*view_.dumpSource, copy_->data(), copyLength_, !view_.caseSensitive);
  return *dumpSearch_;
}

int searchView(ViewPosition& view, IndexProgress* progress) {
  // Clearing the old hit first means a failed search leaves none behind.
  view.hit = {};
  if (view.fileError) return 1;
  // With the top line at 5, the search starts at 5 when includeTop is set and at 6 otherwise.
  std::int64_t from = view.includeTop ? view.topLine : view.topLine + 1;
  SearchEngine engine(view);
  std::int64_t hit = engine.findFrom(from, progress);
  if (hit < 0) return 0;
  view.topLine = hit;
  view.hit = engine.hit();
  return 1;
}

}  // namespace zt
