// The text of a line, as its row shows it and the search examines it, made
// from the line's bytes in the file: everything before its line end, the
// line feed that ends it with a carriage return directly before it.  Any
// other carriage return is a character of the line.  A wrapped line may be
// cut between the CR and the LF of its end; the CR that ends the one piece
// then belongs to the line end that the next piece holds.
//
// The search text of a line differs from its bytes only in blanks for its
// zero bytes (and for bytes a read did not deliver, in a file that
// shrank), in the line end, dropped or kept as one line feed, and in a CR
// dropped before the LF that begins the next piece.  Only blanks and line
// feeds are ever made, and bytes are dropped only at a line end, which is
// what lets a search look for the other bytes of its text in the file's
// bytes directly.
#pragma once

#include <cstddef>

namespace zt {

struct LineExtent {
  std::size_t textLength = 0;  // bytes of the line's text
  bool ended = false;          // the line feed that ends the line lies among the bytes
};

// Of `count` bytes read from the start of a line.  `lineFeedAfter`: the
// file's byte after them is a line feed, so a CR that ends them is no text.
LineExtent lineExtent(const char* bytes, std::size_t count, bool lineFeedAfter);

// Appends the search text of a line to the `at` bytes of text at `text`
// (0: the text begins with this line) and writes a NUL after it.  `got`
// bytes of the line were read into `raw`, of its `length` as the index
// gives it.  With `keepLineEnd` the line end is written as one line feed.
// When the text before ends in a CR and this line begins with a line feed,
// that CR is dropped.  Answers the length of the whole text, at most `at`
// + `length`; `ended` tells whether this line's line end was read.
std::size_t appendSearchText(const char* raw, std::size_t got, std::size_t length, bool keepLineEnd,
                             char* text, std::size_t at, bool& ended);

}  // namespace zt
