// Where a long operation (a scan of the line index, a search, a jump)
// reports how far it got and learns whether the user asked it to stop; the
// progress window implements it.
#pragma once

#include <cstdint>

namespace zt {

class IndexProgress {
 public:
  // `value` out of `total`.  The line scan reports (next start x 100 / file
  // size, 100), at least once for every percentage it passes.
  virtual void update(std::uint64_t value, std::uint64_t total) = 0;
  // Whether the user asked the operation to stop.  Asked once per block an
  // operation reads, never per line; once it answers true it keeps doing
  // so, so that every loop of a nested operation ends at its next block.
  virtual bool stopRequested() = 0;

 protected:
  virtual ~IndexProgress() = default;
};

}  // namespace zt
