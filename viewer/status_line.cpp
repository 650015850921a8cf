/*
 * Turns a view's position in its file into the title text and the two scroll bar positions. The
 * title takes its percentage from percentInto, which works in integers, while the vertical bar
 * divides in floating point.
 */
#include "viewer/status_line.h"

#include <cinttypes>
#include <cstring>

#include "support/string_utils.h"

namespace zt {
namespace {

constexpr int kHorizontalRange = 1000;
// The figures and words around the name, with room to spare.
constexpr std::size_t kFiguresRoom = 80;

}  // namespace

std::int64_t percentInto(std::int64_t offset, std::int64_t size) {
  if (size <= 0 || offset <= 0) return 0;
  if (offset >= size) return 100;
  if (offset <= INT64_MAX / 100) return offset * 100 / size;
  // Files beyond 92 PB: the product needs more than 64 bits.
  __extension__ using Wide = unsigned __int128;
  // Here 0 < offset < size, so the quotient is below 100 and fits the narrower type again.
  return static_cast<std::int64_t>(static_cast<Wide>(offset) * 100 / static_cast<Wide>(size));
}

void formatStatusLine(CharBuf& line, std::int64_t topLine, int leftColumn, std::int64_t offset,
                      std::int64_t size, const char* name) {
  std::size_t wanted = std::strlen(name) + kFiguresRoom;
  // The cast to 16 bits below would otherwise wrap: 65536 would ask for 0 bytes.
  if (wanted > 0xFFFF) wanted = 0xFFFF;
  if (line.capacity() < wanted) line.resize(static_cast<std::uint16_t>(wanted));
  formatInto(line, "%6" PRId64 "# %4d> %3" PRId64 "%% %7" PRId64 " Bytes  %s", topLine + 1,
             leftColumn + 1, percentInto(offset, size), size, name);
}

int verticalScrollPosition(std::int64_t offset, std::int64_t size) {
  if (size <= 0 || offset <= 0) return 0;
  if (offset >= size) return 100;
  return static_cast<int>(static_cast<double>(offset) / static_cast<double>(size) * 100.0);
}

// Column 250 gives 25, and column 1000 gives 100.
int horizontalScrollPosition(int leftColumn) { return leftColumn * 100 / kHorizontalRange; }

}  // namespace zt
