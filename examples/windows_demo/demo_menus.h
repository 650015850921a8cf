// The demo's menu bar: File (the dialog, exit), Window (the next window
// and the system-menu commands for the active document) and Options (a
// checkable item, a disabled one and a nested menu).
#pragma once

#include "textwin/windows/text_window.h"

namespace zt {

// Installs the control and menu classes and gives `frame`, which has
// TS_MENU_BAR, its bar.
void AddDemoMenus(TextWindow* frame);

// A command of the bar reached the frame: true when it was one of them.
bool DemoMenuCommand(TextWindow* frame, EventArg command);

}  // namespace zt
