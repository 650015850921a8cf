// Which files the frame opens at start-up: the names of the command line,
// or with none the files of the last run, kept in the environment file
// with the directory the program was left in ("DEFAULT_PATH").  The first
// name that opens becomes a view; every later one is only listed in the
// "&Window" menu, to be opened when chosen.
#pragma once

#include "support/keyed/keyed_strings.h"
#include "support/string_collection.h"

namespace zt {

inline constexpr char kEnvironmentFileName[] = "ztenv.dat";
inline constexpr char kDefaultPathKey[] = "DEFAULT_PATH";

class FrameWindow;

// `list` holds `count` - 1 names from index 1.  Each name that cannot be
// read (missing, unreadable, a directory, a device) is neither viewed nor
// listed; a line "Can't open NAME: REASON." goes to `unopened` for it.  The
// name "-" is standard input (unless it is a terminal), viewed and listed
// as "(standard input)"; a FIFO is read when it is viewed.  False when
// none of them opens: the frame stays empty.
bool OpenListedFiles(FrameWindow& frame, int count, const char* const* list,
                     StringCollection& unopened);

// Reads the environment file into `environment`, enters the recorded
// directory and opens the recorded files as above.
void RestoreListedFiles(FrameWindow& frame, KeyedStrings& environment);

}  // namespace zt
