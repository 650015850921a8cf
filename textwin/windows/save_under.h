// The screen cells under a shown window, kept so that hiding the window
// puts them back.  One heap block per row: a window as large as a big
// terminal never needs a block beyond the heap's limit.
#pragma once

#include "memory/heap/heap_object.h"
#include "textwin/screen/screen_backend.h"
#include "textwin/windows/text_window.h"

namespace zt {

class SaveUnder : public HeapObject {
 public:
  // Copies the inclusive screen rectangle, which must not be empty.
  explicit SaveUnder(const TextRect& rect);
  ~SaveUnder();
  SaveUnder(const SaveUnder&) = delete;
  SaveUnder& operator=(const SaveUnder&) = delete;

  const TextRect& rect() const { return rect_; }
  // Writes the saved cells back where they came from.
  void restore() const;
  // Writes them displaced by (dx, dy), only where they land inside `clip`:
  // the cells of a window's client carried along when it moves.
  void restoreMoved(int dx, int dy, const TextRect& clip) const;

 private:
  TextRect rect_;
  Cell** rows_;
};

}  // namespace zt
