// The field-definitions file "ztfld.dat": plain text, one line template a
// line, each line ending in a carriage return and a line feed.  A line is
// read in pieces of at most 128 characters, each piece a definition; a
// lone line feed ends a line as well, and empty lines are no definitions.
#pragma once

#include <cstddef>

#include "support/string_collection.h"

namespace zt {

inline constexpr char kFieldDefinitionsName[] = "ztfld.dat";
inline constexpr std::size_t kDefinitionLimit = 128;
// Larger than any list of definitions a user keeps by hand.
inline constexpr std::size_t kDefinitionsFileLimit = std::size_t{32} * 1024;

enum class DefinitionsFile {
  kRead,     // the definitions, none for an empty file
  kMissing,  // no such file: no definitions
  kForeign,  // not a definitions file (control bytes, too large or too large once
             // written back, more definitions than the list holds, unreadable)
};

// Adds the file's definitions to `definitions`; a foreign file adds none.
DefinitionsFile readDefinitions(const char* path, StringCollection& definitions);

// Replaces the file whole or not at all; "Can't open %s." when it cannot.
bool writeDefinitions(const char* path, const StringCollection& definitions);

}  // namespace zt
