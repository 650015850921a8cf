// The heap's own fatal path.  The heap sits below every other part of the
// program, so it cannot reach the windowing interface itself; whoever owns
// the screen installs a presenter, and until then the message goes to
// standard error.
#pragma once

namespace zt {

// Shows a fatal memory message.  `caption` is "FATAL".
using MemoryFailurePresenter = void (*)(const char* caption, const char* text);

void setMemoryFailurePresenter(MemoryFailurePresenter presenter);

// Shows `text` through the presenter and ends the program with status 1.
[[noreturn]] void fatalMemoryError(const char* text);

}  // namespace zt
