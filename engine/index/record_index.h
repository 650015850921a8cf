// The dump view's source: dump line n starts at n x record length.
#pragma once

#include <cstdint>

#include "engine/stream/file_stream.h"

namespace zt {

class RecordIndex : public FileStream {
 public:
  static constexpr std::uint16_t kDefaultRecordLength = 16;

  explicit RecordIndex(const char* name) : FileStream(name) {}

  std::uint16_t recordLength() const { return recordLength_; }
  void setRecordLength(std::uint16_t length) { recordLength_ = length; }
  // The offset of dump line n, -1 when it lies beyond the end of the file
  // (a record starting exactly at the end is accepted).
  std::int64_t recordOffset(std::int64_t n);

 private:
  std::uint16_t recordLength_ = kDefaultRecordLength;
};

}  // namespace zt
