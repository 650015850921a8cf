/*
 * Thin wrappers over getenv, getcwd and chdir, where reading the current directory retries with a
 * larger buffer.
 */
#include "system/environment.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "memory/heap/segment_heap.h"

namespace zt::sys {

const char* environmentValue(const char* name) { return std::getenv(name); }

bool currentDirectory(CharBuf& out) {
  if (out.isOwner() && out.capacity() < 256) out.resize(256);
  while (::getcwd(out.data(), out.capacity()) == nullptr) {
    // Capacity doubles, 256 to 512 and so on, up to the heap's limit. An error other than ERANGE,
    // or a borrowed buffer, ends the attempt.
    std::size_t larger = std::size_t{out.capacity()} * 2;
    if (errno != ERANGE || !out.isOwner() || out.capacity() >= theHeap().largestRequest())
      return false;
    if (larger > theHeap().largestRequest()) larger = theHeap().largestRequest();
    out.resize(static_cast<std::uint16_t>(larger));
  }
  return true;
}

bool changeDirectory(const char* directory) { return ::chdir(directory) == 0; }

}  // namespace zt::sys
