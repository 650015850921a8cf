// Where a scan of the line index reports how far it got; the progress
// window implements it.
#pragma once

#include <cstdint>

namespace zt {

class IndexProgress {
 public:
  // `value` out of `total`.  The line scan reports (next start x 100 / file
  // size, 100), at least once for every percentage it passes.
  virtual void update(std::uint64_t value, std::uint64_t total) = 0;

 protected:
  virtual ~IndexProgress() = default;
};

}  // namespace zt
