// The control words and control pointers of a window: the further state of
// the control classes, one record per class family.  Each family reaches
// its record only through its own accessor (declared beside the family's
// procedure), which checks the window's class, so two families never share
// a field: a list box inside a dialog keeps its add mode apart from its
// item, a dialog over a dialog keeps its focus item apart from a control's
// item.
#pragma once

#include <cstdint>

namespace zt {

struct DialogItem;
struct MenuObject;
struct TextWindow;

// CLASS_DIALOG.
struct DialogState {
  bool modal = false;
  DialogItem* focusItem = nullptr;  // whose control last had the focus
};

// CLASS_EDIT.
struct EditBoxState {
  std::uint16_t cursorColumn = 0;  // index of the cursor in the text
  std::uint16_t cursorLine = 0;
  std::uint16_t cursorRow = 0;  // window row of the cursor
  bool insert = false;          // typed characters are inserted; block cursor
};

// CLASS_LIST, and so the pull-down menu.
struct ListBoxState {
  bool addMode = false;
};

// CLASS_POPUP_MENU.
struct PopupMenuState {
  MenuObject* menu = nullptr;
};

// Any window a dialog made for one of its items, whatever its class.
struct DialogControlState {
  DialogItem* item = nullptr;
};

struct ControlState {
  DialogState dialog;
  EditBoxState editBox;
  ListBoxState listBox;
  PopupMenuState popupMenu;
  DialogControlState dialogControl;
};

// Fatal, naming `family`, unless the window's class is `windowClass` or
// derived from it.  The family accessors call it before they answer.
void RequireClass(const TextWindow* window, int windowClass, const char* family);

}  // namespace zt
