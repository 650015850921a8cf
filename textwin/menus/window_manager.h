// The window manager's part of the base procedure: the system menu, the
// title-row buttons and dragging, keyboard moving and sizing, minimize,
// maximize and restore, and the keys every window shares (Alt+Space opens
// the system menu, Ctrl+F4 closes the window).  It is installed as the
// procedure of CLASS_BASE, in front of BaseProcedure, which does the rest.
#pragma once

#include "textwin/windows/text_window.h"

namespace zt {

EventResult WindowManagerProcedure(TextWindow* window, int event, EventArg a, EventArg b);

// Installs the window manager, the menu bar and the pull-down menu classes
// and builds the system menu.  The control classes (list boxes above all,
// which the pull-down derives from) must be installed as well.
void InstallMenuClasses();

}  // namespace zt
