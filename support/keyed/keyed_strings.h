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
#include "system/file_access.h"

namespace zt {

class KeyedPair : public HeapObject {
 public:
  KeyedPair(const char* key, const char* value, bool set = false);
  ~KeyedPair();
  KeyedPair(const KeyedPair&) = delete;
  KeyedPair& operator=(const KeyedPair&) = delete;

  const char* key() const { return key_->data(); }
  const char* value() const { return value_->data(); }
  CharBuf& valueBuffer() { return *value_; }
  // The buffer takes the new text, resized to fit.
  void setValue(const char* value);
  // The value was put by this run, not only read from a file or offered.
  bool set() const { return set_; }
  void markSet() { set_ = true; }

 private:
  CharBuf* key_;
  CharBuf* value_;
  bool set_;
};

class KeyedStrings : public SortedCollection {
 public:
  KeyedStrings() = default;
  ~KeyedStrings() override;

  // Inserts a copy of the pair in order; an existing key gets the new value.
  // The pair counts as set by this run.  A list as long as a list can be
  // (maxCount) takes no new key.
  void put(const char* key, const char* value);
  // Inserts a copy of the pair when the key is absent, as a value this run
  // has not set: a merging save keeps the file's own value for it.
  void putIfAbsent(const char* key, const char* value);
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

  // Notes which file `name` stands for now, as saveMerged compares it.
  void noteFile(const char* name);
  // Saves as save does, but when the file has been replaced since
  // noteFile (another run saved it meanwhile), the pairs read from it now
  // are kept for every key this run has not set, so that two runs on one
  // file each keep what the other wrote and, for a key both set, the last
  // to save wins.  A file unchanged since noteFile is replaced by this
  // list alone.  The reading and the writing take turns with every other
  // writer of the file's directory.
  bool saveMerged(const char* name) const;

 protected:
  int compare(const void* a, const void* b) const override;
  int onDuplicate(std::uint16_t index, void* item) override;

 private:
  KeyedPair* pairFor(const char* key);
  // This list's pairs, with the file's value where this run has not set
  // a key the file holds and the file's pairs for keys this list lacks
  // while a list can hold them, in key order into `merged`.
  void mergeWith(const KeyedStrings& file, Collection& merged) const;

  sys::FileVersion noted_;
  bool notedFile_ = false;  // the file was there when noted
};

}  // namespace zt
