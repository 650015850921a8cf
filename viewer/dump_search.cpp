/*
 * Walks a file block by block and turns the offset of a match into a dump line number. findFrom
 * tries the held block before it reads further, and on either path a match goes through found,
 * which records the hit. readDumpLine then draws on the same block, so a hit's line that lies
 * whole inside it costs no read.
 */
#include "viewer/dump_search.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "support/byte_search.h"
#include "viewer/search_progress.h"

namespace zt {
namespace {

constexpr std::size_t kFirstBlock = 65536;
constexpr std::size_t kLargestBlock = 4u << 20;

}  // namespace

DumpSearch::DumpSearch(RecordIndex& source, const char* copy, std::size_t length, bool anyCase)
    : source_(source), copy_(copy), length_(length), anyCase_(anyCase) {}

const char* DumpSearch::searchIn(const char* begin, const char* end) const {
  return anyCase_ ? searchBytesAnyCase(begin, end, copy_, length_)
                  : searchBytes(begin, end, copy_, length_);
}

std::int64_t DumpSearch::findFrom(std::int64_t dumpLine, IndexProgress* progress) {
  const std::int64_t recordLength = source_.recordLength();
  std::int64_t offset = source_.recordOffset(dumpLine);
  // found divides by the record length, so 0 must be turned away here; with an empty copy, length_
  // - 1 would wrap.
  if (recordLength == 0 || offset < 0 || length_ == 0) return -1;
  const std::int64_t fileSize = source_.size();
  // What is held of a file that shrank since is not taken for its bytes.
  if (blockLength_ > 0 && offset >= blockStart_ && offset < heldEnd() && heldEnd() <= fileSize) {
    const char* bytes = block_.data();
    const char* hit = searchIn(bytes + (offset - blockStart_), bytes + blockLength_);
    if (hit) return found(blockStart_ + (hit - bytes));
    if (heldEnd() >= fileSize) return -1;
    // Occurrences that begin in the block's last length - 1 bytes run past it.
    offset = std::max(offset, heldEnd() - static_cast<std::int64_t>(length_ - 1));
  }
  SearchProgress report(progress, fileSize);
  while (offset < fileSize && !report.stopped()) {
    // Blocks double from 64 KiB up to 4 MiB, and the size carries over to later calls. The floor
    // of length_ makes every full block advance the offset by at least one byte.
    want_ = std::max(want_ == 0 ? kFirstBlock : std::min(want_ * 2, kLargestBlock), length_);
    char* bytes = block_.reserve(want_);
    auto n = static_cast<std::size_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(want_), fileSize - offset));
    std::size_t got = source_.readAt(offset, bytes, n);
    blockStart_ = offset;
    blockLength_ = got;
    if (got == 0) break;
    report.at(offset);
    const char* hit = searchIn(bytes, bytes + got);
    if (hit) return found(offset + (hit - bytes));
    if (got < n || offset + static_cast<std::int64_t>(got) >= fileSize) break;
    // With a 4-byte copy and 65536 bytes read at offset 0, the next block starts at 65533.
    offset += static_cast<std::int64_t>(got - (length_ - 1));
  }
  return -1;
}

std::int64_t DumpSearch::found(std::int64_t offset) {
  hit_.offset = offset;
  hit_.length = static_cast<std::int64_t>(length_);
  return offset / source_.recordLength();
}

std::size_t DumpSearch::readDumpLine(std::int64_t dumpLine, char* destination) {
  const std::uint16_t length = source_.recordLength();
  if (length == 0) return 0;
  const std::int64_t offset = dumpLine * length;
  // Only a line held whole is copied; a short last line goes to the read below.
  if (blockLength_ > 0 && offset >= blockStart_ && offset + length <= heldEnd()) {
    std::memcpy(destination, block_.data() + (offset - blockStart_), length);
    return length;
  }
  source_.seek(offset, SEEK_SET);
  return source_.read(destination, length);
}

}  // namespace zt
