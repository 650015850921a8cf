// Menus as plain data: an ordered list of items, each with its text, its
// command id, its flags and an optional sub-menu.  The menu-bar and
// pull-down classes show them; the system menu and the windowing-interface
// adapter build them.
#pragma once

#include <cstdint>

#include "memory/heap/heap_object.h"

namespace zt {

// Item flags.
inline constexpr std::uint16_t kMenuItemDisabled = 0x0001;  // choosing it only beeps
inline constexpr std::uint16_t kMenuItemChecked = 0x0002;   // a check mark is shown
inline constexpr std::uint16_t kMenuItemToggles = 0x0004;   // choosing it flips kMenuItemChecked

// First character of a separator item's text.
inline constexpr char kMenuSeparator = static_cast<char>(196);

struct MenuObject;

struct MenuItem {
  char* text;               // owned; "&" marks the hot-key letter
  std::uint16_t commandId;  // 0 for an item with a sub-menu
  std::uint16_t keyChar;    // extra lower-case key that chooses it, 0 for none
  std::uint16_t flags;
  MenuObject* subMenu;  // not owned
};

struct MenuObject : HeapObject {
  std::int16_t selected = -1;
  std::uint16_t count = 0;
  MenuItem* items = nullptr;  // owned, exactly `count` long
};

MenuObject* CreateMenu();
// Frees the menu, its items and their texts; sub-menus belong to whoever
// created them.
void DestroyMenu(MenuObject* menu);

// As many items as the largest heap block holds item records; a pull-down
// taller than the screen scrolls.
std::uint16_t MenuItemLimit();

// Ignored once the menu holds MenuItemLimit() items.
void AppendMenuItem(MenuObject* menu, const char* text, std::uint16_t commandId,
                    std::uint16_t keyChar, std::uint16_t flags, MenuObject* subMenu);

// Depth first: each item, then its sub-menu, before the next item.
MenuItem* FindMenuItem(MenuObject* menu, std::uint16_t commandId);

// Copy at most size - 1 characters and always terminate within `size`.
// Nothing is written for a missing item or a size of 0.
void GetItemTextAt(const MenuObject* menu, std::uint16_t position, char* buffer,
                   std::uint16_t size);
void GetItemTextOf(MenuObject* menu, std::uint16_t commandId, char* buffer, std::uint16_t size);

// Replace the text and set key, flags and sub-menu; a sub-menu makes the
// command id 0.  A missing item is ignored.
void SetItemAt(MenuObject* menu, std::uint16_t position, const char* text, std::uint16_t keyChar,
               std::uint16_t flags, MenuObject* subMenu);
void SetItemOf(MenuObject* menu, std::uint16_t commandId, const char* text, std::uint16_t keyChar,
               std::uint16_t flags, MenuObject* subMenu);

void EnableMenuItemOf(MenuObject* menu, std::uint16_t commandId);
void DisableMenuItemOf(MenuObject* menu, std::uint16_t commandId);

// The largest (text length - 1) over the items, 0 for an empty menu; the
// "&" of a hot key is the one character not shown.
int LongestItemText(const MenuObject* menu);

}  // namespace zt
