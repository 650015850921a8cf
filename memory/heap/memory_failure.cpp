#include "memory/heap/memory_failure.h"

#include <cstdio>
#include <cstdlib>

namespace zt {
namespace {

MemoryFailurePresenter thePresenter = nullptr;

}  // namespace

void setMemoryFailurePresenter(MemoryFailurePresenter presenter) { thePresenter = presenter; }

void fatalMemoryError(const char* text) {
  if (thePresenter) {
    thePresenter("FATAL", text);
  } else {
    std::fprintf(stderr, "%s\n", text);
  }
  std::exit(1);
}

}  // namespace zt
