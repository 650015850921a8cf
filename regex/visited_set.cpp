#include "regex/visited_set.h"

#include <cstring>

namespace zt {

VisitedSet::~VisitedSet() {
  if (block_.handle) blockFree(block_);
}

void VisitedSet::reset(std::size_t rows, std::size_t columns) {
  std::size_t words = (rows * columns + kWordBits - 1) / kWordBits;
  if (words > capacity_) {
    // The old bits are of no use, so a fresh block beats a copying resize.
    if (block_.handle) blockFree(block_);
    words_ = static_cast<std::uint64_t*>(blockAllocLocked(block_, words * sizeof(std::uint64_t)));
    capacity_ = words;
  }
  columns_ = columns;
  std::memset(words_, 0, words * sizeof(std::uint64_t));
}

}  // namespace zt
