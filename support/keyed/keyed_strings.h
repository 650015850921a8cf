// A list of key/value texts kept in key order, and the small binary file
// that stores it.  Keys order without regard to case, ties broken by
// exact comparison, so two keys that differ only in case stay two keys.
//
// File layout (16-bit numbers little-endian):
//   "VERIRU"  count n  then n records of
//   key length + 1, the key and a NUL, value length + 1, the value and a NUL
#pragma once

#include <cstdint>

#include "memory/heap/heap_object.h"
#include "support/char_buf.h"
#include "support/sorted_collection.h"

namespace zt {

class KeyedPair : public HeapObject {
 public:
  KeyedPair(const char* key, const char* value);
  ~KeyedPair();
  KeyedPair(const KeyedPair&) = delete;
  KeyedPair& operator=(const KeyedPair&) = delete;

  const char* key() const { return key_->data(); }
  const char* value() const { return value_->data(); }
  CharBuf& valueBuffer() { return *value_; }
  // The buffer takes the new text, resized to fit.
  void setValue(const char* value);

 private:
  CharBuf* key_;
  CharBuf* value_;
};

class KeyedStrings : public SortedCollection {
 public:
  KeyedStrings() = default;
  ~KeyedStrings() override;

  // Inserts a copy of the pair in order; an existing key gets the new value.
  void put(const char* key, const char* value);
  // The value stored under exactly this key, or null.
  CharBuf* lookup(const char* key);
  // In key order; null past the end.
  KeyedPair* pairAt(std::uint16_t index) const { return static_cast<KeyedPair*>(at(index)); }

  // Both locate `name` as a data file (see system/data_file.h).  Saving
  // replaces the file only when all of it was written, else shows "Can't
  // open %s." and keeps the old one.  Loading adds the pairs of the file;
  // a missing or foreign file adds nothing and a damaged one adds the
  // pairs before the damage, all without a message.
  bool save(const char* name) const;
  void load(const char* name);

 protected:
  int compare(const void* a, const void* b) const override;
  int onDuplicate(std::uint16_t index, void* item) override;
};

}  // namespace zt
