/*
 * Expands each argument into names, copies them, and lays pointers to the copies out as an
 * argument vector.
 */
#include "shell/program/file_list.h"

#include "system/glob_names.h"

namespace zt {

FileList::FileList(int count, const char* const* arguments) {
  for (int i = 0; i < count; ++i) {
    sys::GlobNames names(arguments[i]);
    for (std::size_t k = 0; k < names.count(); ++k) texts_.addCopy(names.at(k));
  }
  count_ = texts_.count() + 1;
  names_ = new const char*[static_cast<std::size_t>(count_)];
  names_[0] = nullptr;
  // The pointers lead into texts_, so they hold no longer than this object.
  for (int i = 1; i < count_; ++i) names_[i] = texts_.at(static_cast<std::uint16_t>(i - 1))->data();
}

FileList::~FileList() { delete[] names_; }

}  // namespace zt
