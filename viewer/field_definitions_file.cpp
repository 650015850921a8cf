#include "viewer/field_definitions_file.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "system/atomic_write.h"
#include "system/file_access.h"

namespace zt {
namespace {

// Text, tabs and line ends; anything else below a blank marks a file of
// another kind, which is neither shown nor written over.
bool isDefinitionByte(unsigned char c) { return c >= 0x20 || c == '\t' || c == '\r' || c == '\n'; }

// Calls `take` with each line of the file, its line end left out.
template <typename Take>
void forEachLine(const char* bytes, std::size_t size, Take take) {
  std::size_t start = 0;
  while (start < size) {
    const void* feed = std::memchr(bytes + start, '\n', size - start);
    std::size_t end =
        feed ? static_cast<std::size_t>(static_cast<const char*>(feed) - bytes) : size;
    std::size_t length = end - start;
    if (length > 0 && bytes[start + length - 1] == '\r') --length;
    take(bytes + start, length);
    start = end + 1;
  }
}

std::size_t piecesOf(std::size_t length) {
  return (length + kDefinitionLimit - 1) / kDefinitionLimit;
}

// A line of 300 characters gives pieces of 128, 128 and 44; an empty line gives none.
void addPieces(const char* line, std::size_t length, StringCollection& definitions) {
  char piece[kDefinitionLimit + 1];
  for (std::size_t at = 0; at < length; at += kDefinitionLimit) {
    std::size_t n = length - at < kDefinitionLimit ? length - at : kDefinitionLimit;
    std::memcpy(piece, line + at, n);
    piece[n] = '\0';
    definitions.addCopy(piece);
  }
}

}  // namespace

DefinitionsFile readDefinitions(const char* path, StringCollection& definitions) {
  int handle = sys::openFile(path, sys::Access::Read);
  if (handle < 0) return errno == ENOENT ? DefinitionsFile::kMissing : DefinitionsFile::kForeign;
  CharBuf buffer(static_cast<std::uint16_t>(kDefinitionsFileLimit + 1));
  char* bytes = buffer.data();
  std::int64_t got =
      sys::isRegularHandle(handle) ? sys::readFile(handle, bytes, buffer.capacity()) : -1;
  sys::closeFile(handle);
  if (got < 0 || static_cast<std::size_t>(got) > kDefinitionsFileLimit)
    return DefinitionsFile::kForeign;
  auto size = static_cast<std::size_t>(got);
  for (std::size_t i = 0; i < size; ++i)
    if (!isDefinitionByte(static_cast<unsigned char>(bytes[i]))) return DefinitionsFile::kForeign;

  // Taken only as far as the program can keep it: more definitions than
  // the list takes would end the program, and a file that passes the limit
  // once written back (each definition ending in CR LF) would be refused
  // the next time.
  std::size_t pieces = 0;
  std::size_t written = 0;
  forEachLine(bytes, size, [&](const char*, std::size_t length) {
    pieces += piecesOf(length);
    written += length + 2 * piecesOf(length);
  });
  if (pieces > std::size_t{definitions.maxCount()} - definitions.count() ||
      written > kDefinitionsFileLimit)
    return DefinitionsFile::kForeign;
  forEachLine(bytes, size,
              [&](const char* line, std::size_t length) { addPieces(line, length, definitions); });
  return DefinitionsFile::kRead;
}

bool writeDefinitions(const char* path, const StringCollection& definitions) {
  sys::AtomicWrite out(path);
  if (!out.begin()) return false;
  for (std::uint16_t i = 0; i < definitions.count(); ++i) {
    const char* text = definitions.at(i)->data();
    out.write(text, std::strlen(text));
    out.write("\r\n", 2);
  }
  return out.commit();
}

}  // namespace zt
