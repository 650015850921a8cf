// The lines a directory list shows for one directory: subdirectories as
// "[name]", files as "name", "[..]" for the parent, sorted without regard
// to case.  The attribute word says what is listed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "support/char_buf.h"
#include "support/sorted_collection.h"

namespace zt {

// Bits of the attribute word.  The low six bits are file attributes of
// sys::DirectorySearch (0x10 asks for directories, 0x02 for hidden names).
inline constexpr unsigned kListAttributeBits = 0x003F;
// Only entries that have one of the requested attribute bits are listed,
// and the pattern of the listed name is replaced by "all names".
inline constexpr unsigned kListOnlyRequested = 0x4000;
// The places (place_list.h) come first; the pattern is replaced as well.
inline constexpr unsigned kListPlaces = 0x8000;

// Splits a name to list, such as "src/*.cpp", into the directory to list
// (absolute, normalised) and the pattern of names to list in it.  A name
// of a directory lists all of it; otherwise the part after the last "/"
// is the pattern ("*" when empty; the DOS "*.*" also means every name).
// No name at all lists the current directory.  False
// when the current directory cannot be read.
bool ResolveListSpec(const char* spec, unsigned attributes, CharBuf& directory, CharBuf& pattern);

class DirectoryEntries : public SortedCollection {
 public:
  // The texts, each with a line end, stay within `byteBudget` bytes: when
  // a directory holds more, the entries that sort last are left out.
  explicit DirectoryEntries(std::size_t byteBudget);
  ~DirectoryEntries() override;

  // Lists the names of `directory` that match `pattern`.  "." is never
  // listed; "[..]" is, when directories are asked for, except in "/".
  // Device errors met meanwhile are left for sys::takeDirectoryError.
  void collect(const char* directory, const char* pattern, unsigned attributes);
  void clear();

  const char* text(std::uint16_t index) const { return static_cast<const char*>(at(index)); }

 protected:
  // Character codes with letters folded to upper case; names that differ
  // only in case follow in their exact order.
  int compare(const void* a, const void* b) const override;
  void freeItem(std::uint16_t index) override;

 private:
  void keep(const char* name, bool bracketed);

  std::size_t budget_;
  std::size_t used_ = 0;
};

}  // namespace zt
