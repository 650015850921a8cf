/*
 * Turns a printf-like format and a block of raw bytes into one line of text. formatLine walks the
 * format: it reads flags and counts into a Conversion, takes the value from a DataCursor, and
 * hands the resulting text to writeField, which pads it into a LineOutput. The cursor is the state
 * that conversions share, so each one starts where the previous one left the position, and their
 * order in the format matters. Neither helper trusts its range: the cursor yields 0 outside the
 * data, and the output drops what does not fit.
 */
#include "engine/format/line_formatter.h"

#include <algorithm>
#include <cstring>

namespace zt {
namespace {

// Also the largest count that "*" can deliver from its 16 bits.
constexpr std::uint32_t kMaxWidth = 0xFFFF;

char* appendUnsigned(std::uint32_t value, char* destination, unsigned radix) {
  // Radix 2 needs the most digits, 32 for a 32-bit value.
  char digits[32];
  std::size_t count = 0;
  // Runs at least once, so that 0 gives "0" and not an empty text.
  do {
    unsigned digit = value % radix;
    digits[count++] = static_cast<char>(digit < 10 ? '0' + digit : 'a' + digit - 10);
    value /= radix;
  } while (value != 0);
  char* out = destination;
  while (count > 0) *out++ = digits[--count];
  *out = 0;
  // Points at the terminator, so callers get the length by subtraction or go on writing there.
  return out;
}

// Writes into a destination of fixed size, dropping what does not fit;
// with sources, the source of each character beside it.
class LineOutput {
 public:
  LineOutput(char* destination, std::size_t size, SourceBytes* sources)
      : begin_(destination),
        next_(destination),
        end_(size ? destination + size - 1 : destination),
        sources_(sources) {}

  // What the characters written from here on come from.
  void from(std::int64_t first, std::int64_t end) {
    source_.first = clampToSource(first);
    source_.end = clampToSource(end);
  }
  void put(char c) {
    if (next_ < end_) advance(1)[0] = c;
  }
  void put(const char* text, std::size_t length) {
    std::size_t n = std::min(length, static_cast<std::size_t>(end_ - next_));
    std::memcpy(advance(n), text, n);
  }
  void fill(char c, std::size_t count) {
    std::size_t n = std::min(count, static_cast<std::size_t>(end_ - next_));
    std::memset(advance(n), c, n);
  }
  void finish(std::size_t size) {
    if (size) *next_ = 0;
  }

 private:
  static std::int32_t clampToSource(std::int64_t position) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(position, INT32_MIN, INT32_MAX));
  }
  // Room for `count` characters, which come from the current source.
  char* advance(std::size_t count) {
    // The caller has already cut `count` to the room left; nothing is checked here.
    char* at = next_;
    if (sources_) std::fill_n(sources_ + (at - begin_), count, source_);
    next_ += count;
    return at;
  }

  char* begin_;
  char* next_;
  char* end_;
  SourceBytes* sources_;
  SourceBytes source_;
};

// The data as the conversions consume it.  The position may leave the
// data on either side; bytes outside it read as 0.
class DataCursor {
 public:
  DataCursor(const std::uint8_t* data, std::uint16_t length) : data_(data), length_(length) {}

  std::int64_t position() const { return position_; }
  std::int64_t length() const { return length_; }
  void move(std::int64_t by) { position_ += by; }

  std::uint8_t at(std::int64_t index) const {
    return data_ && index >= 0 && index < length_ ? data_[index] : 0;
  }
  // The next `bytes` bytes as a little-endian value.
  std::uint32_t take(int bytes) {
    // The position moves on even past the end, which is how formatLine notices that data ran out.
    // Bytes 34 12 give 0x1234.
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= std::uint32_t{at(position_ + i)} << (8 * i);
    position_ += bytes;
    return value;
  }
  const char* text(std::int64_t index) const {
    // Unchecked, unlike at(): the index must lie within the data.
    return reinterpret_cast<const char*>(data_ + index);
  }

 private:
  const std::uint8_t* data_;
  std::int64_t length_;
  std::int64_t position_ = 0;
};

struct Conversion {
  bool left = false;
  bool centre = false;
  bool zeros = false;
  std::uint32_t width = 0;
  std::uint32_t precision = 0;
  int size = 2;  // bytes of a numeric value
};

// A decimal number, or "*" for the next 16-bit value of the data.
std::uint32_t readCount(const char*& f, DataCursor& data) {
  if (*f == '*') {
    ++f;
    return data.take(2);
  }
  std::uint32_t value = 0;
  for (; *f >= '0' && *f <= '9'; ++f) {
    // Capping at each digit keeps the product far below 32-bit overflow, however many digits
    // follow. No digits at all give 0.
    value = std::min<std::uint32_t>(value * 10 + static_cast<std::uint32_t>(*f - '0'), kMaxWidth);
  }
  return value;
}

void writeField(LineOutput& out, const Conversion& conv, const char* text, std::size_t length,
                bool number, bool blank) {
  std::size_t pad = conv.width > length ? conv.width - length : 0;
  char padChar = conv.zeros && !blank ? '0' : ' ';
  // Centring wins over left, and an odd blank goes to the right: width 6 with 3 characters puts 1
  // before and 2 after.
  std::size_t before = conv.centre ? pad / 2 : conv.left ? 0 : pad;
  // A blank field keeps its full size, so the columns after it stay aligned.
  if (blank) {
    out.fill(' ', pad + length);
    return;
  }
  // A negative number with zeros is always sign, zeros, digits, however
  // the field is justified.
  if (number && padChar == '0' && length > 0 && text[0] == '-') {
    // Width 5 and "-42" leave a pad of 2 and give "-0042".
    out.put('-');
    out.fill('0', pad);
    out.put(text + 1, length - 1);
    return;
  }
  out.fill(padChar, before);
  out.put(text, length);
  out.fill(padChar, pad - before);
}

}  // namespace

char* appendNumber(std::int32_t value, char* destination, unsigned radix) {
  if (radix < 2 || radix > 36) {
    *destination = 0;
    return destination;
  }
  if (radix == 10 && value < 0) {
    *destination = '-';
    // Negating as unsigned is defined even for INT32_MIN, which gives 2147483648. In other radices
    // a negative value shows its two's complement bits, so -1 in radix 16 is "ffffffff".
    return appendUnsigned(0u - static_cast<std::uint32_t>(value), destination + 1, radix);
  }
  return appendUnsigned(static_cast<std::uint32_t>(value), destination, radix);
}

int formatLine(char* destination, std::size_t destinationSize, const char* format,
               const std::uint8_t* data, std::uint16_t length, SourceBytes* sources) {
  LineOutput out(destination, destinationSize, sources);
  DataCursor cursor(data, length);
  const char* f = format;
  while (*f) {
    if (*f != '%') {
      out.from(0, 0);
      out.put(*f++);
      continue;
    }
    ++f;
    // Taken before the counts are read, so bytes used by "*" belong to the field's source range
    // and count as consumed.
    const std::int64_t start = cursor.position();
    Conversion conv;
    if (*f == '-') {
      conv.left = true;
      ++f;
    }
    if (*f == '|') {
      conv.centre = true;
      ++f;
    }
    // Must come before the width, or the 0 in "%05d" would be read as its first digit.
    if (*f == '0') {
      conv.zeros = true;
      ++f;
    }
    conv.width = readCount(f, cursor);
    // Only %s uses the precision, where 0 means no limit.
    if (*f == '.') conv.precision = readCount(++f, cursor);
    if (*f == 'L' || *f == 'l') {
      conv.size = 4;
      ++f;
    } else if (*f == 'H' || *f == 'h') {
      conv.size = 1;
      ++f;
    }
    const char conversion = *f;
    if (conversion == 0) break;  // a "%" at the end shows nothing
    ++f;

    char number[kNumberRoom + 8];
    const char* text = number;
    std::size_t textLength = 0;
    switch (conversion) {
      case 'd': {
        std::uint32_t raw = cursor.take(conv.size);
        // A byte stays unsigned; a 16-bit value is sign-extended.
        std::int32_t value =
            conv.size == 2 ? static_cast<std::int16_t>(raw) : static_cast<std::int32_t>(raw);
        textLength = static_cast<std::size_t>(appendNumber(value, number, 10) - number);
        break;
      }
      case 'u':
      case 'x':
      case 'X':
      case 'o':
      case 'b': {
        unsigned radix = conversion == 'u'   ? 10
                         : conversion == 'o' ? 8
                         : conversion == 'b' ? 2
                                             : 16;
        std::uint32_t value = cursor.take(conv.size);
        textLength = static_cast<std::size_t>(appendUnsigned(value, number, radix) - number);
        break;
      }
      case 'c': {
        std::uint8_t byte = static_cast<std::uint8_t>(cursor.take(1));
        // A NUL in the output would end the line early.
        number[0] = byte ? static_cast<char>(byte) : ' ';
        textLength = 1;
        break;
      }
      case 'p': {
        std::uint32_t value = cursor.take(4);
        // High word, colon, low word, without leading zeros: 0x00400008 gives "40:8".
        char* end = appendUnsigned(value >> 16, number, 16);
        *end++ = ':';
        end = appendUnsigned(value & 0xFFFF, end, 16);
        textLength = static_cast<std::size_t>(end - number);
        break;
      }
      case 's': {
        const std::int64_t from = cursor.position();
        std::int64_t end = from;
        // Bytes outside the data read as 0, so the text never leaves it.
        while (cursor.at(end) != 0) ++end;
        text = end > from ? cursor.text(from) : number;
        textLength = static_cast<std::size_t>(end - from);
        if (conv.precision > 0) textLength = std::min<std::size_t>(textLength, conv.precision);
        // Skips the whole text and its NUL even when the precision shortened what is shown, so the
        // next conversion starts after it.
        cursor.move(end - from + 1);
        break;
      }
      case 'r':
        // Steps back by the width, so that "%2r" lets the next conversion read the last two bytes
        // again. It writes no field, and the position may become negative.
        cursor.move(-std::int64_t{conv.width});
        continue;
      default:
        number[0] = conversion;
        textLength = 1;
        break;
    }
    const bool consumed = cursor.position() != start;
    // Ending exactly at the length is still good. With 3 bytes, a second %d runs from 2 to 4 and
    // is blanked, as is one that began before the data.
    const bool exhausted = cursor.position() > cursor.length() || (consumed && start < 0);
    out.from(start, cursor.position());
    writeField(out, conv, text, textLength, conversion == 'd', exhausted);
  }
  out.finish(destinationSize);
  // The result is the data position reached, not the number of characters written.
  return static_cast<int>(std::clamp<std::int64_t>(cursor.position(), INT32_MIN, INT32_MAX));
}

}  // namespace zt
