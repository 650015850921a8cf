// Mouse presses in menus.  A button held down comes again as
// EV_LBUTTON_DOWN every few ticks; the menus act on a press once, so that
// holding the button on a menu-bar item or a sub-menu item does not close
// and reopen its pull-down over and over.
#pragma once

namespace zt {

// Notes a press at the screen cell; false when it repeats the press
// before it, at the same cell, with no release between them.
bool IsFreshMenuPress(int column, int row);
// The next press counts as fresh: the button was released, the press is
// handed on to another menu, which must act on it, or the last pull-down
// closed, so that the release goes to a window that is no menu.
void ForgetMenuPress();

}  // namespace zt
