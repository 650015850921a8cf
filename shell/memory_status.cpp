/*
 * Reads the memory figures, prints them into two bounded lines and shows those as a message box's
 * caption and text; the formatting takes its figures as an argument, so it works on any values.
 */
#include "shell/memory_status.h"

#include <cinttypes>
#include <cstdio>

#include "adapter/windows_interface.h"
#include "memory/virtual/virtual_memory.h"

namespace zt {
namespace {

constexpr std::uint32_t kKilobyte = 1024;
// Both lines with every figure at its widest.
constexpr std::size_t kLineRoom = 80;

}  // namespace

MemoryFigures currentMemoryFigures() {
  return MemoryFigures{theVirtualMemory().memorySize(), heapStats(), systemFreeMemory()};
}

void formatMemoryStatus(const MemoryFigures& figures, char* caption, std::size_t captionSize,
                        char* text, std::size_t textSize) {
  // The division drops the remainder: 16778239 bytes print as 16384K.
  std::snprintf(caption, captionSize, "[EM%" PRIu32 "K Mgr%" PRIu32 " Cor%" PRIu64 "]",
                figures.virtualMemoryBytes / kKilobyte, figures.heap.totalFree, figures.systemFree);
  std::snprintf(text, textSize, "[#S%u #F%u LF%u UH%" PRIu32 "]", unsigned{figures.heap.segments},
                unsigned{figures.heap.freeBlocks}, unsigned{figures.heap.largestFree},
                figures.heap.tailFree);
}

void showMemoryStatus() {
  // The widest caption is 50 characters and the widest text 38, so neither is cut here.
  char caption[kLineRoom];
  char text[kLineRoom];
  formatMemoryStatus(currentMemoryFigures(), caption, sizeof caption, text, sizeof text);
  MessageBox(GetFocus(), text, caption, MB_OK);
}

}  // namespace zt
