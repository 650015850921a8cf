// Hands the progress window the search's position as (offset x 100) /
// file size out of 100, once for each percentage it reaches, and passes
// on its answer to whether the user asked the search to stop.
#pragma once

#include <cstdint>

#include "engine/index/index_progress.h"

namespace zt {

class SearchProgress {
 public:
  SearchProgress(IndexProgress* progress, std::int64_t fileSize)
      : progress_(fileSize > 0 ? progress : nullptr), size_(fileSize) {}

  void at(std::int64_t offset) {
    if (!progress_ || offset < 0) return;
    std::int64_t percent = offset >= size_ ? 100 : offset * 100 / size_;
    if (percent == last_) return;
    last_ = percent;
    progress_->update(static_cast<std::uint64_t>(percent), 100);
  }
  // Asked once per block read.
  bool stopped() { return progress_ && progress_->stopRequested(); }

 private:
  IndexProgress* progress_;
  std::int64_t size_;
  std::int64_t last_ = -1;
};

}  // namespace zt
