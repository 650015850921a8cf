/*
 * Expands each argument through GlobNames, gathers the results in one collection up to a limit,
 * counts the rest, and then lays out an array of pointers to the gathered texts.
 */
#include "shell/program/file_list.h"

#include "system/glob_names.h"

namespace zt {

std::uint16_t FileList::mostNames() {
  StringCollection probe;
  return static_cast<std::uint16_t>(probe.maxCount() - 1);
}

FileList::FileList(int count, const char* const* arguments) {
  const std::uint16_t most = mostNames();
  for (int i = 0; i < count; ++i) {
    sys::GlobNames names(arguments[i]);
    for (std::size_t k = 0; k < names.count(); ++k) {
      if (texts_.count() < most) {
        texts_.addCopy(names.at(k));
      } else {
        ++leftOut_;
      }
    }
  }
  count_ = texts_.count() + 1;
  // Filled only after the last text is in; name i is text i - 1.
  names_ = new const char*[static_cast<std::size_t>(count_)];
  names_[0] = nullptr;
  for (int i = 1; i < count_; ++i) names_[i] = texts_.at(static_cast<std::uint16_t>(i - 1))->data();
}

FileList::~FileList() { delete[] names_; }

}  // namespace zt
