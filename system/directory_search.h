// Lists the entries of one directory whose names match a shell pattern,
// with DOS-style attributes: a name beginning with "." (other than "."
// and "..") is hidden, a directory carries kAttrDirectory, a file nobody
// may write is read-only.  I/O errors met while listing do not
// stop the caller; they raise a flag read later with takeDirectoryError.
#pragma once

#include <cstdint>

#include "memory/heap/heap_object.h"

namespace zt::sys {

inline constexpr unsigned kAttrReadOnly = 0x01;
inline constexpr unsigned kAttrHidden = 0x02;
inline constexpr unsigned kAttrSystem = 0x04;
inline constexpr unsigned kAttrDirectory = 0x10;
inline constexpr unsigned kAttrArchive = 0x20;

class DirectorySearch : public HeapObject {
 public:
  // `pattern` is matched with fnmatch and must outlive the search.  As with a DOS search, ordinary
  // files always qualify, while hidden entries and directories qualify
  // only when `attributes` asks for them.
  DirectorySearch(const char* directory, const char* pattern, unsigned attributes);
  ~DirectorySearch();
  DirectorySearch(const DirectorySearch&) = delete;
  DirectorySearch& operator=(const DirectorySearch&) = delete;

  // False when the directory could not be opened.
  bool isOpen() const { return dir_ != nullptr; }
  // Moves to the next qualifying entry; false when there is none.
  bool next();

  const char* name() const { return name_; }
  unsigned attributes() const { return attributes_; }
  std::int64_t size() const { return size_; }

 private:
  void* dir_;  // DIR*
  int dirHandle_;
  const char* pattern_;
  unsigned wanted_;
  char name_[256];
  unsigned attributes_;
  std::int64_t size_;
};

// Notes `error` (an errno value) when it is a device error (EIO and the
// like); other errors, such as a missing directory, are ordinary answers.
void noteDirectoryError(int error);
// True when a device error was noted since the last call.
bool takeDirectoryError();

}  // namespace zt::sys
