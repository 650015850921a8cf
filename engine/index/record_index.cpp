#include "engine/index/record_index.h"

namespace zt {

std::int64_t RecordIndex::recordOffset(std::int64_t n) {
  if (n < 0) return -1;
  std::int64_t fileSize = size();
  // A stream with no file has no size, and so no dump line at all.
  if (fileSize < 0) return -1;
  if (recordLength_ == 0) return 0;
  // Compared by division, so that no n overflows the product.
  if (n > fileSize / recordLength_) return -1;
  return n * recordLength_;
}

}  // namespace zt
