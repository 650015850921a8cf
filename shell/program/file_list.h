// The file names of the command line, shaped as an argument vector: index
// 0 holds nothing and the count is one more than the number of names.  A
// pattern the shell left unexpanded is expanded here; one that matches
// nothing stays a name, as does every name that does not exist.  It holds
// at most mostNames() names, as many as the window list holds beside the
// frame's title and the environment list beside the directory; the names
// past them are left out and counted.
#pragma once

#include <cstdint>

#include "memory/heap/heap_object.h"
#include "support/string_collection.h"

namespace zt {

class FileList : public HeapObject {
 public:
  // `arguments` are the program's arguments without its own name.
  FileList(int count, const char* const* arguments);
  ~FileList();
  FileList(const FileList&) = delete;
  FileList& operator=(const FileList&) = delete;

  int count() const { return count_; }
  const char* const* names() const { return names_; }
  unsigned leftOut() const { return leftOut_; }

  static std::uint16_t mostNames();

 private:
  StringCollection texts_;
  const char** names_;
  int count_;
  unsigned leftOut_ = 0;
};

}  // namespace zt
