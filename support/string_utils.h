// Text operations on CharBuf shared by the whole program.  Every operation
// that lengthens a text grows the buffer first, so callers never overrun
// it; a borrowed buffer cannot grow ("this is not owner."), and a text that
// would not fit one buffer is fatal ("Out of memory.").
//
// The length of a buffer is the length of its NUL-terminated text, never
// more than its capacity.
#pragma once

#include <cstddef>
#include <cstdint>

#include "support/char_buf.h"

namespace zt {

std::uint16_t textLength(const CharBuf& buffer);

// Grows the capacity to length + n + 1 when it is smaller (the last byte
// becomes NUL) and answers that size.
std::uint16_t ensureRoom(CharBuf& buffer, std::size_t n);
// Concatenates `text`, growing the buffer to exactly fit when needed.
void append(CharBuf& buffer, const char* text);
void appendText(CharBuf& buffer, const char* text);
void appendText(CharBuf& buffer, const CharBuf& text);
// A new buffer holding a copy of `source`'s text followed by `text`.
CharBuf* appendedCopy(const CharBuf& source, const char* text);

// With `shift`, `text` goes in at `position`, moving the tail right;
// without it, `text` overwrites from `position` on.  Position -1 centres
// the text: (length - text length) / 2, or 0 when the text is longer.  A
// position past the end is the end.  Answers the storage.
char* insertAt(CharBuf& buffer, int position, const char* text, bool shift);
void insertChar(CharBuf& buffer, int position, char c, bool shift);
// Stores `c` at `position`; -1 means capacity - 2, the last byte before
// the final NUL.  Positions outside the storage are ignored.
void setLastChar(CharBuf& buffer, int position, char c);

// Replaces every occurrence of `find` by `replacement` (null: removes
// them), looking again from the start of the text after each replacement.
// Answers true when anything was replaced; an empty or null `find`, or a
// replacement equal to it, replaces nothing.  A replacement containing
// `find` grows the text until memory runs out.
bool replaceAll(CharBuf& buffer, const char* find, const char* replacement);
void removeChar(CharBuf& buffer, char c);
// Replaces `from` by `to` in the first capacity - 1 bytes of the storage,
// past the text's NUL too.
bool replaceChar(CharBuf& buffer, char from, char to);
// Each tab becomes the blanks up to the next multiple of `spacing`; a
// spacing of 0 leaves the text alone.
void expandTabs(CharBuf& buffer, unsigned spacing);
// Removes leading blanks, tabs, line feeds, vertical tabs, form feeds and
// carriage returns.
void trimLeft(CharBuf& buffer);

// Where a token walk over a buffer stands between calls.
struct TokenWalk {
  char* next = nullptr;
  char* end = nullptr;
};

// The next token of `buffer` delimited by any of `separators`, or null.
// With `first` the walk starts at the beginning of the text; otherwise it
// goes on from `walk`.  The separator ending a token is replaced by a NUL.
char* nextToken(CharBuf& buffer, const char* separators, bool first, TokenWalk& walk);
// The number of tokens nextToken would hand out; the buffer is left alone.
unsigned countTokens(const CharBuf& buffer, const char* separators);

// printf into the buffer's storage, cut to its capacity.  Answers the
// length the full text would have had.
int formatInto(CharBuf& buffer, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Letters a-z become A-Z; every other byte stays as it is.
char upperCaseLetter(char c);
void upperCaseLetters(char* text, std::size_t length);

// A hexadecimal number read from the text at `start` (blanks before it,
// a sign and a 0x are accepted); 0 when there is none.
std::uint32_t readHex(const CharBuf& buffer, std::size_t start);

// Turns backslash escapes into bytes in place: \b \n \r \t (either case),
// \x and up to two hexadecimal digits (no digit: the byte 0), \ and octal
// digits.  Any other escaped character stands for itself, or in pattern
// mode keeps its backslash for the pattern compiler.  Answers the length
// of the result, which may hold NUL bytes; 0 after a warning for a
// constant that is too long.
std::uint16_t translateEscapes(CharBuf& buffer, bool pattern);

}  // namespace zt
