// Menus on MenuObjects: built by the application, shown as a window's menu
// bar or as a pull-down at a point.
#include <cstring>

#include "adapter/text/adapter_window.h"
#include "adapter/text/cell_units.h"
#include "adapter/windows_interface.h"
#include "support/char_buf.h"
#include "support/string_utils.h"
#include "textwin/menus/menu_bar.h"
#include "textwin/menus/popup_menu.h"
#include "textwin/windows/event_codes.h"
#include "textwin/windows/event_dispatch.h"

namespace {

constexpr unsigned kTabColumns = 8;
constexpr char kSeparatorText[] = {zt::kMenuSeparator, '\0'};

// With MF_POPUP the id argument is not a number but the handle of the menu to open, so it is
// turned back into a pointer.
zt::MenuObject* subMenuOf(UINT flags, UINT_PTR id) {
  return (flags & MF_POPUP) ? reinterpret_cast<zt::MenuObject*>(id) : nullptr;
}

// Clamps rather than truncates: 70000 becomes 65535, where a bare cast would leave 4464.
std::uint16_t bufferSize(int size) {
  return static_cast<std::uint16_t>(size < 0 ? 0 : size > 0xFFFF ? 0xFFFF : size);
}

void closeMenuBar(zt::TextWindow* window) {
  if (!window->menuBar) return;
  zt::TextWindow* bar = window->menuBar;
  // The window lets go of its bar before the bar is told to close, so code that runs during
  // EV_CLOSE finds no bar on the window.
  window->menuBar = nullptr;
  zt::SendEvent(bar, zt::EV_CLOSE);
}

}  // namespace

HMENU CreateMenu() { return zt::handleOf(zt::CreateMenu()); }

HMENU CreatePopupMenu() { return zt::handleOf(zt::CreateMenu()); }

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text) {
  if (!menu) return 0;
  // Without a text the item becomes a separator, which needs two bytes: its character and the
  // zero.
  zt::CharBuf itemText(static_cast<std::uint16_t>(text ? std::strlen(text) + 1 : 2));
  itemText.data()[0] = '\0';
  zt::appendText(itemText, (flags & MF_SEPARATOR) || !text ? kSeparatorText : text);
  zt::expandTabs(itemText, kTabColumns);
  zt::MenuObject* subMenu = subMenuOf(flags, id);
  // An item that opens a submenu gets command id 0, because its id argument held the pointer.
  auto commandId = static_cast<std::uint16_t>(subMenu ? 0 : id);
  zt::AppendMenuItem(zt::menuOf(menu), itemText.data(), commandId, 0, 0, subMenu);
  return 1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  const zt::MenuObject* object = zt::menuOf(menu);
  // The answer is -1 both for a position outside the menu and for an item that opens a submenu,
  // which has no command of its own.
  if (!object || position < 0 || position >= object->count) return static_cast<UINT>(-1);
  const zt::MenuItem& item = object->items[position];
  return item.subMenu ? static_cast<UINT>(-1) : item.commandId;
}

int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags) {
  if (!menu || !buffer || size <= 0) return 0;
  // A lookup that writes nothing leaves an empty text. The result of 1 says only that the
  // arguments were usable; it is not a length.
  buffer[0] = '\0';
  if (flags & MF_BYPOSITION) {
    zt::GetItemTextAt(zt::menuOf(menu), static_cast<std::uint16_t>(item), buffer, bufferSize(size));
  } else {
    zt::GetItemTextOf(zt::menuOf(menu), static_cast<std::uint16_t>(item), buffer, bufferSize(size));
  }
  return 1;
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR newId, LPCSTR text) {
  if (!menu) return 0;
  zt::MenuObject* subMenu = subMenuOf(flags, newId);
  const char* itemText = text ? text : "";
  // As in GetMenuString, MF_BYPOSITION makes the number an index into the menu; otherwise it is
  // looked up as a command id.
  if (flags & MF_BYPOSITION) {
    zt::SetItemAt(zt::menuOf(menu), static_cast<std::uint16_t>(position), itemText, 0, 0, subMenu);
  } else {
    zt::SetItemOf(zt::menuOf(menu), static_cast<std::uint16_t>(position), itemText, 0, 0, subMenu);
  }
  return 1;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
  zt::MenuObject* object = zt::menuOf(menu);
  zt::MenuItem* found = nullptr;
  if (object && (check & MF_BYPOSITION)) {
    if (item < object->count) found = &object->items[item];
  } else if (object) {
    found = zt::FindMenuItem(object, static_cast<std::uint16_t>(item));
  }
  // Not found has to differ from "was unchecked", which is 0, hence -1.
  if (!found) return static_cast<DWORD>(-1);
  DWORD before = (found->flags & zt::kMenuItemChecked) ? MF_CHECKED : MF_UNCHECKED;
  // Leaving MF_CHECKED out clears the mark; the state from before the change is what the caller
  // gets back.
  if (check & MF_CHECKED) {
    found->flags |= zt::kMenuItemChecked;
  } else {
    found->flags &= static_cast<std::uint16_t>(~zt::kMenuItemChecked);
  }
  return before;
}

BOOL DestroyMenu(HMENU menu) {
  zt::DestroyMenu(zt::menuOf(menu));
  return 1;
}

// The bar shows the menu it was given, so an old bar goes even when the
// window is left without a menu.
BOOL SetMenu(HWND window, HMENU menu) {
  zt::TextWindow* textWindow = zt::liveWindow(window);
  if (!textWindow) return 0;
  textWindow->descriptor = zt::menuOf(menu);
  // Row counts such as invalidateOffset add a row for this bit, so it is cleared along with the
  // old bar and set again only when a new menu follows.
  textWindow->style &= static_cast<std::uint16_t>(~zt::TS_MENU_BAR);
  closeMenuBar(textWindow);
  if (!menu) return 1;
  textWindow->style |= zt::TS_MENU_BAR;
  zt::TextWindow* bar = zt::CreateMenuBar(textWindow, zt::menuOf(menu));
  // The bar is marked visible before EV_SHOW is sent to it.
  bar->style |= zt::TS_VISIBLE;
  zt::SendEvent(bar, zt::EV_SHOW);
  return 1;
}

// Answers at once; the chosen item reaches the window later as EV_COMMAND.
BOOL TrackPopupMenu(HMENU menu, UINT, int x, int y, int, HWND owner, const RECT*) {
  zt::TextWindow* window = zt::liveWindow(owner);
  if (!window) return 0;
  // The point arrives in the application's units and is turned into character cells.
  zt::OpenPopupMenu(window, zt::menuOf(menu), zt::cellsOf(x), zt::cellsOf(y));
  return 0;
}
