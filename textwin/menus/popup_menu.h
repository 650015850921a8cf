// The pull-down menu, procedure of CLASS_POPUP_MENU, derived from the list
// box: one line per item of a MenuObject, with a check mark in front of
// checked items, separators drawn across the frame, disabled items in the
// class's disabled colour and hot letters in its hot-letter colour.
//
// A pull-down holds the mouse and keyboard grabs while it is open.  A hot
// letter (or Alt+letter, or the item's key character) chooses its item;
// Up and Down wrap round when the whole menu fits; Enter chooses; Esc
// closes; Left and Right go to a menu-bar parent.  Choosing a disabled
// item rings the bell; a checkable item toggles its check mark; an item
// with a sub-menu opens a nested pull-down beside it; any other closes
// every pull-down up the parent chain and posts EV_COMMAND (command id,
// item index) to the first ancestor that is not a pull-down.  A click
// outside closes the pull-down and is passed on.
#pragma once

#include "textwin/windows/menu_object.h"
#include "textwin/windows/text_window.h"

namespace zt {

EventResult PopupMenuProcedure(TextWindow* window, int event, EventArg a, EventArg b);
// Makes PopupMenuProcedure the procedure of CLASS_POPUP_MENU and registers
// its line colours.
void InstallPopupMenuClass();

// A pull-down for `menu` with its top-left corner at the screen cell, as
// tall as the items and as wide as the longest one, made active.  No
// window is made for a menu without items; answers null then.
TextWindow* OpenPopupMenu(TextWindow* parent, MenuObject* menu, int left, int top);

// The menu record of a window of CLASS_POPUP_MENU (or a class derived from
// it); fatal for any other window.
PopupMenuState& PopupMenuStateOf(TextWindow* window);
const PopupMenuState& PopupMenuStateOf(const TextWindow* window);

// The menu a pull-down shows, or null.
MenuObject* PopupMenuOf(const TextWindow* window);

// The check mark: character 251, or 4 on screens of 43 rows and more.
unsigned char CheckMarkChar();

// The hot letter of a menu item's text (the character after "&", in lower
// case), or 0.
char HotLetter(const char* text);

}  // namespace zt
