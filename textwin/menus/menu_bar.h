// The menu bar, procedure of CLASS_MENU_BAR: the one-row child of a
// window with TS_MENU_BAR that shows the top-level items of a MenuObject
// side by side from column 3, each hot letter in the class's hot-letter
// colour, and opens the pull-down of an item.
//
// Alt+letter (and a plain letter while the bar has the focus) opens the
// pull-down of the item with that hot letter; F10 gives the bar the focus;
// Left and Right step through the items, wrapping round, and take an open
// pull-down along; Enter opens the highlighted item; Esc gives the focus
// back.  When a pull-down closes, the focus returns to the topmost window
// that is no frame, menu bar or pull-down.  A command chosen in a
// pull-down is posted to the bar's parent as EV_COMMAND.  There is one
// active bar at a time.
#pragma once

#include "textwin/windows/menu_object.h"
#include "textwin/windows/text_window.h"

namespace zt {

// Top-level items beyond this many are not shown.
inline constexpr int kMenuBarItems = 16;

EventResult MenuBarProcedure(TextWindow* window, int event, EventArg a, EventArg b);

// Makes the bar of `window` (which has TS_MENU_BAR) in the row above its
// client area, lays out `menu` in it and records it as the window's menu
// bar.  Answers the bar.
TextWindow* CreateMenuBar(TextWindow* window, MenuObject* menu);

// The menu the active bar shows; the system menu stands in for it while
// it is open.
MenuObject* MenuBarMenu();
void SetMenuBarMenu(MenuObject* menu);

// The window the focus goes back to when a pull-down of the bar closes:
// the topmost shown window that is neither a frame, a menu bar nor a
// pull-down, else the bar's parent.
TextWindow* MenuReturnWindow(const TextWindow* bar);

}  // namespace zt
