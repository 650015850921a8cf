// The system menu: one menu shared by every window (Restore, Move, Size,
// Minimize, Maximize, Control Panel, Close), opened as a pull-down under
// the window's system box.  The item chosen comes back to the window as
// EV_COMMAND with the command ids of event_codes.h.
#pragma once

#include "textwin/windows/menu_object.h"
#include "textwin/windows/text_window.h"

namespace zt {

// What "Control &Panel" runs when it is chosen on the frame: the program
// that owns the colour scheme sets it; until then the item does nothing.
// A null opener clears it.
using ControlPanelOpener = void (*)();
void SetControlPanelOpener(ControlPanelOpener opener);
ControlPanelOpener CurrentControlPanelOpener();

// Builds the menu once; later calls answer the same menu.
MenuObject* SystemMenu();

// Opens the menu for `window` below its top-left corner, kept on the
// screen, with the items that apply to the window's state and style
// enabled and the others disabled.  Answers the pull-down.
TextWindow* OpenSystemMenu(TextWindow* window);

// The procedure of that pull-down: a second click on the system box does
// not choose an item, and a double click on the owner's title row goes to
// the owner (it closes a window by its system box).
EventResult SystemMenuProcedure(TextWindow* window, int event, EventArg a, EventArg b);

}  // namespace zt
