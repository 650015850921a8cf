// The list box, procedure of CLASS_LIST, derived from the text box: every
// text line is an item, one item is the selection and is drawn
// highlighted, and keys and mouse move the selection and choose an item.
// The parent hears of it through EV_SELECT_ITEM, EV_SELECTION_CHANGED and
// EV_ITEM_CHOSEN, except when the list box or its parent is a pull-down
// menu.  A line whose first character is 196 is a separator; the keyboard
// steps over separators when the whole list fits the window.
//
// Besides the text box's keys: Up, Down, Home, End, PgUp, PgDn move the
// selection; Enter chooses it; Shift+F8 toggles add mode, shown as
// " (Add)" at the end of the parent's title; a printable key selects the
// next item after the selection (wrapping round) whose first character
// after any leading "[" is that letter or digit, in either case.
//
// EV_GET_ITEM_TEXT takes an owned CharBuf* in a (grown to fit) and the
// index in b.
#pragma once

#include "textwin/windows/text_window.h"

namespace zt {

EventResult ListBoxProcedure(TextWindow* window, int event, EventArg a, EventArg b);
// Makes the text box and the list box the procedures of CLASS_TEXT and
// CLASS_LIST.
void InstallListBoxClass();

// The first character of a separator line.
inline constexpr unsigned char kSeparatorChar = 196;

// Makes `index` the selection: the old selected line is drawn normally and
// the new one highlighted (only lines inside the view are drawn); the view
// does not scroll.  Nothing happens when `index` is already the selection.
void SelectListItem(TextWindow* window, int index);

// The add mode of a window of CLASS_LIST (or a class derived from it, the
// pull-down menu); fatal for any other window.
ListBoxState& ListBoxStateOf(TextWindow* window);
const ListBoxState& ListBoxStateOf(const TextWindow* window);

// 1 while add mode is on.
int ListAddMode(const TextWindow* window);

}  // namespace zt
