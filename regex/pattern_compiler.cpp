/*
 * Turns pattern text into a linked program of nodes by running one parse twice: the first run adds
 * up bytes in programSize_, the second writes through emit_ into a buffer of that size. Each parse
 * step returns its first node, or null on a fault, and reports in its flags what the caller needs
 * to know about the text matched. A node is an opcode and a 16-bit distance to the next node,
 * followed in some cases by text or an operand. Both runs must start from the same parse_ and
 * nextGroup_, or the size would not fit what is written.
 */
#include "regex/pattern_compiler.h"

#include <cstring>
#include <new>

#include "memory/heap/segment_heap.h"
#include "support/error_report.h"
#include "support/string_utils.h"

namespace zt {
namespace {

// Parse flags, returned by every parse step and combined by its caller.
constexpr int PF_NON_EMPTY = 1;       // can only match non-empty text
// Lets parsePiece use the compact repeat nodes, which hold their operand inline.
constexpr int PF_SINGLE = 2;          // exactly one character, as one single-character node
// Makes deriveHints look for a required literal.
constexpr int PF_LEADING_REPEAT = 4;  // may begin with a * or ? repetition

// ] is not listed, so outside a list it is an ordinary character.
constexpr char kMetaCharacters[] = "^$.[()|?+*\\";
constexpr char kTooBig[] = "regular expression too big";

bool isRepeat(char c) { return c == '*' || c == '+' || c == '?'; }

// Control codes other than backspace, tab, line feed, carriage return and
// 16 never enter a program.
bool isExcluded(char c) {
  auto code = static_cast<unsigned char>(c);
  // Code 0 is let through because it terminates the text of literals and lists.
  return (code >= 1 && code <= 7) || code == 11 || code == 12 || code == 14 || code == 15 ||
         (code >= 17 && code <= 31);
}

}  // namespace

PatternProgram* PatternCompiler::compilePattern(const char* text, CharBuf*& programBuffer,
                                                PatternLetters letters) {
  // Cleared first, so that each early return hands out nothing.
  programBuffer = nullptr;
  programSize_ = 0;
  if (!text) {
    warning("NULL argument");
    return nullptr;
  }
  const std::size_t largest = theHeap().largestRequest();
  std::size_t textLength = std::strlen(text);
  if (textLength + 1 > largest) {
    warning(kTooBig);
    return nullptr;
  }
  CharBuf copy(static_cast<std::uint16_t>(textLength + 1));
  std::memcpy(copy.data(), text, textLength + 1);
  std::uint16_t length = translateEscapes(copy, true);
  // The empty pattern ends here, without a message from this function.
  if (length == 0) return nullptr;
  // Done after the escapes are translated and before parsing, so that range ends are compared and
  // expanded in upper case.
  if (letters == PatternLetters::kUpperCased) upperCaseLetters(copy.data(), length);
  // A NUL from an escape would end the pattern early and leave a program
  // that matches more than was asked for; code 0 enters only as a terminator.
  if (std::memchr(copy.data(), 0, length)) return nullptr;

  int flags = 0;
  parse_ = copy.data();
  nextGroup_ = 1;
  // Pointing emit_ at the sentinel is what makes sizing() true and turns every emit into counting.
  emit_ = &sizingSentinel_;
  programSize_ = 1;  // RX_MAGIC
  if (!parseAlternation(false, flags)) return nullptr;
  // The header shares the block with the nodes, so the limit applies to their sum.
  if (sizeof(PatternProgram) + programSize_ > largest) {
    warning(kTooBig);
    return nullptr;
  }

  auto* buffer = new CharBuf(static_cast<std::uint16_t>(sizeof(PatternProgram) + programSize_));
  // Value-initialised, so hints that deriveHints leaves alone stay zero or null.
  auto* program = new (buffer->data()) PatternProgram{};
  parse_ = copy.data();
  nextGroup_ = 1;
  emit_ = program->nodes();
  *emit_++ = RX_MAGIC;
  // Syntax faults were reported and ended the compilation in the sizing run. What can still fail
  // here is an excluded character, which emitByte refuses without a message.
  if (!parseAlternation(false, flags)) {
    delete buffer;
    return nullptr;
  }
  deriveHints(*program, flags);
  programBuffer = buffer;
  return program;
}

// Fills in the hints of a pattern with one top-level branch. With several, no single beginning or
// literal holds for every match.
void PatternCompiler::deriveHints(PatternProgram& program, int flags) const {
  const std::uint8_t* first = onlyBranch(program);
  if (!first) return;  // more than one top-level branch
  if (first[0] == RX_LITERAL) {
    program.firstChar = nodeText(first)[0];
  } else if (first[0] == RX_LINE_START) {
    program.anchored = 1;
  }
  if (!(flags & PF_LEADING_REPEAT)) return;

  // Only the literals on the branch's own chain are passed by every match.
  const std::uint8_t* best = nullptr;
  std::size_t bestLength = 0;
  for (const std::uint8_t* node = first; node; node = zt::nextNode(node)) {
    if (node[0] != RX_LITERAL) continue;
    std::size_t length = std::strlen(nodeText(node));
    // On equal lengths the later literal wins: x*ab.cd gives "cd". The x is not considered, since
    // it is the operand of the repeat node and not on the chain.
    if (length >= bestLength) {
      best = node;
      bestLength = length;
    }
  }
  if (best) {
    // Points into the program's own nodes, so it is valid only as long as their buffer.
    program.requiredLiteral = nodeText(best);
    program.requiredLength = static_cast<std::uint16_t>(bestLength);
  }
}

// Parses branches up to the end of the text or the closing parenthesis and joins them. The result
// is non-empty only if every branch is, and has a leading repeat if any branch has one.
PatternCompiler::Node PatternCompiler::parseAlternation(bool inGroup, int& flags) {
  flags = PF_NON_EMPTY;
  Node first = nullptr;
  int group = 0;
  if (inGroup) {
    if (nextGroup_ > kMaxGroup) {
      warning("too many ()");
      return nullptr;
    }
    group = nextGroup_++;
    first = emitNode(static_cast<std::uint8_t>(RX_GROUP_OPEN + group));
  }

  for (;;) {
    int branchFlags = 0;
    Node branch = parseBranch(branchFlags);
    if (!branch) return nullptr;
    if (first) {
      // Appends to the end of the chain, so the branches' RX_ALTERNATIVE nodes follow one another
      // in pattern order.
      linkTail(first, branch);
    } else {
      first = branch;
    }
    if (!(branchFlags & PF_NON_EMPTY)) flags &= ~PF_NON_EMPTY;
    flags |= branchFlags & PF_LEADING_REPEAT;
    if (*parse_ != '|') break;
    ++parse_;
  }

  Node closing = emitNode(static_cast<std::uint8_t>(inGroup ? RX_GROUP_CLOSE + group : RX_END));
  linkTail(first, closing);
  // Each branch's last node leads to the closing node too.
  for (Node node = first; node; node = nextNode(node)) linkOperandTail(node, closing);

  if (inGroup) {
    if (*parse_ != ')') {
      warning("unmatched ()");
      return nullptr;
    }
    ++parse_;
  } else if (*parse_ != 0) {
    warning(*parse_ == ')' ? "unmatched ()" : "junk on end");
    return nullptr;
  }
  return first;
}

// Chains the pieces behind an RX_ALTERNATIVE node, whose operand is simply what follows its
// header. One non-empty piece makes the branch non-empty, but only the first piece can give it a
// leading repeat.
PatternCompiler::Node PatternCompiler::parseBranch(int& flags) {
  flags = 0;
  Node result = emitNode(RX_ALTERNATIVE);
  Node previous = nullptr;
  while (*parse_ != 0 && *parse_ != '|' && *parse_ != ')') {
    int pieceFlags = 0;
    Node piece = parsePiece(pieceFlags);
    if (!piece) return nullptr;
    flags |= pieceFlags & PF_NON_EMPTY;
    if (previous) {
      linkTail(previous, piece);
    } else {
      flags |= pieceFlags & PF_LEADING_REPEAT;
    }
    previous = piece;
  }
  // An alternative needs an operand, so an empty branch, as in (a|), gets a node that matches
  // nothing.
  if (!previous) emitNode(RX_EMPTY);
  return result;
}

// Parses an atom and its optional repetition. The atom is already written when the operator is
// seen, so * and ? move it up to put a node before it. That is possible because parseBranch links
// the previous piece only after this returns, so no earlier link points at the moved bytes.
PatternCompiler::Node PatternCompiler::parsePiece(int& flags) {
  int atomFlags = 0;
  Node atom = parseAtom(atomFlags);
  if (!atom) return nullptr;
  char op = *parse_;
  if (!isRepeat(op)) {
    flags = atomFlags;
    return atom;
  }
  // Repeating an operand that matches no text would loop without advancing. A ? tries it once at
  // most, so (a*)? is accepted.
  if (!(atomFlags & PF_NON_EMPTY) && op != '?') {
    warning("*+ operand could be empty");
    return nullptr;
  }
  flags = op == '+' ? PF_NON_EMPTY : PF_LEADING_REPEAT;
  bool single = (atomFlags & PF_SINGLE) != 0;

  Node result = atom;
  if (op == '*' && single) {
    result = insertNode(RX_ZERO_OR_MORE, atom);
  } else if (op == '*') {
    // A choice between the operand followed by a jump back to the choice,
    // and the empty string.
    Node choice = insertNode(RX_ALTERNATIVE, atom);
    // The order matters: once RX_LOOP_BACK is the last node of the operand's chain, the next call
    // sets its link. In (ab)*c the choice is at 4 and the jump at 22, so it stores 18.
    linkOperandTail(choice, emitNode(RX_LOOP_BACK));
    linkOperandTail(choice, choice);
    linkTail(choice, emitNode(RX_ALTERNATIVE));
    linkTail(choice, emitNode(RX_EMPTY));
    result = choice;
  } else if (op == '+' && single) {
    result = insertNode(RX_ONE_OR_MORE, atom);
  } else if (op == '+') {
    // The operand, then a choice between jumping back to it and going on.
    Node choice = emitNode(RX_ALTERNATIVE);
    linkTail(atom, choice);
    linkTail(emitNode(RX_LOOP_BACK), atom);
    linkTail(choice, emitNode(RX_ALTERNATIVE));
    // The atom's chain now runs through the choice and the second alternative, so this links that
    // alternative to the way out. For (a)+ it is 4, 7, 15, 18, 24, 27.
    linkTail(atom, emitNode(RX_EMPTY));
  } else {
    Node choice = insertNode(RX_ALTERNATIVE, atom);
    linkTail(choice, emitNode(RX_ALTERNATIVE));
    Node empty = emitNode(RX_EMPTY);
    linkTail(choice, empty);
    // The operand joins the same empty node as the other path, so both go on from there.
    linkOperandTail(choice, empty);
    result = choice;
  }

  ++parse_;
  if (isRepeat(*parse_)) {
    warning("nested *?+");
    return nullptr;
  }
  return result;
}

PatternCompiler::Node PatternCompiler::parseAtom(int& flags) {
  flags = 0;
  switch (*parse_) {
    case 0:
    case '|':
    case ')':
      warning("internal urp");
      return nullptr;
    case '^':
      ++parse_;
      return emitNode(RX_LINE_START);
    case '$':
      ++parse_;
      return emitNode(RX_LINE_END);
    case '.':
      ++parse_;
      flags = PF_NON_EMPTY | PF_SINGLE;
      return emitNode(RX_ANY);
    case '[': {
      ++parse_;
      Node list = parseList();
      if (list) flags = PF_NON_EMPTY | PF_SINGLE;
      return list;
    }
    case '(': {
      ++parse_;
      int groupFlags = 0;
      Node group = parseAlternation(true, groupFlags);
      // PF_SINGLE is dropped even for (a), because a group also has its opening and closing nodes
      // and cannot be an inline operand.
      if (group) flags = groupFlags & (PF_NON_EMPTY | PF_LEADING_REPEAT);
      return group;
    }
    case '*':
    case '+':
    case '?':
      warning("?+* follows nothing");
      return nullptr;
    case '\\': {
      ++parse_;
      if (*parse_ == 0) {
        warning("trailing \\");
        return nullptr;
      }
      Node node = emitNode(RX_LITERAL);
      // The escaped character becomes a literal of its own, so a repetition after it applies to it
      // alone.
      if (!emitByte(*parse_++) || !emitByte(0)) return nullptr;
      flags = PF_NON_EMPTY | PF_SINGLE;
      return node;
    }
    default:
      return parseLiteralRun(flags);
  }
}

// After the [: an optional ^, then members up to the closing ].
PatternCompiler::Node PatternCompiler::parseList() {
  Node node;
  if (*parse_ == '^') {
    ++parse_;
    node = emitNode(RX_NOT_IN_SET);
  } else {
    node = emitNode(RX_IN_SET);
  }
  // In first place ] and - are plain members. This also ensures that a - met in the loop has a
  // member before it.
  if ((*parse_ == ']' || *parse_ == '-') && !emitByte(*parse_++)) return nullptr;
  while (*parse_ != 0 && *parse_ != ']') {
    if (*parse_ != '-') {
      if (!emitByte(*parse_++)) return nullptr;
      continue;
    }
    ++parse_;
    if (*parse_ == ']' || *parse_ == 0) {
      if (!emitByte('-')) return nullptr;
      continue;
    }
    // The low end is already a member.
    unsigned low = static_cast<unsigned char>(parse_[-2]);
    unsigned high = static_cast<unsigned char>(*parse_);
    if (low > high) {
      warning("invalid [] range");
      return nullptr;
    }
    // The counter is wider than a byte, so a range ending at 255 terminates.
    for (unsigned code = low + 1; code <= high; ++code) {
      if (!emitByte(static_cast<char>(code))) return nullptr;
    }
    ++parse_;
  }
  if (!emitByte(0)) return nullptr;
  if (*parse_ != ']') {
    warning("unmatched []");
    return nullptr;
  }
  ++parse_;
  return node;
}

PatternCompiler::Node PatternCompiler::parseLiteralRun(int& flags) {
  std::size_t run = std::strcspn(parse_, kMetaCharacters);
  // The repetition that follows applies to the last character alone.
  if (run > 1 && isRepeat(parse_[run])) --run;
  if (run == 0) {
    warning("internal disaster");
    return nullptr;
  }
  Node node = emitNode(RX_LITERAL);
  for (std::size_t i = 0; i < run; ++i) {
    if (!emitByte(parse_[i])) return nullptr;
  }
  if (!emitByte(0)) return nullptr;
  parse_ += run;
  flags = PF_NON_EMPTY | (run == 1 ? PF_SINGLE : 0);
  return node;
}

// A zero distance marks the end of a chain until linkTail fills it in. When sizing, the sentinel's
// address serves as a non-null result, so that success and failure still differ.
PatternCompiler::Node PatternCompiler::emitNode(std::uint8_t op) {
  if (sizing()) {
    programSize_ += kNodeHeader;
    return &sizingSentinel_;
  }
  Node node = emit_;
  node[0] = op;
  node[1] = 0;
  node[2] = 0;
  emit_ += kNodeHeader;
  return node;
}

bool PatternCompiler::emitByte(char c) {
  if (sizing()) {
    ++programSize_;
    return true;
  }
  // Checked only when writing, so an excluded character shows up in the second run.
  if (isExcluded(c)) return false;
  *emit_++ = static_cast<std::uint8_t>(c);
  return true;
}

PatternCompiler::Node PatternCompiler::insertNode(std::uint8_t op, Node at) {
  if (sizing()) {
    programSize_ += kNodeHeader;
    return &sizingSentinel_;
  }
  // Links are relative and the bytes move as one, so those within them stay right. Callers find
  // the old node kNodeHeader bytes further on.
  std::memmove(at + kNodeHeader, at, static_cast<std::size_t>(emit_ - at));
  at[0] = op;
  at[1] = 0;
  at[2] = 0;
  emit_ += kNodeHeader;
  return at;
}

PatternCompiler::Node PatternCompiler::nextNode(Node node) const {
  // The sentinel is a single byte with no link to follow.
  if (sizing()) return nullptr;
  return const_cast<Node>(zt::nextNode(node));
}

// Links the last node of the chain starting at `node`, not `node` itself, to `target`. The
// distance is unsigned, high byte first, and counts backwards for RX_LOOP_BACK.
void PatternCompiler::linkTail(Node node, const std::uint8_t* target) {
  if (sizing()) return;
  Node last = node;
  for (Node next = nextNode(last); next; next = nextNode(last)) last = next;
  auto distance =
      static_cast<std::uint16_t>(last[0] == RX_LOOP_BACK ? last - target : target - last);
  last[1] = static_cast<std::uint8_t>(distance >> 8);
  last[2] = static_cast<std::uint8_t>(distance & 0xFF);
}

void PatternCompiler::linkOperandTail(Node node, const std::uint8_t* target) {
  // Only an RX_ALTERNATIVE has a chain of its own starting right after its header.
  if (sizing() || !node || node[0] != RX_ALTERNATIVE) return;
  linkTail(node + kNodeHeader, target);
}

}  // namespace zt
