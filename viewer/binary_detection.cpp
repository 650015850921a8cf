/*
 * Scans a block for control bytes that plain text does not hold, stopping at the first; an empty
 * block counts as text.
 */
#include "viewer/binary_detection.h"

namespace zt {
namespace {

constexpr unsigned char kEndOfFileMark = 26;

bool isTextControl(unsigned char byte) {
  return (byte >= '\t' && byte <= '\r') || byte == kEndOfFileMark;
}

}  // namespace

bool looksBinary(const unsigned char* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (bytes[i] < ' ' && !isTextControl(bytes[i])) return true;
  }
  return false;
}

}  // namespace zt
