#include "support/keyed/keyed_strings.h"

#include <cstring>

#include "engine/stream/file_stream.h"
#include "memory/heap/segment_heap.h"
#include "support/string_utils.h"
#include "system/atomic_write.h"
#include "system/data_file.h"
#include "system/path_name.h"

namespace zt {
namespace {

constexpr char kSignature[] = "VERIRU";
constexpr std::size_t kSignatureLength = 6;

// Letters a to z fold to A to Z; other bytes compare by their codes.
int compareAnyCase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    unsigned char x = static_cast<unsigned char>(upperCaseLetter(*a));
    unsigned char y = static_cast<unsigned char>(upperCaseLetter(*b));
    if (x != y) return x < y ? -1 : 1;
    if (!x) return 0;
  }
}

void putWord(sys::AtomicWrite& out, std::size_t value) {
  unsigned char bytes[2] = {static_cast<unsigned char>(value & 0xFF),
                            static_cast<unsigned char>(value >> 8 & 0xFF)};
  out.write(bytes, 2);
}

void putText(sys::AtomicWrite& out, const char* text) {
  std::size_t length = std::strlen(text) + 1;
  putWord(out, length);
  out.write(text, length);
}

// The signature, the count and the pairs of `pairs`, a collection of
// KeyedPair pointers in key order.
void writePairs(sys::AtomicWrite& out, const Collection& pairs) {
  out.write(kSignature, kSignatureLength);
  putWord(out, pairs.count());
  for (std::uint16_t i = 0; i < pairs.count(); ++i) {
    auto* pair = static_cast<const KeyedPair*>(pairs.at(i));
    putText(out, pair->key());
    putText(out, pair->value());
  }
}

// One length-prefixed text, zero-terminated whatever its bytes hold.  Null
// when the record is not whole: a zero length, one larger than a heap
// block, or fewer bytes left than it announces.  A length cut short by the
// end of the file leaves no bytes after it, so it fails the last check.
CharBuf* readText(FileStream& in) {
  std::size_t length = in.readWord();
  if (length == 0 || length + 1 > theHeap().largestRequest()) return nullptr;
  auto* text = new CharBuf(static_cast<std::uint16_t>(length + 1));
  std::memset(text->data(), 0, length + 1);
  if (in.read(text->data(), length) != length) {
    delete text;
    return nullptr;
  }
  return text;
}

}  // namespace

KeyedPair::KeyedPair(const char* key, const char* value, bool set)
    : key_(sys::newTextCopy(key)), value_(sys::newTextCopy(value)), set_(set) {}

KeyedPair::~KeyedPair() {
  delete key_;
  delete value_;
}

void KeyedPair::setValue(const char* value) {
  std::size_t length = std::strlen(value);
  if (length + 1 <= theHeap().largestRequest())
    value_->resize(static_cast<std::uint16_t>(length + 1));
  sys::copyText(*value_, value, length);
}

KeyedStrings::~KeyedStrings() {
  for (std::uint16_t i = 0; i < count(); ++i) delete pairAt(i);
}

int KeyedStrings::compare(const void* a, const void* b) const {
  const char* x = static_cast<const KeyedPair*>(a)->key();
  const char* y = static_cast<const KeyedPair*>(b)->key();
  int order = compareAnyCase(x, y);
  return order != 0 ? order : std::strcmp(x, y);
}

int KeyedStrings::onDuplicate(std::uint16_t index, void* item) {
  auto* pair = static_cast<KeyedPair*>(item);
  pairAt(index)->setValue(pair->value());
  if (pair->set()) pairAt(index)->markSet();
  delete pair;
  return 0;
}

void KeyedStrings::put(const char* key, const char* value) {
  if (count() < maxCount()) {
    insertSorted(new KeyedPair(key, value, true));
  } else if (KeyedPair* pair = pairFor(key)) {
    pair->setValue(value);
    pair->markSet();
  }
}

void KeyedStrings::putIfAbsent(const char* key, const char* value) {
  if (count() < maxCount() && !lookup(key)) insertSorted(new KeyedPair(key, value));
}

KeyedPair* KeyedStrings::pairFor(const char* key) {
  KeyedPair probe(key, "");
  return static_cast<KeyedPair*>(find(&probe));
}

CharBuf* KeyedStrings::lookup(const char* key) {
  KeyedPair* pair = pairFor(key);
  return pair ? &pair->valueBuffer() : nullptr;
}

bool KeyedStrings::save(const char* name) const {
  CharBuf target(1);
  sys::dataFileTarget(name, target);
  sys::AtomicWrite out(target.data());
  if (!out.begin()) return false;
  writePairs(out, *this);
  return out.commit();
}

void KeyedStrings::noteFile(const char* name) {
  CharBuf target(1);
  sys::dataFileTarget(name, target);
  notedFile_ = sys::versionOf(target.data(), noted_);
}

bool KeyedStrings::saveMerged(const char* name) const {
  CharBuf target(1);
  sys::dataFileTarget(name, target);
  sys::AtomicWrite out(target.data());
  if (!out.begin()) return false;
  // Read under the directory's lock, which begin holds: no other run
  // replaces the file between this reading and the rename.
  sys::FileVersion now;
  bool present = sys::versionOf(out.path(), now);
  if (present && !(notedFile_ && now == noted_)) {
    KeyedStrings file;
    file.load(out.path());
    Collection merged;
    mergeWith(file, merged);
    writePairs(out, merged);
  } else {
    writePairs(out, *this);
  }
  return out.commit();
}

void KeyedStrings::mergeWith(const KeyedStrings& file, Collection& merged) const {
  std::uint16_t mine = 0;
  std::uint16_t theirs = 0;
  while (mine < count() || theirs < file.count()) {
    KeyedPair* own = pairAt(mine);
    KeyedPair* other = file.pairAt(theirs);
    int order = !own ? 1 : !other ? -1 : compare(own, other);
    if (order < 0) {
      merged.add(own);
      ++mine;
    } else if (order > 0) {
      // This list's own pairs always find room; the file's take what is left.
      if (merged.count() + (count() - mine) < merged.maxCount()) merged.add(other);
      ++theirs;
    } else {
      merged.add(own->set() ? own : other);
      ++mine;
      ++theirs;
    }
  }
}

void KeyedStrings::load(const char* name) {
  CharBuf located(1);
  if (!sys::locateDataFile(name, located) || !FileStream::exists(located.data())) return;
  FileStream in(located.data());
  if (!in.open(FileStream::kRead, false)) return;
  char signature[kSignatureLength + 1] = {};
  if (in.read(signature, kSignatureLength) != kSignatureLength ||
      std::memcmp(signature, kSignature, kSignatureLength) != 0)
    return;
  unsigned pairs = in.readWord();
  // A list holds at most maxCount pairs; a file claiming more is cut there.
  for (unsigned i = 0; i < pairs && count() < maxCount(); ++i) {
    CharBuf* key = readText(in);
    CharBuf* value = key ? readText(in) : nullptr;
    if (value) insertSorted(new KeyedPair(key->data(), value->data()));
    delete key;
    delete value;
    if (!value) break;
  }
}

}  // namespace zt
