// Finds a run of bytes in a block, exactly or with the case of its letters
// ignored: the inner loop of the search.  Candidates come from comparing
// the run's first and last bytes against 32 positions at a time, so a block
// without the run costs a few vector compares per 32 bytes and no call per
// line.
#pragma once

#include <cstddef>

namespace zt {

class ByteFinder {
 public:
  // `run` must outlive the finder.  With `anyCase` a letter of the run
  // also accepts the same letter in the other case; other bytes match
  // only themselves.
  ByteFinder(const char* run, std::size_t length, bool anyCase);

  std::size_t length() const { return length_; }
  // The first position p in [from, end) where the whole run lies within
  // [from, end); null when there is none.
  const char* find(const char* from, const char* end) const;

 private:
  bool matchesAt(const char* p) const;
  const char* findPlain(const char* from, const char* end) const;

  const char* run_;
  std::size_t length_;
  bool anyCase_;
};

}  // namespace zt
