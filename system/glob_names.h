// Expands a file-name pattern that reached the program unexpanded.
#pragma once

#include <glob.h>

#include <cstddef>

#include "memory/heap/heap_object.h"

namespace zt::sys {

class GlobNames : public HeapObject {
 public:
  // A name that exists as it stands, and a pattern that matches nothing,
  // each give the one name itself (`pattern`, which must then outlive
  // this); otherwise the matches, sorted.
  explicit GlobNames(const char* pattern);
  ~GlobNames();
  GlobNames(const GlobNames&) = delete;
  GlobNames& operator=(const GlobNames&) = delete;

  std::size_t count() const;
  const char* at(std::size_t index) const;

 private:
  const char* single_;
  glob_t matches_;
};

}  // namespace zt::sys
