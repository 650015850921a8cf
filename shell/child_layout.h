// The two layout rules for the view windows inside the frame: fitting them
// back into the client area after the frame changed size, and stacking
// them one above the other on request.  Only windows of the program's own
// class that are not minimised take part.
#pragma once

#include "adapter/windows_interface.h"

namespace zt {

// A maximised child follows the client area; any other is moved back
// inside when its corner lies outside and cut at the right and bottom
// edges.  Windows that already fit are left alone.
void FitChildren(HWND frame);

// The children share the client height equally, in child order, the full
// width each; nothing moves when the share falls below the system's
// minimum window height.  The focus stays where it was.
void LayerWindows(HWND frame);

}  // namespace zt
