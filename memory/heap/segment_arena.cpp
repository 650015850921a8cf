#include "memory/heap/segment_arena.h"

#include <sys/mman.h>

#include "memory/heap/heap_poison.h"
#include "memory/heap/memory_failure.h"

namespace zt {
namespace {

// Address space only: pages cost memory once they are touched.
constexpr std::size_t kChunkBytes = std::size_t{32} << 20;
// Pages are taken from the system this many bytes at a time, after a
// first step of kFirstStepBytes and steps that double from there: a small
// heap, the program's own at start-up, does not wait for 2 MB of pages.
constexpr std::size_t kFirstStepBytes = std::size_t{64} << 10;
constexpr std::size_t kStepBytes = std::size_t{2} << 20;

#if defined(MADV_POPULATE_WRITE)
constexpr int kPopulateWrite = MADV_POPULATE_WRITE;
#else
constexpr int kPopulateWrite = 23;
#endif

}  // namespace

SegmentArena::SegmentArena(std::size_t segmentBytes)
    : stride_((segmentBytes + 15) / 16 * 16), step_(kFirstStepBytes) {}

SegmentArena::~SegmentArena() {
  auto* chunks = static_cast<char**>(chunks_.address);
  for (std::size_t i = 0; i < chunkCount_; ++i) {
    removeLeakRoot(chunks[i], kChunkBytes);
    ::munmap(chunks[i], kChunkBytes);
  }
  if (chunks_.handle) blockFree(chunks_);
}

void* SegmentArena::take() {
  if (static_cast<std::size_t>(end_ - next_) < stride_) {
    void* chunk =
        ::mmap(nullptr, kChunkBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (chunk == MAP_FAILED) fatalMemoryError("Out of memory.");
    addLeakRoot(chunk, kChunkBytes);
    auto* chunks =
        static_cast<char**>(blockResizeLocked(chunks_, (chunkCount_ + 1) * sizeof(char*)));
    chunks[chunkCount_++] = static_cast<char*>(chunk);
    next_ = static_cast<char*>(chunk);
    end_ = next_ + kChunkBytes;
    populated_ = next_;
  }
  void* segment = next_;
  next_ += stride_;
  if (next_ > populated_) {
    std::size_t steps = (static_cast<std::size_t>(next_ - populated_) + step_ - 1) / step_;
    std::size_t bytes = steps * step_;
    if (step_ < kStepBytes) step_ *= 2;
    if (bytes > static_cast<std::size_t>(end_ - populated_)) {
      bytes = static_cast<std::size_t>(end_ - populated_);
    }
    // A system without the call takes the pages as they are touched.
    ::madvise(populated_, bytes, kPopulateWrite);
    populated_ += bytes;
  }
  return segment;
}

}  // namespace zt
