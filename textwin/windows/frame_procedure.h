// The procedures of the frame window (CLASS_FRAME: the desktop that fills
// the screen, its keys Alt+F4 and Alt+F6) and of the document windows
// inside it (CLASS_DOCUMENT).
#pragma once

#include "textwin/windows/text_window.h"

namespace zt {

// A frame is never made narrower than this.
inline constexpr int kFrameMinimumWidth = 31;

EventResult FrameProcedure(TextWindow* window, int event, EventArg a, EventArg b);
EventResult DocumentProcedure(TextWindow* window, int event, EventArg a, EventArg b);

}  // namespace zt
