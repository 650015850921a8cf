// Where a view stood in a file, as the environment list keeps it under the
// file's full name: "<mode>,<left column>,<offset>" in decimal, mode 0 for
// text (the offset of the top line's start) and 1 for dump (the offset of
// the top dump line).
#pragma once

#include <cstddef>
#include <cstdint>

namespace zt {

struct PositionRecord {
  bool dump = false;
  std::int16_t leftColumn = 0;
  std::int64_t offset = 0;
};

// Room for the longest record with its NUL.
inline constexpr std::size_t kPositionRecordSize = 48;

// False, leaving `record` alone, for anything but exactly three decimal
// numbers separated by commas with the mode 0 or 1, a left column from 0
// to 32767 and an offset from 0 to `fileSize`.
bool parsePositionRecord(const char* text, std::int64_t fileSize, PositionRecord& record);
void formatPositionRecord(const PositionRecord& record, char* text, std::size_t size);

}  // namespace zt
