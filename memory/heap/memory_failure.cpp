/*
 * Reports a fatal memory error and ends the program.
 */
#include "memory/heap/memory_failure.h"

#include <cstdio>
#include <cstdlib>

namespace zt {
namespace {

MemoryFailurePresenter thePresenter = nullptr;

}  // namespace

void setMemoryFailurePresenter(MemoryFailurePresenter presenter) { thePresenter = presenter; }

void fatalMemoryError(const char* text, bool withCancel) {
  if (thePresenter) {
    thePresenter("FATAL", text, withCancel);
  } else {
    std::fprintf(stderr, "%s\n", text);
  }
  // Reached even when the presenter returns, which keeps the promise of [[noreturn]].
  std::exit(1);
}

}  // namespace zt
