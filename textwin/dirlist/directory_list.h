// Filling a dialog's list box with a directory listing: the places first
// when asked for, then the entries of directory_entries.h; and showing the
// current directory in a static text of the same dialog.
#pragma once

#include <cstdint>

#include "textwin/windows/text_window.h"

namespace zt {

// Lists what `spec` names (a directory, or a pattern in one; null for the
// current directory) with the attribute word of directory_entries.h into
// the list box `listId` of `dialog`, and writes the current directory into
// the static text `staticId` (0 for none).  The listed directory becomes
// the current directory.  A device error met while listing is reported
// with CheckDriveError: "&Ok" lists again, "&Cancel" leaves only the
// places listed and answers 0.  A directory that cannot be entered
// changes nothing and answers 0.  Answers 1 otherwise.
int FillDirectoryList(TextWindow* dialog, const char* spec, std::uint16_t listId,
                      std::uint16_t staticId, unsigned attributes);

}  // namespace zt
