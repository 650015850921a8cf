/*
 * Keeps items packed in one block and moves them with memmove when the order changes. Additions
 * pass through add, which enforces the size limit, and removals through removeCurrent, which also
 * puts the cursor back in range. Both resize the block through setStorage, so an address inside it
 * may become stale with any insertion or removal.
 */
#include "support/collection.h"

#include <cstring>

#include "memory/heap/segment_heap.h"
#include "support/char_buf.h"
#include "support/error_report.h"

namespace zt {

Collection::Collection() : Collection(true, sizeof(void*)) {}

Collection::Collection(bool pointerMode, std::uint16_t itemSize)
    : pointerMode_(pointerMode ? 1 : 0),
      itemSize_(pointerMode ? static_cast<std::uint16_t>(sizeof(void*)) : itemSize) {}

// Does not call freeItem, so owned items must be freed before this point.
Collection::~Collection() { delete storage_; }

std::uint16_t Collection::maxCount() const {
  // Avoids dividing by zero; items without bytes are limited only by the 16-bit count.
  if (itemSize_ == 0) return 0xFFFF;
  return static_cast<std::uint16_t>(theHeap().largestRequest() / itemSize_);
}

void Collection::setCursor(std::uint16_t index) {
  cursor_ = index < count_ ? index : (count_ ? static_cast<std::uint16_t>(count_ - 1) : 0);
}

// Needs existing storage and does not check the index; callers compare it with count_ first.
char* Collection::slot(std::uint16_t index) const {
  return storage_->data() + std::size_t{index} * itemSize_;
}

void Collection::store(std::uint16_t index, void* item) {
  if (pointerMode_) {
    // Copies the pointer's own bytes, whereas the other branch copies what it points to.
    std::memcpy(slot(index), &item, sizeof item);
  } else {
    std::memcpy(slot(index), item, itemSize_);
  }
}

void Collection::setStorage(std::uint16_t items) {
  if (items == 0) {
    delete storage_;
    storage_ = nullptr;
    return;
  }
  // The product must fit 16 bits, which the check in add ensures before the storage grows.
  auto bytes = static_cast<std::uint16_t>(items * itemSize_);
  if (storage_) {
    storage_->resize(bytes);
  } else {
    storage_ = new CharBuf(bytes);
  }
}

void Collection::add(void* item) {
  // The count and the storage size are 16-bit: past one block's worth of
  // items they would wrap, so this is where memory runs out.
  if (count_ >= maxCount()) fatalError("Out of memory.");
  // The storage grows before the item is copied in. In value mode `item` must therefore lie
  // outside this storage, which may move.
  setStorage(static_cast<std::uint16_t>(count_ + 1));
  ++count_;
  store(static_cast<std::uint16_t>(count_ - 1), item);
}

void Collection::insertItem(std::uint16_t index, void* item) {
  // Appending first gets the limit check and the room. Inserting 1 at index 1 of [0, 2] gives [0,
  // 2, 1], the move makes it [0, 2, 2], and the store [0, 1, 2]. The cursor keeps its index.
  add(item);
  if (index >= count_ - 1) return;
  std::memmove(slot(static_cast<std::uint16_t>(index + 1)), slot(index),
               std::size_t{static_cast<std::uint16_t>(count_ - 1 - index)} * itemSize_);
  store(index, item);
}

void Collection::setAt(std::uint16_t index, void* item) {
  if (index < count_) store(index, item);
}

void* Collection::at(std::uint16_t index) const {
  if (index >= count_) return nullptr;
  if (!pointerMode_) return slot(index);
  void* item;
  std::memcpy(&item, slot(index), sizeof item);
  return item;
}

void Collection::next() {
  // The sum is computed as int, so it cannot wrap, and on an empty list 1 < 0 fails.
  if (cursor_ + 1 < count_) ++cursor_;
}

void Collection::prev() {
  if (cursor_ > 0) --cursor_;
}

void Collection::nextWrap() {
  if (count_ == 0) return;
  cursor_ = cursor_ + 1 < count_ ? static_cast<std::uint16_t>(cursor_ + 1) : 0;
}

void Collection::prevWrap() {
  if (count_ == 0) return;
  cursor_ = cursor_ > 0 ? static_cast<std::uint16_t>(cursor_ - 1)
                        : static_cast<std::uint16_t>(count_ - 1);
}

void Collection::removeCurrent() {
  if (count_ == 0) return;
  std::uint16_t later = static_cast<std::uint16_t>(count_ - 1 - cursor_);
  if (later > 0) {
    // The later items move down before the storage shrinks, since shrinking drops the tail.
    std::memmove(slot(cursor_), slot(static_cast<std::uint16_t>(cursor_ + 1)),
                 std::size_t{later} * itemSize_);
  }
  --count_;
  setStorage(count_);
  // The cursor keeps its index and so lands on the following item, or on the new last one if the
  // tail was removed.
  setCursor(cursor_);
}

void Collection::deleteCurrent() {
  if (count_ == 0) return;
  // The item is still in place here, so an override can read it with at(index).
  freeItem(cursor_);
  removeCurrent();
}

void Collection::freeItem(std::uint16_t) {}

}  // namespace zt
