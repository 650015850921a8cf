// The native events of the text-mode window system.  `a` and `b` are the
// two arguments of SendEvent and PostEvent; "system action" marks the
// events for which SendEvent does work of its own when the procedure
// answers a nonzero status.
#pragma once

namespace zt {

enum EventCode : int {
  EV_QUIT = 0,        // system action: restore the terminal and end the program
  EV_COMMAND = 1,     // a: command id, b: 0 or a focus notification
  EV_CREATE = 2,      // sent once by CreateTextWindow
  EV_SHOW = 3,        // show the window and its shown children
  EV_HIDE = 4,        // hide the window
  EV_CLOSE = 5,       // a: 1 = close without asking (dialogs); destroys the window
  EV_ACTIVATE = 6,    // a: 1 activate, 0 deactivate
  EV_DRAW = 7,        // a: window-relative TextRect* or 0; draw the client area
  EV_PAINT = 8,       // a: TextRect* or 0; ask the owner to paint the client area
  EV_DRAW_FRAME = 9,  // a: window-relative TextRect* or 0; border, title, scroll bars
  EV_MOVE = 10,       // a: new left, b: new top
  EV_SIZE = 11,       // a: new right, b: new bottom (screen cells)
  EV_MAXIMIZE = 12,
  EV_MINIMIZE = 13,
  EV_RESTORE = 14,
  EV_HITTEST = 15,           // a: column, b: row; nonzero when the point is in the window
  EV_KEY = 16,               // a: scan code x 256 + character, b: shift flags
  EV_GRAB_KEYBOARD = 17,     // a: exclusive flag, b: window keeping the previous holder or 0
  EV_RELEASE_KEYBOARD = 18,  // a: nonzero forces
  EV_SET_CURSOR = 19,        // a: column, b: row, client-relative (screen without a window)
  EV_HIDE_CURSOR = 20,
  EV_SHOW_CURSOR = 21,      // a: nonzero for the block shape
  EV_SET_MOUSE_RANGE = 22,  // a: TextRect* in screen cells
  EV_RBUTTON = 23,          // a: column, b: row; right button is down
  EV_LBUTTON_DOWN = 24,     // a: column, b: row; press or auto-repeat
  EV_LBUTTON_DBLCLK = 25,   // a: column, b: row
  EV_MOUSE_MOVE = 26,       // a: column, b: row
  EV_LBUTTON_UP = 27,       // a: column, b: row
  EV_SET_MOUSE_POS = 28,    // a: column, b: row
  EV_SHOW_MOUSE = 29,       // the terminal draws its own pointer: no action
  EV_HIDE_MOUSE = 30,
  EV_WAIT_MOUSE_UP = 31,  // system action: wait until no button is down
  EV_GRAB_MOUSE = 32,     // as EV_GRAB_KEYBOARD
  EV_RELEASE_MOUSE = 33,  // a: nonzero forces
  EV_ADD_TEXT = 34,       // text controls: append a line (a: const char*)
  EV_CLEAR_TEXT = 35,
  EV_SET_TEXT = 36,  // a: const char*
  EV_HTHUMB_MOVED = 37,
  EV_VTHUMB_MOVED = 38,
  EV_VSCROLL_LINE = 39,       // a: 0 up, 1 down
  EV_HSCROLL_LINE = 40,       // a: 0 left, 1 right
  EV_VSCROLL_PAGE = 41,       // a: 0 up, 1 down
  EV_HSCROLL_PAGE = 42,       // a: 0 left, 1 right
  EV_GET_TEXT = 43,           // a: buffer; edit boxes copy their text out
  EV_TEXT_CHANGED = 44,       // a: control id; posted to a dialog
  EV_REPLACE_TEXT = 45,       // a: text; clear, then add
  EV_SET_MENU_BAR = 46,       // a: MenuObject*
  EV_SET_POPUP_MENU = 47,     // a: MenuObject*
  EV_POPUP_CLOSED = 48,       // a pull-down menu tells its parent it has closed
  EV_SELECT_ITEM = 49,        // a: index, b: flag; select and notify the parent
  EV_ITEM_CHOSEN = 50,        // a: index
  EV_GET_SELECTION = 51,      // answers the selected index
  EV_GET_ITEM_TEXT = 52,      // a: buffer, b: index
  EV_SET_SELECTION = 53,      // a: index; select without notifying
  EV_SELECTION_CHANGED = 54,  // a: index
  EV_DIALOG_SHOWN = 55,       // sent once after a dialog is shown
  EV_END_MODAL = 58,          // posted; ends the innermost dispatch loop
  EV_DRAW_ITEM = 62,          // a: control window, b: control id; nonzero: colours are set
  // Posted for the wake requests of wake_requests.h.
  EV_TIMER = 63,             // a: the timer's id
  EV_DESCRIPTOR_READY = 64,  // a: the descriptor, b: the value its watch was given
};

// The system-menu commands every window understands (EV_COMMAND a).
inline constexpr int kCommandRestore = 0;
inline constexpr int kCommandMove = 1;
inline constexpr int kCommandSize = 2;
inline constexpr int kCommandMinimize = 3;
inline constexpr int kCommandMaximize = 4;
inline constexpr int kCommandClose = 5;
inline constexpr int kCommandControlPanel = 6;

// Notifications carried in b of EV_COMMAND from dialog controls.
inline constexpr int NOTIFY_FOCUS_GAINED = 56;
inline constexpr int NOTIFY_FOCUS_LOST = 57;

}  // namespace zt
