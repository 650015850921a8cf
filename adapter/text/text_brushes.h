// The text build's brushes: one for each of the 16 text colours, made once
// and never freed, so that CreateSolidBrush and DeleteObject have nothing
// to allocate and a brush handle is a whole pointer like any other.
#pragma once

#include "adapter/windows_interface.h"
#include "support/text_colours.h"

namespace zt {

// The brush of colour number `colour` (0-15).
HBRUSH BrushOfColour(int colour);
// The colour number of a brush; -1 for a handle that is none of them.
int ColourOfBrush(HBRUSH brush);

}  // namespace zt
