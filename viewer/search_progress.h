// Hands the progress window the search's position as (offset x 100) /
// file size out of 100, once for each percentage it reaches.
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

 private:
  IndexProgress* progress_;
  std::int64_t size_;
  std::int64_t last_ = -1;
};

}  // namespace zt
