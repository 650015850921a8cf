// Takes arbitrary bytes as a file size (the first eight, little-endian,
// made non-negative) and a position record (the rest, up to a NUL).  The
// record is read exactly when it is three runs of digits separated by
// commas, with a mode of 0 or 1, a left column of at most 32767 and an
// offset of at most the file size; otherwise the record given is left as
// it was.  What is read is written as the text read without its leading
// zeros, and that text reads back to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "viewer/position_record.h"

namespace {

void require(bool holds) {
  if (!holds) std::abort();
}

std::string withoutLeadingZeros(const std::string& digits) {
  std::size_t first = digits.find_first_not_of('0');
  return first == std::string::npos ? "0" : digits.substr(first);
}

// Digits without leading zeros, compared as the numbers they are.
bool atMost(const std::string& number, std::int64_t bound) {
  std::string limit = std::to_string(bound);
  return number.size() != limit.size() ? number.size() < limit.size() : number <= limit;
}

// The record's text without leading zeros, or "" when it is not a record
// of a file of `fileSize` bytes.
std::string canonicalRecord(const std::string& text, std::int64_t fileSize) {
  std::string numbers[3];
  std::size_t start = 0;
  for (int i = 0; i < 3; ++i) {
    std::size_t comma = i < 2 ? text.find(',', start) : text.size();
    if (comma == std::string::npos || comma == start) return "";
    std::string digits = text.substr(start, comma - start);
    if (digits.find_first_not_of("0123456789") != std::string::npos) return "";
    numbers[i] = withoutLeadingZeros(digits);
    start = comma + 1;
  }
  if (!atMost(numbers[0], 1) || !atMost(numbers[1], INT16_MAX) || !atMost(numbers[2], fileSize))
    return "";
  return numbers[0] + "," + numbers[1] + "," + numbers[2];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint64_t sizeBits = 0;
  std::size_t sizeBytes = size < 8 ? size : 8;
  for (std::size_t i = 0; i < sizeBytes; ++i) sizeBits |= std::uint64_t{data[i]} << (8 * i);
  auto fileSize = static_cast<std::int64_t>(sizeBits >> 1);
  const char* rest = reinterpret_cast<const char*>(data + sizeBytes);
  const std::string text(rest, strnlen(rest, size - sizeBytes));

  const zt::PositionRecord untouched{true, -7, -9};
  zt::PositionRecord record = untouched;
  bool read = zt::parsePositionRecord(text.c_str(), fileSize, record);
  std::string expected = canonicalRecord(text, fileSize);
  require(read == !expected.empty());
  if (!read) {
    require(record.dump == untouched.dump && record.leftColumn == untouched.leftColumn &&
            record.offset == untouched.offset);
    return 0;
  }
  char written[zt::kPositionRecordSize];
  zt::formatPositionRecord(record, written, sizeof written);
  require(expected == written);
  zt::PositionRecord again = untouched;
  require(zt::parsePositionRecord(written, fileSize, again));
  require(again.dump == record.dump && again.leftColumn == record.leftColumn &&
          again.offset == record.offset);
  return 0;
}
