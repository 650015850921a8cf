// The memory-status box of Alt+=: what the virtual memory holds in memory,
// the heap's statistics and the system's free memory, in two lines.
#pragma once

#include <cstddef>
#include <cstdint>

#include "memory/heap/segment_heap.h"

namespace zt {

struct MemoryFigures {
  std::uint32_t virtualMemoryBytes;  // the virtual memory's memory region
  HeapStats heap;
  std::uint64_t systemFree;  // bytes, as /proc/meminfo has them available
};

// The figures as they stand now; gathering them takes no heap block.
MemoryFigures currentMemoryFigures();

// The box's caption "[EM%ldK Mgr%ld Cor%ld]" (the region in kilobytes, the
// heap's total free bytes, the system's free bytes) and its text
// "[#S%u #F%u LF%u UH%ld]" (segments, free blocks, the largest free block,
// the segments' unused tails).
void formatMemoryStatus(const MemoryFigures& figures, char* caption, std::size_t captionSize,
                        char* text, std::size_t textSize);

// The box over the window that has the focus, until its "&Ok".
void showMemoryStatus();

}  // namespace zt
