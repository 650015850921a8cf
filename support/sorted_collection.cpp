/*
 * Finds and places items by binary search over the order that the derived class's compare defines.
 * Both searches rely on the items already being in that order, so items must enter through
 * insertSorted.
 */
#include "support/sorted_collection.h"

namespace zt {

int SortedCollection::findIndex(const void* key) {
  int lo = 0;
  int hi = count() - 1;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    // Set before comparing, so a miss leaves the cursor at the last index tried. An empty
    // collection leaves it untouched.
    setCursor(static_cast<std::uint16_t>(mid));
    int r = compare(at(static_cast<std::uint16_t>(mid)), key);
    if (r < 0) {
      lo = mid + 1;
    } else if (r > 0) {
      hi = mid - 1;
    } else {
      return mid;
    }
  }
  return -1;
}

void* SortedCollection::find(const void* key) {
  int index = findIndex(key);
  return index < 0 ? nullptr : at(static_cast<std::uint16_t>(index));
}

bool SortedCollection::insertSorted(void* item) {
  int lo = 0;
  int hi = count() - 1;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    int r = compare(at(static_cast<std::uint16_t>(mid)), item);
    if (r < 0) {
      // Placing 3 into 1, 5 moves lo to 1 here, then 5 lowers hi to 0 and the search ends with lo
      // at 1.
      lo = mid + 1;
    } else if (r > 0) {
      hi = mid - 1;
    } else {
      if (onDuplicate(static_cast<std::uint16_t>(mid), item) == 0) return false;
      lo = mid;
      break;
    }
  }
  // At `lo`: after what orders before the item, before the rest (and before
  // the equal one found).
  insertItem(static_cast<std::uint16_t>(lo), item);
  return true;
}

int SortedCollection::onDuplicate(std::uint16_t, void*) { return 1; }

}  // namespace zt
