// A compiled search pattern: the match slots, the three hints and the node
// program that the compiler writes and the matcher reads.
//
// Node layout inside the node program (after the RX_MAGIC byte):
//   byte 0     opcode
//   bytes 1-2  link, unsigned 16-bit, high byte first: distance from this node
//              to the next one (backward for RX_LOOP_BACK), 0 = no next node
//   bytes 3-   operand, by opcode
#pragma once

#include <cstdint>

namespace zt {

enum PatternOpcode : std::uint8_t {
  RX_END = 0,            // the match succeeds
  RX_LINE_START = 1,     // only at the start of the text
  RX_LINE_END = 2,       // only at the terminating NUL
  RX_ANY = 3,            // any one character
  RX_IN_SET = 4,         // operand: NUL-terminated members
  RX_NOT_IN_SET = 5,     // operand: NUL-terminated non-members
  RX_ALTERNATIVE = 6,    // operand: the alternative's nodes; link: the next alternative
  RX_LOOP_BACK = 7,      // matches empty; its link points backward
  RX_ONE_OR_MORE = 11,   // operand: one single-character node
  RX_LITERAL = 14,       // operand: NUL-terminated characters
  RX_EMPTY = 15,         // matches empty
  RX_MAGIC = 16,         // first byte of every program; no node
  RX_ZERO_OR_MORE = 17,  // operand: one single-character node
  RX_GROUP_OPEN = 20,    // + n, n = 1..9
  RX_GROUP_CLOSE = 30,   // + n, n = 1..9
};

inline constexpr int kGroupSlots = 10;
inline constexpr int kMaxGroup = 9;
inline constexpr int kNodeHeader = 3;

// The node program follows the record directly in the same block.
struct PatternProgram {
  // Slot 0 is the whole match, 1-9 the groups; null = not matched.
  const char* groupStart[kGroupSlots];
  const char* groupEnd[kGroupSlots];
  char firstChar;  // non-zero: every match begins with it
  std::uint8_t anchored;
  const char* requiredLiteral;  // points into the node program
  std::uint16_t requiredLength;

  std::uint8_t* nodes() { return reinterpret_cast<std::uint8_t*>(this + 1); }
  const std::uint8_t* nodes() const { return reinterpret_cast<const std::uint8_t*>(this + 1); }
};

inline std::uint16_t nodeLink(const std::uint8_t* node) {
  return static_cast<std::uint16_t>(node[1] << 8 | node[2]);
}

inline const std::uint8_t* nodeOperand(const std::uint8_t* node) { return node + kNodeHeader; }

inline const char* nodeText(const std::uint8_t* node) {
  return reinterpret_cast<const char*>(node + kNodeHeader);
}

// The node the link leads to, or null.
inline const std::uint8_t* nextNode(const std::uint8_t* node) {
  std::uint16_t link = nodeLink(node);
  if (link == 0) return nullptr;
  return node[0] == RX_LOOP_BACK ? node - link : node + link;
}

// The first node of the program's only top-level branch; null when there
// are several.
inline const std::uint8_t* onlyBranch(const PatternProgram& program) {
  const std::uint8_t* choice = program.nodes() + 1;
  if (choice[0] != RX_ALTERNATIVE) return nullptr;
  const std::uint8_t* after = nextNode(choice);
  return after && after[0] == RX_END ? nodeOperand(choice) : nullptr;
}

// Whether the operand is NUL-terminated text.
inline bool hasText(std::uint8_t op) {
  return op == RX_LITERAL || op == RX_IN_SET || op == RX_NOT_IN_SET;
}

inline bool isGroupOpen(std::uint8_t op) {
  return op > RX_GROUP_OPEN && op <= RX_GROUP_OPEN + kMaxGroup;
}

inline bool isGroupClose(std::uint8_t op) {
  return op > RX_GROUP_CLOSE && op <= RX_GROUP_CLOSE + kMaxGroup;
}

}  // namespace zt
