// Loads arbitrary bytes as a keyed-string file; every pair that loads must
// be found again by lookup and survive a save and a second load unchanged.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "support/keyed/keyed_strings.h"

namespace {

// mkstemp writes the name it chose over the X's, so these must be writable arrays. Afterwards they
// hold the real names, which removeScratch needs.
char inputPattern[] = "/tmp/zt-keyed-fuzz-in-XXXXXX";
char outputPattern[] = "/tmp/zt-keyed-fuzz-out-XXXXXX";

void removeScratch() {
  ::unlink(inputPattern);
  ::unlink(outputPattern);
}

const char* scratchName(char* pattern) {
  int handle = ::mkstemp(pattern);
  if (handle < 0) std::abort();
  ::close(handle);
  return pattern;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Static initialisers run once in a process, so all inputs share two scratch files and the
  // clean-up is registered a single time.
  static const char* input = scratchName(inputPattern);
  static const char* output = scratchName(outputPattern);
  static const int removed = std::atexit(removeScratch);
  (void)removed;

  // Opening with "wb" empties the file first, so no bytes of a longer earlier input follow this
  // one.
  std::FILE* file = std::fopen(input, "wb");
  if (!file) std::abort();
  std::fwrite(data, 1, size, file);
  std::fclose(file);

  zt::KeyedStrings list;
  list.load(input);
  for (std::uint16_t i = 0; i < list.count(); ++i) {
    zt::KeyedPair* pair = list.pairAt(i);
    zt::CharBuf* value = list.lookup(pair->key());
    if (!value || std::strcmp(value->data(), pair->value()) != 0) std::abort();
  }
  if (!list.save(output)) std::abort();
  zt::KeyedStrings again;
  again.load(output);
  // The counts must agree before the walk below, since pairAt answers null past the end.
  if (again.count() != list.count()) std::abort();
  for (std::uint16_t i = 0; i < list.count(); ++i) {
    if (std::strcmp(again.pairAt(i)->key(), list.pairAt(i)->key()) != 0 ||
        std::strcmp(again.pairAt(i)->value(), list.pairAt(i)->value()) != 0)
      std::abort();
  }
  return 0;
}
