/*
 * Keeps a linked list of stream copies, each found by its exact name. Both copy functions search
 * the list first, so a repeated request shares the copy and the bytes it already took. Otherwise
 * they check the input's kind, build a StreamCopy and put it at the head.
 */
#include "engine/stream/stream_copies.h"

#include <unistd.h>

#include <cstring>

#include "memory/heap/heap_object.h"
#include "support/char_buf.h"
#include "system/file_access.h"
#include "system/path_name.h"

namespace zt {
namespace {

// Owns both `name` and `copy`; dropStreamCopies deletes them with the entry.
struct RegisteredCopy : HeapObject {
  CharBuf* name;
  StreamCopy* copy;
  RegisteredCopy* next;
};

RegisteredCopy* registered = nullptr;

void add(const char* name, StreamCopy* copy) {
  auto* entry = new RegisteredCopy;
  entry->name = sys::newTextCopy(name);
  entry->copy = copy;
  entry->next = registered;
  registered = entry;
}

bool carriesData(sys::FileKind kind) {
  return kind == sys::FileKind::kFifo || kind == sys::FileKind::kSocket ||
         kind == sys::FileKind::kRegular;
}

// A regular file whose size reads 0 has bytes when a read at its start
// finds one.
bool hasBytes(int handle) {
  char probe;
  // StreamCopy reads on from the handle's position, so that must be 0 again after the probe.
  return sys::readFileAt(handle, &probe, 1, 0) == 1 && sys::seekFile(handle, 0, SEEK_SET) == 0;
}

}  // namespace

bool standardInputCarriesData() { return carriesData(sys::kindOf(STDIN_FILENO)); }

bool copyStandardInput() {
  if (findStreamCopy(kStandardInputName)) return true;
  if (!standardInputCarriesData()) return false;
  // With false, descriptor 0 stays open when the copy goes.
  add(kStandardInputName, new StreamCopy(STDIN_FILENO, false));
  return true;
}

bool copyWhenStream(const char* name) {
  if (findStreamCopy(name)) return true;
  sys::FileKind kind = sys::kindOf(name);
  if (kind == sys::FileKind::kRegular && sys::fileSize(name) != 0) return false;
  if (kind != sys::FileKind::kRegular && kind != sys::FileKind::kFifo) return false;
  int handle = sys::openFile(name, sys::Access::Read);
  if (handle < 0) return false;
  // The name may lead to another file since the first check, so the opened handle is checked too.
  if (sys::kindOf(handle) != kind || (kind == sys::FileKind::kRegular && !hasBytes(handle))) {
    sys::closeFile(handle);
    return false;
  }
  auto* copy = new StreamCopy(handle, true);
  // Stops at 1 << 20 = 1048576 bytes; the rest of a longer file waits for a later supply.
  if (kind == sys::FileKind::kRegular) copy->supply(kReadAtOnce);
  add(name, copy);
  return true;
}

StreamCopy* findStreamCopy(const char* name) {
  for (RegisteredCopy* entry = registered; entry; entry = entry->next) {
    if (std::strcmp(entry->name->data(), name) == 0) return entry->copy;
  }
  return nullptr;
}

void dropStreamCopies() {
  while (RegisteredCopy* entry = registered) {
    registered = entry->next;
    delete entry->copy;
    delete entry->name;
    delete entry;
  }
}

}  // namespace zt
