// SIGHUP and SIGTERM on the desktop: the program ends as the frame's close
// ends it, but at once, wherever its loops stand.  The signal only wakes
// Qt's loop; the saving happens there, in the main flow.
#pragma once

namespace zt {

class ProgramSession;

// From now on the first SIGHUP or SIGTERM has `session` (null: none) save
// what Exit saves, the views' places, the directory and the settings, and
// then ends the program by that signal (status 129 or 143).  Null, once
// the loop has ended, gives the signals back their usual end.
void EndSessionOnSignal(ProgramSession* session);

}  // namespace zt
