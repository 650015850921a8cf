// Takes arbitrary bytes as "ztfld.dat".  A file with a control byte other
// than tab, carriage return and line feed, too large as it is or once
// written back, or of more definitions than a list holds, is foreign and
// gives no definitions.  Any other gives definitions
// of 1 to 128 characters without a line feed, which together are the file's bytes less its line
// ends (a line feed and the one carriage return before it); written back and read again they are
// the same definitions.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/string_collection.h"
#include "testing/fuzz_scratch.h"
#include "viewer/field_definitions_file.h"

namespace {

using zt::testing::FuzzScratch;

void require(bool holds) {
  if (!holds) std::abort();
}

bool isLineEnd(const std::uint8_t* data, std::size_t size, std::size_t i) {
  return data[i] == '\n' || (data[i] == '\r' && (i + 1 == size || data[i + 1] == '\n'));
}

std::string withoutLineEnds(const std::uint8_t* data, std::size_t size) {
  std::string kept;
  for (std::size_t i = 0; i < size; ++i) {
    if (!isLineEnd(data, size, i)) kept += static_cast<char>(data[i]);
  }
  return kept;
}

struct Definitions {
  std::size_t count = 0;
  std::size_t written = 0;  // bytes, each definition ending in CR LF
};

// A definition for every 128 characters of a line, or part of them.
Definitions definitionsOf(const std::uint8_t* data, std::size_t size) {
  Definitions definitions;
  std::size_t length = 0;
  for (std::size_t i = 0; i <= size; ++i) {
    if (i < size && !isLineEnd(data, size, i)) {
      ++length;
    } else if (i == size || data[i] == '\n') {
      std::size_t pieces = (length + zt::kDefinitionLimit - 1) / zt::kDefinitionLimit;
      definitions.count += pieces;
      definitions.written += length + 2 * pieces;
      length = 0;
    }
  }
  return definitions;
}

bool foreign(const std::uint8_t* data, std::size_t size) {
  if (size > zt::kDefinitionsFileLimit) return true;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] < 0x20 && data[i] != '\t' && data[i] != '\r' && data[i] != '\n') return true;
  }
  Definitions definitions = definitionsOf(data, size);
  return definitions.count > zt::StringCollection().maxCount() ||
         definitions.written > zt::kDefinitionsFileLimit;
}

zt::DefinitionsFile readBack(const std::string& path, zt::StringCollection& definitions) {
  return zt::readDefinitions(path.c_str(), definitions);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input = FuzzScratch::file("input.dat");
  const std::string output = FuzzScratch::file("output.dat");
  FuzzScratch::write("input.dat", data, size);

  zt::StringCollection definitions;
  zt::DefinitionsFile read = readBack(input, definitions);
  if (foreign(data, size)) {
    require(read == zt::DefinitionsFile::kForeign && definitions.count() == 0);
    return 0;
  }
  require(read == zt::DefinitionsFile::kRead);
  std::string joined;
  for (std::uint16_t i = 0; i < definitions.count(); ++i) {
    const char* text = definitions.at(i)->data();
    std::size_t length = std::strlen(text);
    require(length >= 1 && length <= zt::kDefinitionLimit && !std::strchr(text, '\n'));
    joined += text;
  }
  require(joined == withoutLineEnds(data, size));

  require(zt::writeDefinitions(output.c_str(), definitions));
  zt::StringCollection again;
  require(readBack(output, again) == zt::DefinitionsFile::kRead);
  require(again.count() == definitions.count());
  for (std::uint16_t i = 0; i < definitions.count(); ++i)
    require(std::strcmp(again.at(i)->data(), definitions.at(i)->data()) == 0);
  return 0;
}
