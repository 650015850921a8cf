/*
 * Makes heap copies of texts for their new owner, never handing back null, and frees them again.
 */
#include "textwin/windows/owned_text.h"

#include "memory/heap/memory_failure.h"
#include "memory/heap/segment_heap.h"

namespace zt {

char* CopyOwnedText(const char* text) {
  char* copy = heapStrDup(text);
  if (!copy) fatalMemoryError("Out of memory.");
  return copy;
}

void FreeOwnedText(char* text) {
  if (text) heapFree(text);
}

}  // namespace zt
