// Replaces a file's whole content so that no reader ever sees half of it:
// the bytes go to a temporary file in the same directory, which is synced
// and renamed over the target only when every byte was written.  Whatever
// fails, the old file stays as it was.
#pragma once

#include <cstddef>

#include "memory/heap/heap_object.h"
#include "support/char_buf.h"

namespace zt::sys {

class AtomicWrite : public HeapObject {
 public:
  explicit AtomicWrite(const char* target);
  // Removes the temporary file unless committed.
  ~AtomicWrite();
  AtomicWrite(const AtomicWrite&) = delete;
  AtomicWrite& operator=(const AtomicWrite&) = delete;

  // Makes the temporary file; on failure shows "Can't open %s." with the
  // target's base name and answers false.
  bool begin();
  // Collects bytes; a failure is remembered and makes commit fail.
  void write(const void* source, std::size_t n);
  // Puts the new content in place.  On failure shows "Can't open %s." and
  // answers false, the old file untouched.
  bool commit();

 private:
  void discard();

  CharBuf target_;
  CharBuf temp_;
  int handle_;
  bool failed_;
};

}  // namespace zt::sys
