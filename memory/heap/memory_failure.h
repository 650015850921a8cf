// The heap's own fatal path.  The heap sits below every other part of the
// program, so it cannot reach the windowing interface itself; whoever owns
// the screen installs a presenter, and until then the message goes to
// standard error.
#pragma once

namespace zt {

// Shows a fatal memory message.  `caption` is "FATAL"; `withCancel` asks
// for OK and Cancel buttons instead of OK alone.
using MemoryFailurePresenter = void (*)(const char* caption, const char* text, bool withCancel);

void setMemoryFailurePresenter(MemoryFailurePresenter presenter);

// Shows `text` through the presenter and ends the program with status 1,
// whichever button is chosen.  A refused heap request offers Cancel too; a
// failed system block operation offers OK alone.
[[noreturn]] void fatalMemoryError(const char* text, bool withCancel = false);

}  // namespace zt
