// Global memory blocks: the dialog templates live in them, so a reader
// always knows how many bytes a template has.
#include <cstring>

#include "adapter/windows_interface.h"
#include "memory/heap/heap_object.h"
#include "memory/heap/segment_heap.h"

namespace {

// One heap block holds the bytes, so a block is limited to what one heap
// block can take.
constexpr DWORD kLargestBlock = 0xFF00;

struct GlobalBlock : zt::HeapObject {
  DWORD size = 0;
  void* bytes = nullptr;
};

GlobalBlock* blockOf(HGLOBAL handle) { return reinterpret_cast<GlobalBlock*>(handle); }

void* allocBytes(DWORD size) {
  if (size > kLargestBlock) return nullptr;
  return zt::heapAlloc(static_cast<std::uint16_t>(size == 0 ? 1 : size));
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, DWORD size) {
  void* bytes = allocBytes(size);
  if (!bytes) return nullptr;
  if (flags & GMEM_ZEROINIT) std::memset(bytes, 0, size);
  auto* block = new GlobalBlock;
  block->size = size;
  block->bytes = bytes;
  return reinterpret_cast<HGLOBAL>(block);
}

void* GlobalLock(HGLOBAL block) { return block ? blockOf(block)->bytes : nullptr; }

BOOL GlobalUnlock(HGLOBAL) { return 0; }

HGLOBAL GlobalFree(HGLOBAL block) {
  if (GlobalBlock* record = blockOf(block)) {
    zt::heapFree(record->bytes);
    delete record;
  }
  return nullptr;
}

DWORD GlobalSize(HGLOBAL block) { return block ? blockOf(block)->size : 0; }
