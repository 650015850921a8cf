// The text of one line as the search examines it, made from the bytes of
// the line in the file.  Reading a line ends its text at the first carriage
// return (a CR before the line feed becomes the line feed and ends the text
// right after it); the search then turns every zero byte of the line's
// buffer, those terminators included, into a blank.  So the text keeps the
// line's length and every byte in place, except:
//   - the first CR before the line feed becomes a line feed and the byte
//     after it a blank (a CR LF end reads as LF and a blank);
//   - without a line feed, the first CR becomes a blank;
//   - with a line feed that is not the last byte (a file that changed),
//     the byte after it becomes a blank;
//   - zero bytes, and bytes the read did not deliver, become blanks.
// Only blanks and line feeds are ever made, which is what lets a search
// look for the other bytes of its text in the file's bytes directly.
#pragma once

#include <cstddef>

namespace zt {

// `got` bytes of the line were read into `raw` (at most `length`, the
// line's length as the index gives it).  Writes `length` bytes and a NUL.
void makeSearchText(const char* raw, std::size_t got, std::size_t length, char* out);

}  // namespace zt
