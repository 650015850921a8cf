// A pattern compiled apart from a SearchPattern, for the matchers of the
// tests: the program and its size, freed with the object.
#pragma once

#include <cstddef>
#include <string>

#include "regex/pattern_compiler.h"
#include "support/char_buf.h"

namespace zt::testing {

class CompiledPattern {
 public:
  explicit CompiledPattern(const std::string& text)
      : program_(compiler_.compilePattern(text.c_str(), buffer_)) {}
  ~CompiledPattern() { delete buffer_; }
  CompiledPattern(const CompiledPattern&) = delete;
  CompiledPattern& operator=(const CompiledPattern&) = delete;

  PatternProgram* program() const { return program_; }
  std::size_t size() const { return compiler_.programSize(); }

 private:
  PatternCompiler compiler_;
  CharBuf* buffer_ = nullptr;
  PatternProgram* program_;
};

}  // namespace zt::testing
