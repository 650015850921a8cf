// The layout of the view windows inside the frame: stacking them one above
// the other on request.  Only windows of the program's own class that are
// not minimised take part.  Keeping them inside the frame when it changes
// size is left to the window system of each implementation.
#pragma once

#include "adapter/windows_interface.h"

namespace zt {

// The children share the client height equally, in child order, the full
// width each; nothing moves when the share falls below the system's
// minimum window height.  The focus stays where it was.
void LayerWindows(HWND frame);

}  // namespace zt
