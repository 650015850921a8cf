/*
 * Copies texts into buffers that the collection owns, and destroys them with it or when an item is
 * freed.
 */
#include "support/string_collection.h"

#include <cstring>

#include "support/error_report.h"

namespace zt {

StringCollection::~StringCollection() {
  for (std::uint16_t i = 0; i < count(); ++i) delete at(i);
}

void StringCollection::addCopy(const char* text) {
  std::size_t length = std::strlen(text);
  // The longest text taken has 65534 characters, which its NUL brings to the 16-bit limit of
  // 65535.
  if (length >= 0xFFFF) fatalError("Out of memory.");
  auto* copy = new CharBuf(static_cast<std::uint16_t>(length + 1));
  std::memcpy(copy->data(), text, length + 1);
  add(copy);
}

void StringCollection::freeItem(std::uint16_t index) { delete at(index); }

}  // namespace zt
