// A collection kept in ascending order by `compare`, searched by binary
// search.  An item that compares equal to one already stored goes before
// it, unless `onDuplicate` drops it.
#pragma once

#include <cstdint>

#include "support/collection.h"

namespace zt {

class SortedCollection : public Collection {
 public:
  using Collection::Collection;

  // The stored item comparing equal to `key`, or null.  The cursor is left
  // at the last index compared (on a hit, the item's index).
  void* find(const void* key);
  // As find, answering the index or -1.
  int findIndex(const void* key);
  // Answers false when onDuplicate dropped the item.
  bool insertSorted(void* item);

 protected:
  // Negative, 0 or positive as `a` orders before, with or after `b`.  The
  // stored item is always `a` in searches, the key `b`.
  virtual int compare(const void* a, const void* b) const = 0;
  // Called when `item` compares equal to the item at `index`.  Answers 0
  // to drop `item` (having disposed of it), non-zero to store it anyway;
  // the default stores it.
  virtual int onDuplicate(std::uint16_t index, void* item);
};

}  // namespace zt
