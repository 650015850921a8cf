/*
 * Edits, splits, formats and converts texts held in CharBufs. A text ends at its first NUL or at
 * the buffer's capacity, whichever comes first, and lengthOf measures it that way. Functions that
 * lengthen a text measure it, make room through growTo and then move the bytes. Growing may move
 * the storage, so a pointer into the buffer has to be taken again afterwards. A text that would
 * need more than the 16-bit capacity ends the program in growTo.
 */
#include "support/string_utils.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "support/error_report.h"

namespace zt {
namespace {

constexpr std::size_t kMaxCapacity = 0xFFFF;

// The search for the NUL stops at the capacity, so a buffer without one is not read past its end.
// A buffer without storage counts as empty.
std::size_t lengthOf(const CharBuf& buffer) {
  return buffer.data() ? strnlen(buffer.data(), buffer.capacity()) : 0;
}

// Makes the capacity at least `needed`, keeping a text of `length`
// characters terminated.  The capacity is 16-bit: beyond it the text
// cannot grow.
void growTo(CharBuf& buffer, std::size_t needed, std::size_t length) {
  // Room is only ever added here, so a larger buffer keeps its capacity.
  if (needed <= buffer.capacity() && buffer.data()) return;
  if (needed > kMaxCapacity) fatalError("Out of memory.");
  buffer.resize(static_cast<std::uint16_t>(needed));
  buffer.data()[length] = 0;
  // The last byte needed is where the caller's longer text will end, so that text is terminated
  // too.
  buffer.data()[needed - 1] = 0;
}

bool isHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Takes only characters that isHexDigit accepts. 'c' and 'C' both give 2 + 10 = 12.
unsigned hexValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
  return static_cast<unsigned>(std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
}

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// `text` may point into `buffer`'s own storage, which growing moves.
struct Source {
  const char* text;
  // Stays -1 when the text lies outside the buffer.
  std::ptrdiff_t offset = -1;

  // Must be built before the buffer grows, while its old storage can still be compared with the
  // pointer.
  Source(const CharBuf& buffer, const char* t) : text(t) {
    const char* base = buffer.data();
    if (base && t >= base && t < base + buffer.capacity()) offset = t - base;
  }
  // Called after growing, this finds the same characters in the new storage.
  const char* in(const CharBuf& buffer) const { return offset < 0 ? text : buffer.data() + offset; }
};

}  // namespace

std::uint16_t textLength(const CharBuf& buffer) {
  return static_cast<std::uint16_t>(lengthOf(buffer));
}

// Answers the size that the text, n more characters and the NUL take up, which may be less than
// the capacity.
std::uint16_t ensureRoom(CharBuf& buffer, std::size_t n) {
  std::size_t length = lengthOf(buffer);
  std::size_t needed = length + n + 1;
  growTo(buffer, needed, length);
  return static_cast<std::uint16_t>(needed);
}

// The text may be part of the buffer itself: appending from the second character of "abc" gives
// "abcbc". Its length is therefore taken before anything is written, as the copy overwrites the
// NUL that ends it.
void append(CharBuf& buffer, const char* text) {
  Source source(buffer, text);
  std::size_t length = lengthOf(buffer);
  std::size_t added = std::strlen(text);
  growTo(buffer, length + added + 1, length);
  std::memmove(buffer.data() + length, source.in(buffer), added);
  buffer.data()[length + added] = 0;
}

void appendText(CharBuf& buffer, const char* text) { append(buffer, text); }

void appendText(CharBuf& buffer, const CharBuf& text) {
  if (&text == &buffer) {
    // Appending a buffer to itself: the text doubles.
    std::size_t length = lengthOf(buffer);
    // After growing, the two halves lie side by side without overlapping. "ab" becomes "abab" with
    // its NUL at index 4.
    ensureRoom(buffer, length);
    std::memcpy(buffer.data() + length, buffer.data(), length);
    buffer.data()[2 * length] = 0;
    return;
  }
  if (text.data()) {
    // The other text need not be terminated within its capacity.
    std::size_t length = lengthOf(buffer);
    std::size_t added = lengthOf(text);
    ensureRoom(buffer, added);
    std::memcpy(buffer.data() + length, text.data(), added);
    buffer.data()[length + added] = 0;
  }
}

// The source is left as it was, so `text` may point into it. The caller owns the copy.
CharBuf* appendedCopy(const CharBuf& source, const char* text) {
  std::size_t length = lengthOf(source);
  auto* copy = new CharBuf(static_cast<std::uint16_t>(length + 1));
  if (length) std::memcpy(copy->data(), source.data(), length);
  copy->data()[length] = 0;
  appendText(*copy, text);
  return copy;
}

// With `shift` the tail moves up, and without it the text is written over what is there. Putting
// "XY" at 1 in "abcd" gives "aXYbcd" or "aXYd". Positions past the end mean the end, -1 centres
// the text, and other negative ones mean the start. The answer points into the buffer and holds
// until the storage next moves.
char* insertAt(CharBuf& buffer, int position, const char* text, bool shift) {
  Source source(buffer, text);
  std::size_t added = std::strlen(text);
  ensureRoom(buffer, added);
  text = source.in(buffer);
  std::size_t length = lengthOf(buffer);
  std::size_t at;
  if (position == -1) {
    // A text of 4 in one of 10 goes to (10 - 4) / 2 = 3. One at least as long as the buffer's text
    // goes to the start.
    at = added < length ? (length - added) / 2 : 0;
  } else {
    at = position < 0 ? 0 : static_cast<std::size_t>(position);
    if (at > length) at = length;
  }
  char* data = buffer.data();
  if (shift) {
    // A text taken from this buffer would move with the tail.
    CharBuf* held = nullptr;
    if (source.offset >= 0) {
      held = new CharBuf(static_cast<std::uint16_t>(added + 1));
      std::memcpy(held->data(), text, added);
      text = held->data();
    }
    // The extra byte carries the NUL along with the tail.
    std::memmove(data + at + added, data + at, length - at + 1);
    std::memcpy(data + at, text, added);
    delete held;
  } else {
    std::memmove(data + at, text, added);
    // Writing past the old end covers its NUL. "XY" at 2 in "abc" fills the indexes 2 and 3, so
    // the new NUL goes to 4.
    if (at + added > length) data[at + added] = 0;
  }
  return data;
}

void insertChar(CharBuf& buffer, int position, char c, bool shift) {
  ensureRoom(buffer, 1);
  std::size_t length = lengthOf(buffer);
  // Unlike in insertAt, -1 has no meaning of its own here and goes to the start like other
  // negative positions.
  std::size_t at = position < 0 ? 0 : static_cast<std::size_t>(position);
  if (at > length) at = length;
  char* data = buffer.data();
  if (shift) {
    std::memmove(data + at + 1, data + at, length - at + 1);
  } else if (at == length) {
    // The character is about to replace the NUL, so a new one is set behind it.
    data[at + 1] = 0;
  }
  data[at] = c;
}

void setLastChar(CharBuf& buffer, int position, char c) {
  // -1 goes by the capacity and not by the text: a capacity of 10 gives index 8, the last place
  // before the final byte. A capacity of 1 gives -1, which the next line turns away.
  long at = position == -1 ? long{buffer.capacity()} - 2 : position;
  if (at < 0 || at >= buffer.capacity() || !buffer.data()) return;
  buffer.data()[at] = c;
}

bool replaceAll(CharBuf& buffer, const char* find, const char* replacement) {
  if (!find || !*find || !buffer.data()) return false;
  // Replacing a text by itself would find the same occurrence for ever.
  if (replacement && std::strcmp(find, replacement) == 0) return false;
  if (!replacement) replacement = "";
  std::size_t findLength = std::strlen(find);
  std::size_t newLength = std::strlen(replacement);
  std::size_t length = lengthOf(buffer);
  bool replaced = false;
  // Everything before an occurrence was searched already, so a search
  // from the start can only find a new one where it overlaps the last
  // replacement.
  std::size_t from = 0;
  for (;;) {
    char* data = buffer.data();
    char* hit = static_cast<char*>(memmem(data + from, length - from, find, findLength));
    if (!hit) break;
    std::size_t at = static_cast<std::size_t>(hit - data);
    std::size_t resultLength = length - findLength + newLength;
    growTo(buffer, resultLength + 1, length);
    data = buffer.data();
    std::memmove(data + at + newLength, data + at + findLength, length - at - findLength + 1);
    std::memcpy(data + at, replacement, newLength);
    length = resultLength;
    // Steps back one character less than the length of `find`, so an occurrence formed across the
    // seam is caught. Removing "ab" from "aabb" leaves "ab", which is found from index 0 and
    // removed as well.
    from = at >= findLength - 1 ? at - (findLength - 1) : 0;
    replaced = true;
  }
  return replaced;
}

void removeChar(CharBuf& buffer, char c) {
  if (c == 0 || !buffer.data()) return;
  std::size_t length = lengthOf(buffer);
  char* data = buffer.data();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < length; ++i) {
    // `kept` never passes `i`, so the text can be closed up in place.
    if (data[i] != c) data[kept++] = data[i];
  }
  // A text that fills the whole capacity and loses nothing has no room for a NUL.
  if (kept < buffer.capacity()) data[kept] = 0;
}

bool replaceChar(CharBuf& buffer, char from, char to) {
  if (from == to || !buffer.data() || buffer.capacity() == 0) return false;
  bool replaced = false;
  char* data = buffer.data();
  // Goes through the whole capacity and does not stop at a NUL, so bytes after the text change
  // too. The last byte is left alone.
  for (std::size_t i = 0; i + 1 < buffer.capacity(); ++i) {
    if (data[i] == from) {
      data[i] = to;
      replaced = true;
    }
  }
  return replaced;
}

void expandTabs(CharBuf& buffer, unsigned spacing) {
  if (spacing == 0 || !buffer.data()) return;
  std::size_t length = lengthOf(buffer);
  if (!std::memchr(buffer.data(), '\t', length)) return;
  std::size_t expanded = 0;
  for (std::size_t i = 0; i < length; ++i) {
    // A tab leads to the next multiple of `spacing`: with 8, column 3 goes to 8 and column 8 to
    // 16. Columns count from the start of the buffer, and a line end takes one like any other
    // character.
    expanded = buffer.data()[i] == '\t' ? (expanded / spacing + 1) * spacing : expanded + 1;
  }
  growTo(buffer, expanded + 1, length);
  // The text moves to the end of the room and is expanded forwards into
  // the front: each character is at least one column wide, so the writing
  // never overtakes the reading.
  char* data = buffer.data();
  // For "a\tb" with a spacing of 4 the result has 5 characters, so the 3 read ones start at index
  // 2.
  std::size_t read = expanded - length;
  std::memmove(data + read, data, length);
  std::size_t column = 0;
  for (; read < expanded; ++read) {
    char c = data[read];
    if (c == '\t') {
      std::size_t stop = (column / spacing + 1) * spacing;
      std::memset(data + column, ' ', stop - column);
      column = stop;
    } else {
      data[column++] = c;
    }
  }
  data[expanded] = 0;
}

void trimLeft(CharBuf& buffer) {
  if (!buffer.data()) return;
  std::size_t length = lengthOf(buffer);
  char* data = buffer.data();
  std::size_t skip = 0;
  while (skip < length && isSpace(data[skip])) ++skip;
  if (skip) std::memmove(data, data + skip, length - skip + 1);
}

// The first call sets up `walk`, and later calls must pass the same one. Tokens are cut out by
// writing NULs into the buffer, so the end is kept in `walk`, as measuring again would stop at the
// first cut. The buffer must not grow in between, since `walk` points into its storage. A run of
// separators counts as one: "a,,b" gives "a", "b" and then null.
char* nextToken(CharBuf& buffer, const char* separators, bool first, TokenWalk& walk) {
  if (first) {
    walk.next = buffer.data();
    walk.end = buffer.data() ? buffer.data() + lengthOf(buffer) : nullptr;
  }
  if (!walk.next) return nullptr;
  char* p = walk.next;
  while (p < walk.end && std::strchr(separators, *p)) ++p;
  if (p >= walk.end) {
    walk.next = nullptr;
    return nullptr;
  }
  char* token = p;
  while (p < walk.end && !std::strchr(separators, *p)) ++p;
  if (p < walk.end) {
    *p = 0;
    walk.next = p + 1;
  } else {
    walk.next = nullptr;
  }
  return token;
}

// Counts what nextToken would hand out but leaves the buffer unchanged, so it has to run before
// the tokens are cut.
unsigned countTokens(const CharBuf& buffer, const char* separators) {
  if (!buffer.data()) return 0;
  const char* p = buffer.data();
  const char* end = p + lengthOf(buffer);
  unsigned count = 0;
  bool inToken = false;
  for (; p < end; ++p) {
    bool separator = std::strchr(separators, *p) != nullptr;
    if (!separator && !inToken) ++count;
    inToken = !separator;
  }
  return count;
}

int formatInto(CharBuf& buffer, const char* format, ...) {
  if (!buffer.data() || buffer.capacity() == 0) return 0;
  va_list args;
  va_start(args, format);
  // The buffer does not grow, so a longer text is cut to fit. The answer is the length of the
  // whole text, so one not below the capacity tells of a cut. The arguments must not point into
  // the buffer being written.
  int written = std::vsnprintf(buffer.data(), buffer.capacity(), format, args);
  va_end(args);
  return written;
}

std::uint32_t readHex(const CharBuf& buffer, std::size_t start) {
  std::size_t length = lengthOf(buffer);
  if (start >= length) return 0;
  const char* p = buffer.data() + start;
  const char* end = buffer.data() + length;
  while (p < end && isSpace(*p)) ++p;
  bool negative = false;
  if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  // The prefix is skipped only when a hex digit follows it. "0xg" therefore reads as the digit 0
  // and stops at the x.
  if (end - p >= 3 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && isHexDigit(p[2])) p += 2;
  std::uint32_t value = 0;
  // Beyond eight digits the earlier ones are shifted out, and the low 32 bits remain.
  for (; p < end && isHexDigit(*p); ++p) value = value * 16 + hexValue(*p);
  // The negation wraps, so "-1" gives 0xFFFFFFFF.
  return negative ? 0u - value : value;
}

// Works in place, as an escape is never shorter than what replaces it. The new length is returned
// because an escape can put a NUL inside the text, where measuring would stop. After a warning the
// answer is 0, and the escapes before the bad one stay translated.
std::uint16_t translateEscapes(CharBuf& buffer, bool pattern) {
  if (!buffer.data()) return 0;
  std::size_t length = lengthOf(buffer);
  char* data = buffer.data();
  // Removes n characters at `at`, keeping the NUL after the text.
  auto close = [&](std::size_t at, std::size_t n) {
    std::memmove(data + at, data + at + n, length - at - n);
    length -= n;
    data[length] = 0;
  };
  auto* found = static_cast<char*>(std::memchr(data, '\\', length));
  while (found) {
    std::size_t p = static_cast<std::size_t>(found - data);
    // The search goes on behind the character just written, so a backslash produced by "\x5C" does
    // not start another escape.
    std::size_t next = p + 1;
    // A backslash that ends the text gives 0 here and is handled by the default case.
    char c = p + 1 < length ? data[p + 1] : 0;
    switch (c) {
      case 'b':
      case 'B':
      case 'n':
      case 'N':
      case 'r':
      case 'R':
      case 't':
      case 'T': {
        static constexpr char kFrom[] = "bnrt";
        static constexpr char kTo[] = {8, 10, 13, 9};
        char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The place of the letter in kFrom picks the code at the same place in kTo, so 'n' at
        // index 1 gives 10.
        data[p] = kTo[std::strchr(kFrom, lower) - kFrom];
        close(p + 1, 1);
        break;
      }
      case 'x':
      case 'X': {
        unsigned value = 0;
        std::size_t digits = 0;
        while (digits < 2 && p + 2 + digits < length && isHexDigit(data[p + 2 + digits])) {
          value = value * 16 + hexValue(data[p + 2 + digits]);
          ++digits;
        }
        // "\x41" becomes "A", but in "\x414" the third digit makes the constant too long.
        if (digits == 2 && p + 4 < length && isHexDigit(data[p + 4])) {
          warning("Hex constant is too long.");
          return 0;
        }
        data[p] = static_cast<char>(value);
        close(p + 1, 1 + digits);
        break;
      }
      default:
        if (c >= '0' && c <= '9') {
          unsigned value = 0;
          for (std::size_t i = p + 1; i < length && data[i] >= '0' && data[i] <= '7'; ++i) {
            value = value * 8 + static_cast<unsigned>(data[i] - '0');
            // "\377" is 255 and fits in a byte, while "\400" is 256 and is refused.
            if (value >= 256) {
              warning("Octal constant is too long.");
              return 0;
            }
          }
          data[p] = static_cast<char>(value);
          std::size_t digits = 0;
          while (p + 1 + digits < length &&
                 std::isdigit(static_cast<unsigned char>(data[p + 1 + digits])))
            ++digits;
          close(p + 1, digits);
        } else if (!pattern) {
          // Dropping the backslash keeps the character behind it: "\q" becomes "q", and of a
          // doubled backslash one remains.
          close(p, 1);
        } else {
          // The escaped character is left for the pattern compiler; it must
          // not start an escape of its own (a doubled backslash stays one
          // literal backslash).
          next = p + 2;
        }
        break;
    }
    // A position past the end would make the remaining length below wrap to a huge number.
    if (next >= length) break;
    found = static_cast<char*>(std::memchr(data + next, '\\', length - next));
  }
  return static_cast<std::uint16_t>(length);
}

// Only the 26 plain letters change, whatever the locale, so an order built on this is the same
// everywhere.
char upperCaseLetter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Goes by the given length, so a NUL in the text does not end it.
void upperCaseLetters(char* text, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) text[i] = upperCaseLetter(text[i]);
}

}  // namespace zt
