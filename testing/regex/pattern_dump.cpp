/*
 * Walks a compiled pattern program from offset 1 up to `size` and prints one line per node into
 * the caller's buffer. dumpPattern finds each node's length to reach the next, while Listing keeps
 * the output within bounds. Text that no longer fits is dropped, but the walk still runs to its
 * end.
 */
#include "testing/regex/pattern_dump.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace zt {
namespace {

class Listing {
 public:
  Listing(char* out, std::size_t capacity) : out_(out), capacity_(capacity) {
    if (capacity_ > 0) out_[0] = 0;
  }

  void put(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    // Comparing length_ + 1 also refuses a capacity of 0, where capacity_ - 1 would wrap round.
    if (length_ + 1 >= capacity_) return;
    std::va_list args;
    va_start(args, format);
    int n = std::vsnprintf(out_ + length_, capacity_ - length_, format, args);
    va_end(args);
    // vsnprintf answers the uncut length. With capacity 8 and 5 bytes used, a piece of 6 gives 11,
    // held here to 7, the terminator's place.
    if (n > 0) length_ = std::min(length_ + static_cast<std::size_t>(n), capacity_ - 1);
  }

  // Quoted, with every byte outside printable ASCII as \xNN.
  void putText(const char* text) {
    put(" \"");
    for (auto* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
      if (*p == '"' || *p == '\\') {
        put("\\%c", *p);
      } else if (*p >= 32 && *p < 127) {
        put("%c", *p);
      } else {
        put("\\x%02X", *p);
      }
    }
    put("\"");
  }

  std::size_t length() const { return length_; }

 private:
  char* out_;
  std::size_t capacity_;
  std::size_t length_ = 0;
};

const char* opcodeName(std::uint8_t op) {
  switch (op) {
    case RX_END:
      return "END";
    case RX_LINE_START:
      return "LINE_START";
    case RX_LINE_END:
      return "LINE_END";
    case RX_ANY:
      return "ANY";
    case RX_IN_SET:
      return "IN_SET";
    case RX_NOT_IN_SET:
      return "NOT_IN_SET";
    case RX_ALTERNATIVE:
      return "ALTERNATIVE";
    case RX_LOOP_BACK:
      return "LOOP_BACK";
    case RX_ONE_OR_MORE:
      return "ONE_OR_MORE";
    case RX_LITERAL:
      return "LITERAL";
    case RX_EMPTY:
      return "EMPTY";
    case RX_ZERO_OR_MORE:
      return "ZERO_OR_MORE";
    default:
      // Groups take a range of opcodes, with the group's number added to the base, so no single
      // case fits them. Null makes the caller print the bare number.
      if (isGroupOpen(op)) return "GROUP_OPEN";
      if (isGroupClose(op)) return "GROUP_CLOSE";
      return nullptr;
  }
}

}  // namespace

std::size_t dumpPattern(const PatternProgram& program, std::uint32_t size, char* out,
                        std::size_t capacity) {
  Listing listing(out, capacity);
  const std::uint8_t* nodes = program.nodes();
  std::uint32_t offset = 1;
  while (offset + kNodeHeader <= size) {
    const std::uint8_t* node = nodes + offset;
    std::uint32_t length = kNodeHeader;
    listing.put("%u ", static_cast<unsigned>(offset));
    if (const char* name = opcodeName(node[0])) {
      listing.put("%s", name);
    } else {
      listing.put("?%u", node[0]);
    }
    if (isGroupOpen(node[0])) listing.put(" %d", node[0] - RX_GROUP_OPEN);
    if (isGroupClose(node[0])) listing.put(" %d", node[0] - RX_GROUP_CLOSE);
    if (hasText(node[0])) {
      const char* text = nodeText(node);
      std::size_t room = size - offset - kNodeHeader;
      // The search stops at the program's end. A text without a NUL there is not printed, and its
      // length carries `offset` past `size`, which ends the loop.
      std::size_t textLength = strnlen(text, room);
      if (textLength < room) listing.putText(text);
      // The 1 is the text's NUL: "abc" at offset 4 takes 3 + 3 + 1 = 7 bytes, so the next node is
      // at 11.
      length += static_cast<std::uint32_t>(textLength + 1);
    }
    if (const std::uint8_t* next = nextNode(node))
      listing.put(" >%ld", static_cast<long>(next - nodes));
    listing.put("\n");
    offset += length;
  }
  return listing.length();
}

}  // namespace zt
