// The (node, text position) pairs a match has entered, one bit each: a row
// per byte offset of the node program, a column per position of the text,
// its NUL included.  The memory is a system block kept from text to text;
// it grows to the largest text seen and only the part a text needs is
// cleared.
#pragma once

#include <cstddef>
#include <cstdint>

#include "memory/heap/heap_object.h"
#include "memory/heap/mem_block.h"

namespace zt {

class VisitedSet : public HeapObject {
 public:
  VisitedSet() = default;
  ~VisitedSet();
  VisitedSet(const VisitedSet&) = delete;
  VisitedSet& operator=(const VisitedSet&) = delete;

  // Makes room for rows x columns pairs, none of them marked.
  void reset(std::size_t rows, std::size_t columns);

  bool marked(std::size_t row, std::size_t column) const {
    std::size_t bit = row * columns_ + column;
    return (words_[bit / kWordBits] >> (bit % kWordBits) & 1) != 0;
  }

  // Marks the pair; answers whether it was marked already.
  bool mark(std::size_t row, std::size_t column) {
    std::size_t bit = row * columns_ + column;
    std::uint64_t& word = words_[bit / kWordBits];
    std::uint64_t mask = std::uint64_t{1} << (bit % kWordBits);
    bool was = (word & mask) != 0;
    word |= mask;
    return was;
  }

 private:
  static constexpr std::size_t kWordBits = 64;

  MemBlock block_;
  std::uint64_t* words_ = nullptr;
  std::size_t capacity_ = 0;  // words the block holds
  std::size_t columns_ = 0;
};

}  // namespace zt
