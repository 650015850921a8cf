// The program's growable array.  Its storage is one CharBuf holding exactly
// count x item size bytes, resized on every insertion and removal.  Items
// are either native pointers (pointer mode, the common case: lists of owned
// objects) or fixed-size values copied in.
//
// An "item" in this interface is, in pointer mode, the stored pointer
// itself; otherwise it is the address of the item's bytes (what is passed
// in is copied, what is handed out points into the storage).
#pragma once

#include <cstdint>

#include "memory/heap/heap_object.h"

namespace zt {

class CharBuf;

class Collection : public HeapObject {
 public:
  // Pointer mode with pointer-sized items.
  Collection();
  // In pointer mode the item size is always that of a pointer.
  Collection(bool pointerMode, std::uint16_t itemSize);
  // Releases the storage; the items themselves are the owner's business.
  virtual ~Collection();
  Collection(const Collection&) = delete;
  Collection& operator=(const Collection&) = delete;

  std::uint16_t count() const { return count_; }
  std::uint16_t cursor() const { return cursor_; }
  // Clamped to the last item.
  void setCursor(std::uint16_t index);
  bool isPointerMode() const { return pointerMode_ != 0; }
  std::uint16_t itemSize() const { return itemSize_; }
  // The most items one storage block can hold; adding past it is fatal
  // ("Out of memory.").
  std::uint16_t maxCount() const;

  void add(void* item);
  // At `index`, moving the later items up; an index at or past the end
  // appends.
  void insertItem(std::uint16_t index, void* item);
  // Ignored for an index past the end.
  void setAt(std::uint16_t index, void* item);
  // Null for an index past the end.
  void* at(std::uint16_t index) const;
  // The item at the cursor; null when empty.
  void* current() const { return at(cursor_); }

  // The cursor moves by one and stays within the items.
  void next();
  void prev();
  // As next and prev, wrapping around at either end.
  void nextWrap();
  void prevWrap();

  // Takes the cursor's item out without freeing it.
  void removeCurrent();
  // Frees the cursor's item (freeItem), then takes it out.
  void deleteCurrent();

 protected:
  // Frees the item at `index`; the default does nothing.
  virtual void freeItem(std::uint16_t index);

 private:
  char* slot(std::uint16_t index) const;
  void store(std::uint16_t index, void* item);
  // Resizes the storage to exactly `items` items (none: released).
  void setStorage(std::uint16_t items);

  std::uint16_t count_ = 0;
  std::uint16_t cursor_ = 0;
  std::uint16_t pointerMode_;
  std::uint16_t itemSize_;
  CharBuf* storage_ = nullptr;
};

}  // namespace zt
