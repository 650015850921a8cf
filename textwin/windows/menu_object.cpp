/*
 * Builds, edits and searches menus held as an array of item records, each owning a heap copy of
 * its text. AppendMenuItem reallocates the array for one more record, so a MenuItem pointer from
 * FindMenuItem is good only until the next append to that menu. Reading and replacing texts come
 * in pairs, by position and by command id; both ways resolve to an item pointer or null and share
 * copyText or setItem, which do nothing for null. Sub-menus are only referenced: a search goes
 * into them, destruction does not.
 */
#include "textwin/windows/menu_object.h"

#include <cstring>

#include "memory/heap/memory_failure.h"
#include "memory/heap/segment_heap.h"
#include "textwin/windows/owned_text.h"

namespace zt {
namespace {

MenuItem* itemAt(const MenuObject* menu, std::uint16_t position) {
  if (!menu || position >= menu->count) return nullptr;
  return &menu->items[position];
}

void copyText(const MenuItem* item, char* buffer, std::uint16_t size) {
  if (!item || !buffer || size == 0) return;
  // strncpy adds no terminator when it cuts the text, so the last byte is set separately.
  std::strncpy(buffer, item->text, size - 1);
  buffer[size - 1] = '\0';
}

void setItem(MenuItem* item, const char* text, std::uint16_t keyChar, std::uint16_t flags,
             MenuObject* subMenu) {
  if (!item) return;
  // Copied before the old text is freed, so `text` may be the item's own text.
  char* copy = CopyOwnedText(text);
  FreeOwnedText(item->text);
  item->text = copy;
  item->keyChar = keyChar;
  item->flags = flags;
  item->subMenu = subMenu;
  // The id is not kept anywhere: an item that later loses its sub-menu stays at 0.
  if (subMenu) item->commandId = 0;
}

}  // namespace

MenuObject* CreateMenu() { return new MenuObject; }

void DestroyMenu(MenuObject* menu) {
  if (!menu) return;
  for (std::uint16_t i = 0; i < menu->count; ++i) FreeOwnedText(menu->items[i].text);
  if (menu->items) heapFree(menu->items);
  delete menu;
}

std::uint16_t MenuItemLimit() {
  return static_cast<std::uint16_t>(theHeap().largestRequest() / sizeof(MenuItem));
}

void AppendMenuItem(MenuObject* menu, const char* text, std::uint16_t commandId,
                    std::uint16_t keyChar, std::uint16_t flags, MenuObject* subMenu) {
  if (menu->count >= MenuItemLimit()) return;
  // count + 1 is at most the limit here, so the product stays within the heap's largest request.
  auto size = static_cast<std::uint16_t>((menu->count + 1) * sizeof(MenuItem));
  auto* items = static_cast<MenuItem*>(heapRealloc(menu->items, size));
  if (!items) fatalMemoryError("Out of memory.");
  menu->items = items;
  items[menu->count] = MenuItem{CopyOwnedText(text), commandId, keyChar, flags, subMenu};
  ++menu->count;
}

MenuItem* FindMenuItem(MenuObject* menu, std::uint16_t commandId) {
  if (!menu) return nullptr;
  for (std::uint16_t i = 0; i < menu->count; ++i) {
    MenuItem* item = &menu->items[i];
    if (item->commandId == commandId) return item;
    // A null sub-menu answers null at once, which ends the recursion; sub-menus must not lead back
    // to a menu above them.
    if (MenuItem* inner = FindMenuItem(item->subMenu, commandId)) return inner;
  }
  return nullptr;
}

void GetItemTextAt(const MenuObject* menu, std::uint16_t position, char* buffer,
                   std::uint16_t size) {
  copyText(itemAt(menu, position), buffer, size);
}

void GetItemTextOf(MenuObject* menu, std::uint16_t commandId, char* buffer, std::uint16_t size) {
  copyText(FindMenuItem(menu, commandId), buffer, size);
}

void SetItemAt(MenuObject* menu, std::uint16_t position, const char* text, std::uint16_t keyChar,
               std::uint16_t flags, MenuObject* subMenu) {
  setItem(itemAt(menu, position), text, keyChar, flags, subMenu);
}

void SetItemOf(MenuObject* menu, std::uint16_t commandId, const char* text, std::uint16_t keyChar,
               std::uint16_t flags, MenuObject* subMenu) {
  setItem(FindMenuItem(menu, commandId), text, keyChar, flags, subMenu);
}

void EnableMenuItemOf(MenuObject* menu, std::uint16_t commandId) {
  if (MenuItem* item = FindMenuItem(menu, commandId)) item->flags &= ~kMenuItemDisabled;
}

void DisableMenuItemOf(MenuObject* menu, std::uint16_t commandId) {
  if (MenuItem* item = FindMenuItem(menu, commandId)) item->flags |= kMenuItemDisabled;
}

int LongestItemText(const MenuObject* menu) {
  int longest = 0;
  for (std::uint16_t i = 0; i < menu->count; ++i) {
    // An empty text gives -1, which never beats the starting 0.
    int length = static_cast<int>(std::strlen(menu->items[i].text)) - 1;
    if (length > longest) longest = length;
  }
  return longest;
}

}  // namespace zt
