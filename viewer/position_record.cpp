#include "viewer/position_record.h"

#include <cinttypes>
#include <cstdio>

namespace zt {
namespace {

// A run of decimal digits no larger than `maximum`, ending at `end`.
bool readNumber(const char*& text, char end, std::int64_t maximum, std::int64_t& value) {
  if (*text < '0' || *text > '9') return false;
  value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    int digit = *text - '0';
    // Checked before it is formed, so a large bound cannot overflow it.
    if (digit > maximum || value > (maximum - digit) / 10) return false;
    value = value * 10 + digit;
  }
  if (*text != end) return false;
  if (end != '\0') ++text;
  return true;
}

}  // namespace

bool parsePositionRecord(const char* text, std::int64_t fileSize, PositionRecord& record) {
  std::int64_t mode;
  std::int64_t column;
  std::int64_t offset;
  if (!readNumber(text, ',', 1, mode) || !readNumber(text, ',', INT16_MAX, column) ||
      !readNumber(text, '\0', fileSize, offset))
    return false;
  record.dump = mode == 1;
  record.leftColumn = static_cast<std::int16_t>(column);
  record.offset = offset;
  return true;
}

void formatPositionRecord(const PositionRecord& record, char* text, std::size_t size) {
  std::snprintf(text, size, "%d,%d,%" PRId64, record.dump ? 1 : 0, record.leftColumn,
                record.offset);
}

}  // namespace zt
