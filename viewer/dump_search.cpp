#include "viewer/dump_search.h"

#include <algorithm>
#include <cstdio>

#include "engine/stream/read_buffer.h"
#include "support/byte_search.h"
#include "viewer/search_progress.h"

namespace zt {
namespace {

constexpr std::size_t kFirstBlock = 65536;
constexpr std::size_t kLargestBlock = 4u << 20;

}  // namespace

std::int64_t findDumpLine(RecordIndex& source, const char* copy, std::size_t length, bool anyCase,
                          std::int64_t dumpLine, IndexProgress* progress) {
  const std::int64_t recordLength = source.recordLength();
  std::int64_t offset = source.recordOffset(dumpLine);
  if (recordLength == 0 || offset < 0 || length == 0) return -1;
  const std::int64_t fileSize = source.size();
  SearchProgress report(progress, fileSize);
  ReadBuffer block;
  std::size_t want = 0;
  std::int64_t found = -1;
  while (offset < fileSize && !report.stopped()) {
    want = std::max(want == 0 ? kFirstBlock : std::min(want * 2, kLargestBlock), length);
    char* bytes = block.reserve(want);
    auto n = static_cast<std::size_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(want), fileSize - offset));
    std::size_t got = source.readAt(offset, bytes, n);
    if (got == 0) break;
    report.at(offset);
    const char* hit = anyCase ? searchBytesAnyCase(bytes, bytes + got, copy, length)
                              : searchBytes(bytes, bytes + got, copy, length);
    if (hit) {
      found = (offset + (hit - bytes)) / recordLength;
      break;
    }
    if (got < n || offset + static_cast<std::int64_t>(got) >= fileSize) break;
    offset += static_cast<std::int64_t>(got - (length - 1));
  }
  return found;
}

}  // namespace zt
