// Menus: the layer keeps the items as the application gave them and
// builds Qt's menus from them again after every change.  A choice posts
// WM_COMMAND to the window that owns the menu; the text after a tab shows
// as the item's shortcut text.
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "adapter/qt/display_text.h"
#include "adapter/qt/layer_internals.h"
#include "adapter/qt/message_queue.h"
#include "adapter/qt/window_record.h"
#include "adapter/windows_interface.h"

using namespace zt::qt;

namespace {

struct MenuRecord;

// An item either sends the command id or opens popup; AppendMenu and ModifyMenu leave id at 0 for
// a popup. The pointer leads to a separate record, which destroyMenu frees together with the menu
// that holds it.
struct MenuItem {
  UINT flags = 0;
  UINT_PTR id = 0;
  std::string text;
  MenuRecord* popup = nullptr;
};

struct MenuRecord {
  bool bar = false;
  std::vector<MenuItem> items;
  HWND owner = nullptr;             // who hears the choices
  QPointer<QMenu> menu;             // a popup's menu
  WindowRecord* shownOn = nullptr;  // a bar's window
};

// The records that exist now. A handle is the address of its record, and it counts as valid only
// while that address is in this list.
std::vector<MenuRecord*>& menus() {
  static std::vector<MenuRecord*> live;
  return live;
}

// Compares addresses without reading through the handle, so a null handle or one no longer listed
// gives null.
MenuRecord* liveMenu(HMENU handle) {
  auto* wanted = reinterpret_cast<MenuRecord*>(handle);
  const auto& live = menus();
  return wanted && std::find(live.begin(), live.end(), wanted) != live.end() ? wanted : nullptr;
}

HMENU handleOf(MenuRecord* menu) { return reinterpret_cast<HMENU>(menu); }

// Goes down through the submenus, so a choice at any depth reaches the same window.
void setOwner(MenuRecord* menu, HWND owner) {
  menu->owner = owner;
  for (MenuItem& item : menu->items) {
    if (item.popup) setOwner(item.popup, owner);
  }
}

// The action holds a plain pointer to the menu, so the record is looked up before its owner is
// read. A choice whose owner is gone is dropped.
void choose(MenuRecord* menu, UINT_PTR id) {
  if (!liveMenu(handleOf(menu))) return;
  if (WindowRecord* owner = liveRecord(menu->owner))
    postInput(owner, WM_COMMAND, id, 0, HeldKeys{});
}

void fill(QWidget* target, MenuRecord* menu);

// Where the keys were before the application opened a menu of the bar:
// they go back there once no menu is open any more.
QPointer<QWidget> focusBeforeMenu;

// Qt signals aboutToHide while the popup is still up, so the check waits for the next turn of the
// event loop. By then another popup may be open, as when moving along the bar, and the focus stays
// with it. The saved widget is forgotten before it gets the focus, so it is used once.
void giveBackFocus() {
  QTimer::singleShot(0, [] {
    if (QApplication::activePopupWidget() || !focusBeforeMenu) return;
    QPointer<QWidget> before = focusBeforeMenu;
    focusBeforeMenu = nullptr;
    before->setFocus(Qt::PopupFocusReason);
  });
}

// Creates the QMenu once, with a single connection to giveBackFocus, and renews its title and
// items on each call. It calls fill, which comes back here for submenus, so a whole tree is built
// from its top. The QMenu has no parent; destroyMenu has to release it.
QMenu* popupMenuOf(MenuRecord* popup, const std::string& title) {
  if (!popup->menu) {
    popup->menu = new QMenu;
    QObject::connect(popup->menu, &QMenu::aboutToHide, popup->menu, giveBackFocus);
  }
  popup->menu->setTitle(shownText(title));
  fill(popup->menu, popup);
  return popup->menu;
}

void addItem(QWidget* target, MenuRecord* menu, const MenuItem& item) {
  auto* asMenu = qobject_cast<QMenu*>(target);
  auto* asBar = qobject_cast<QMenuBar*>(target);
  if (item.flags & MF_SEPARATOR) {
    if (asMenu) asMenu->addSeparator();
    if (asBar) asBar->addSeparator();
    return;
  }
  QAction* action = nullptr;
  if ((item.flags & MF_POPUP) && item.popup) {
    QMenu* sub = popupMenuOf(item.popup, item.text);
    // This action belongs to the submenu, so clearing the target takes it off without deleting it.
    // The plain action below is a child of the target instead.
    action = sub->menuAction();
    target->addAction(action);
  } else {
    action = new QAction(menuItemText(item.text), target);
    // The id is copied because item refers into a vector that may grow or change before the user
    // chooses.
    UINT_PTR id = item.id;
    QObject::connect(action, &QAction::triggered, action, [menu, id] { choose(menu, id); });
    target->addAction(action);
  }
  action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
  if (item.flags & MF_CHECKED) {
    // Must come before setChecked, since a check shows only on a checkable action.
    action->setCheckable(true);
    action->setChecked(true);
  }
}

void fill(QWidget* target, MenuRecord* menu) {
  if (auto* asMenu = qobject_cast<QMenu*>(target)) asMenu->clear();
  if (auto* asBar = qobject_cast<QMenuBar*>(target)) asBar->clear();
  for (const MenuItem& item : menu->items) addItem(target, menu, item);
}

QMenuBar* barOf(WindowRecord* window) {
  auto* main = window ? qobject_cast<QMainWindow*>(window->widget.data()) : nullptr;
  return main ? main->menuBar() : nullptr;
}

// Whatever shows the menu, or a menu that holds it, is built again.
void refresh(MenuRecord* changed) {
  // Filling a bar also fills each popup below it again through popupMenuOf, so a change deep in a
  // pull-down shows as well. All attached bars are rebuilt, without asking which of them holds the
  // changed menu.
  for (MenuRecord* menu : menus()) {
    if (menu->bar && menu->shownOn && liveRecord(handleOf(menu->shownOn))) {
      if (QMenuBar* bar = barOf(menu->shownOn)) fill(bar, menu);
    }
  }
  // Covers a popup that hangs on no bar, such as one opened by TrackPopupMenu. Without a QMenu yet
  // there is nothing to renew, as popupMenuOf fills it when it is first needed.
  if (!changed->bar && changed->menu) fill(changed->menu, changed);
}

// With MF_BYPOSITION, position is an index into this menu alone. Otherwise it is a command id,
// searched depth first through the submenus, and the first match wins; popup items themselves
// don't match by id. The pointer holds only until the items vector changes.
MenuItem* itemAt(MenuRecord* menu, UINT position, UINT flags) {
  if (flags & MF_BYPOSITION)
    return position < menu->items.size() ? &menu->items[position] : nullptr;
  for (MenuItem& item : menu->items) {
    if (!(item.flags & MF_POPUP) && item.id == position) return &item;
    if (item.popup) {
      if (MenuItem* inner = itemAt(item.popup, position, flags)) return inner;
    }
  }
  return nullptr;
}

// Frees submenus before the menu that holds them, skipping those already gone. The record leaves
// the list before it is deleted, so liveMenu no longer finds it. The QMenu goes by deleteLater,
// since Qt may still be working with it.
void destroyMenu(MenuRecord* menu) {
  for (MenuItem& item : menu->items) {
    if (item.popup && liveMenu(handleOf(item.popup))) destroyMenu(item.popup);
  }
  auto& live = menus();
  live.erase(std::remove(live.begin(), live.end(), menu), live.end());
  if (menu->menu) menu->menu->deleteLater();
  delete menu;
}

// The first single '&' decides, and case doesn't matter: "s&Ettings" matches 'e'. A pair "&&"
// stands for a plain ampersand and is skipped whole, so "A&&B&C" matches 'c' and not 'b'.
bool mnemonicIs(const std::string& text, char letter) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    auto mark = static_cast<unsigned char>(text[i + 1]);
    return std::tolower(mark) == std::tolower(static_cast<unsigned char>(letter));
  }
  return false;
}

MenuRecord* barShownOn(WindowRecord* window) {
  for (MenuRecord* menu : menus()) {
    if (menu->bar && menu->shownOn == window) return menu;
  }
  return nullptr;
}

}  // namespace

namespace zt::qt {

// Releases the menu shown on this window before, then attaches the new one and makes the window
// the owner of its whole tree. A null or dead handle leaves the bar empty. DestroyMenu relies on
// window->menu to find the windows to detach.
void attachMenu(WindowRecord* window, HMENU menu) {
  for (MenuRecord* record : menus()) {
    if (record->shownOn == window) record->shownOn = nullptr;
  }
  window->menu = menu;
  QMenuBar* bar = barOf(window);
  MenuRecord* record = liveMenu(menu);
  if (record && bar) {
    record->shownOn = window;
    setOwner(record, handleOf(window));
    fill(bar, record);
  } else if (bar) {
    bar->clear();
  }
}

bool openMenuByMnemonic(WindowRecord* frame, char letter) {
  MenuRecord* menu = barShownOn(frame);
  QMenuBar* bar = barOf(frame);
  if (!menu || !bar) return false;
  QList<QAction*> actions = bar->actions();
  // Items and actions pair up by index because addItem adds exactly one action per item,
  // separators included.
  for (std::size_t i = 0; i < menu->items.size() && i < static_cast<std::size_t>(actions.size());
       ++i) {
    if (!mnemonicIs(menu->items[i].text, letter)) continue;
    focusBeforeMenu = bar->window()->focusWidget();
    bar->setActiveAction(actions[static_cast<qsizetype>(i)]);
    return true;
  }
  return false;
}

void openMenuBar(WindowRecord* frame) {
  QMenuBar* bar = barOf(frame);
  if (bar && !bar->actions().isEmpty()) {
    // Has to be read before setFocus moves the keys to the bar, or giveBackFocus would return them
    // to the wrong place.
    focusBeforeMenu = bar->window()->focusWidget();
    bar->setFocus(Qt::MenuBarFocusReason);
    bar->setActiveAction(bar->actions().front());
  }
}

}  // namespace zt::qt

HMENU CreateMenu() {
  auto* menu = new MenuRecord;
  menu->bar = true;
  menus().push_back(menu);
  return handleOf(menu);
}

HMENU CreatePopupMenu() {
  auto* menu = new MenuRecord;
  menus().push_back(menu);
  return handleOf(menu);
}

// With MF_POPUP, id carries the handle of the submenu and not a command; a dead handle adds
// nothing and answers 0.
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text) {
  MenuRecord* record = liveMenu(menu);
  if (!record) return 0;
  MenuItem item;
  item.flags = flags;
  item.text = text && !(flags & MF_SEPARATOR) ? text : "";
  if (flags & MF_POPUP) {
    item.popup = liveMenu(reinterpret_cast<HMENU>(id));
    if (!item.popup) return 0;
    // The owner may still be null here; attachMenu sets it for the whole tree later.
    setOwner(item.popup, record->owner);
  } else {
    item.id = id;
  }
  record->items.push_back(item);
  refresh(record);
  return 1;
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR newId, LPCSTR text) {
  MenuRecord* record = liveMenu(menu);
  MenuItem* item = record ? itemAt(record, position, flags) : nullptr;
  if (!item) return 0;
  // MF_BYPOSITION only tells how to find the item, so it is not kept among the item's flags.
  item->flags = flags & ~MF_BYPOSITION;
  item->text = text && !(flags & MF_SEPARATOR) ? text : "";
  if (flags & MF_POPUP) {
    item->popup = liveMenu(reinterpret_cast<HMENU>(newId));
    item->id = 0;
  } else {
    item->popup = nullptr;
    item->id = newId;
  }
  refresh(record);
  return 1;
}

// Takes a position in this menu only. A popup item has no command id, so it gives -1, as a
// position out of range does.
UINT GetMenuItemID(HMENU menu, int position) {
  MenuRecord* record = liveMenu(menu);
  if (!record || position < 0 || position >= static_cast<int>(record->items.size()))
    return static_cast<UINT>(-1);
  const MenuItem& item = record->items[static_cast<std::size_t>(position)];
  return item.flags & MF_POPUP ? static_cast<UINT>(-1) : static_cast<UINT>(item.id);
}

int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags) {
  MenuRecord* record = liveMenu(menu);
  MenuItem* entry = record ? itemAt(record, item, flags) : nullptr;
  // Done before the lookup result is tested, so a failed call leaves an empty string and not old
  // text.
  if (buffer && size > 0) buffer[0] = '\0';
  if (!entry || !buffer || size <= 0) return 0;
  // Leaves room for the closing zero: "Open" into a buffer of 4 gives "Ope" and the answer 3.
  std::size_t n = std::min(entry->text.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, entry->text.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

BOOL DestroyMenu(HMENU menu) {
  MenuRecord* record = liveMenu(menu);
  if (!record) return 0;
  for (WindowRecord* window : liveRecords()) {
    // Windows let go of the menu while its record still exists, so no bar is left pointing at a
    // freed one.
    if (window->menu == menu) attachMenu(window, nullptr);
  }
  destroyMenu(record);
  return 1;
}

BOOL SetMenu(HWND window, HMENU menu) {
  WindowRecord* record = liveRecord(window);
  if (!record) return 0;
  // Views have no menu bar of their own.
  if (record->kind != WindowKind::kFrame) return menu ? 0 : 1;
  attachMenu(record, menu);
  return 1;
}

// Returns at once; the choice comes later as WM_COMMAND to the owner.
BOOL TrackPopupMenu(HMENU menu, UINT, int x, int y, int, HWND owner, const RECT*) {
  MenuRecord* record = liveMenu(menu);
  if (!record || !liveRecord(owner)) return 0;
  // Makes choose post to the window given in this call, even if the popup had another owner
  // before.
  setOwner(record, owner);
  QMenu* shown = popupMenuOf(record, "");
  shown->popup(QPoint(x, y));
  return 1;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
  MenuRecord* record = liveMenu(menu);
  MenuItem* entry = record ? itemAt(record, item, check) : nullptr;
  if (!entry) return static_cast<DWORD>(-1);
  DWORD before = (entry->flags & MF_CHECKED) ? MF_CHECKED : MF_UNCHECKED;
  // Takes only the check bit from the argument, so a grayed item stays grayed and MF_BYPOSITION is
  // not stored.
  entry->flags = (entry->flags & ~MF_CHECKED) | (check & MF_CHECKED);
  refresh(record);
  return before;
}
