// A collection of owned CharBuf pointers: the buffers are destroyed with
// the collection, and deleteCurrent destroys the buffer it takes out.
#pragma once

#include <cstdint>

#include "support/char_buf.h"
#include "support/collection.h"

namespace zt {

class StringCollection : public Collection {
 public:
  StringCollection() = default;
  ~StringCollection() override;

  // Takes ownership of `text`.
  void add(CharBuf* text) { Collection::add(text); }
  // A new buffer holding a copy of `text`.
  void addCopy(const char* text);
  CharBuf* at(std::uint16_t index) const { return static_cast<CharBuf*>(Collection::at(index)); }
  CharBuf* current() const { return at(cursor()); }

 protected:
  void freeItem(std::uint16_t index) override;
};

}  // namespace zt
