// Compiles the text of a search pattern into a PatternProgram: a
// recursive-descent parse run twice over the same text, first only counting
// the program's bytes, then writing them into a block of exactly that size.
//
// Pattern language: branches separated by |; pieces are atoms optionally
// followed by *, + or ?; atoms are ^ $ . [list] [^list] (group) \c and
// runs of ordinary characters.  At most 9 groups.
#pragma once

#include <cstdint>

#include "memory/heap/heap_object.h"
#include "regex/pattern_program.h"
#include "support/char_buf.h"

namespace zt {

// The letters of a pattern for lines whose letters a-z were upper-cased.
// The search upper-cases the pattern text before the escapes are
// translated; kUpperCased upper-cases the translated text as well, so that
// a small letter an escape makes matches as the typed letter does.
enum class PatternLetters : std::uint8_t { kAsWritten, kUpperCased };

class PatternCompiler : public HeapObject {
 public:
  // The compiled program, placed at the start of a new buffer handed out in
  // `programBuffer`; null after a reported fault (nothing is handed out).
  PatternProgram* compilePattern(const char* text, CharBuf*& programBuffer,
                                 PatternLetters letters = PatternLetters::kAsWritten);

  // Bytes of the node program, RX_MAGIC included, of the last compilation.
  std::uint32_t programSize() const { return programSize_; }

 private:
  using Node = std::uint8_t*;

  Node parseAlternation(bool inGroup, int& flags);
  Node parseBranch(int& flags);
  Node parsePiece(int& flags);
  Node parseAtom(int& flags);
  Node parseList();
  Node parseLiteralRun(int& flags);

  bool sizing() const { return emit_ == &sizingSentinel_; }
  Node emitNode(std::uint8_t op);
  bool emitByte(char c);
  Node insertNode(std::uint8_t op, Node at);
  void linkTail(Node node, const std::uint8_t* target);
  void linkOperandTail(Node node, const std::uint8_t* target);
  Node nextNode(Node node) const;

  void deriveHints(PatternProgram& program, int flags) const;

  const char* parse_ = nullptr;
  std::int16_t nextGroup_ = 1;
  std::uint8_t sizingSentinel_ = 0;
  std::uint8_t* emit_ = nullptr;
  std::uint32_t programSize_ = 0;
};

}  // namespace zt
