#include "system/glob_names.h"

#include "system/file_access.h"

namespace zt::sys {

GlobNames::GlobNames(const char* pattern) : single_(nullptr), matches_{} {
  // A name that exists is taken literally even if it holds '*', '?' or '['.
  if (fileExists(pattern) || ::glob(pattern, GLOB_NOCHECK, nullptr, &matches_) != 0) {
    ::globfree(&matches_);
    matches_ = glob_t{};
    single_ = pattern;
  }
}

GlobNames::~GlobNames() { ::globfree(&matches_); }

std::size_t GlobNames::count() const { return single_ ? 1 : matches_.gl_pathc; }

const char* GlobNames::at(std::size_t index) const {
  if (single_) return index == 0 ? single_ : nullptr;
  return index < matches_.gl_pathc ? matches_.gl_pathv[index] : nullptr;
}

}  // namespace zt::sys
