// Replaces a file's whole content so that no reader ever sees half of it:
// the bytes go to a temporary file in the same directory, which is synced
// and renamed over the target only when every byte was written, and the
// directory is synced after the rename.  Whatever fails, the old file
// stays as it was.
//
// A target that is a symbolic link is written through it: the file the
// link leads to is replaced, beside itself, and the link stays a link.  A
// link that leads nowhere, round in a loop or to a directory is refused.
//
// Writers of one directory take turns from begin to the end of commit (or
// to the write's end), so a writer that reads the old file after begin
// reads what no other writer is replacing meanwhile, and the temporary
// files of the target's name that a writer left when it died are removed.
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

  // Makes the temporary file; on failure shows "Can't open NAME: REASON."
  // with the target's base name and answers false.
  bool begin();
  // Collects bytes; a failure is remembered and makes commit fail.
  void write(const void* source, std::size_t n);
  // Puts the new content in place.  On failure shows "Can't open NAME:
  // REASON." and answers false, the old file untouched.
  bool commit();

  // The file that is replaced: the target, or after begin the file its
  // link leads to.
  const char* path() const { return path_.data(); }

 private:
  bool resolve();
  void fail(int error);
  void report();
  void discard();

  CharBuf target_;
  CharBuf path_;
  CharBuf temp_;
  CharBuf reason_;
  int handle_;
  int directory_;
  bool failed_;
};

}  // namespace zt::sys
