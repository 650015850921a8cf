/*
 * Opens one shared menu as a pull-down for whichever window asks, after setting its items to suit
 * that window. OpenSystemMenu places and fills the pull-down, and SystemMenuProcedure sits in
 * front of PopupMenuProcedure to treat clicks on the owner's title row. While it is open the menu
 * bar tracks the system menu; EV_CLOSE puts the earlier menu back, so this works for one system
 * menu at a time.
 */
#include "textwin/menus/system_menu.h"

#include "textwin/menus/menu_bar.h"
#include "textwin/screen/screen.h"
#include "textwin/windows/event_codes.h"
#include "textwin/windows/event_dispatch.h"
#include "textwin/windows/window_class_table.h"
#include "textwin/windows/window_life.h"

namespace zt {
namespace {

const char kSeparatorText[] = {kMenuSeparator, '\0'};

// The menu the menu bar tracked before the system menu was opened.
MenuObject* menuBefore = nullptr;

ControlPanelOpener controlPanelOpener = nullptr;

// Sets the flag in both directions, because the menu is shared and still carries the state given
// to it for the previous window.
void enableIf(MenuObject* menu, int commandId, bool enabled) {
  auto id = static_cast<std::uint16_t>(commandId);
  if (enabled) {
    EnableMenuItemOf(menu, id);
  } else {
    DisableMenuItemOf(menu, id);
  }
}

}  // namespace

void SetControlPanelOpener(ControlPanelOpener opener) { controlPanelOpener = opener; }

ControlPanelOpener CurrentControlPanelOpener() { return controlPanelOpener; }

MenuObject* SystemMenu() {
  // Built at the first call by the static's initializer and kept for the rest of the program.
  static MenuObject* menu = [] {
    MenuObject* m = CreateMenu();
    AppendMenuItem(m, "&Restore", kCommandRestore, 0, 0, nullptr);
    AppendMenuItem(m, "&Move", kCommandMove, 0, 0, nullptr);
    AppendMenuItem(m, "&Size", kCommandSize, 0, 0, nullptr);
    AppendMenuItem(m, "Mi&nimize", kCommandMinimize, 0, 0, nullptr);
    AppendMenuItem(m, "Ma&ximize", kCommandMaximize, 0, 0, nullptr);
    AppendMenuItem(m, kSeparatorText, 0, 0, 0, nullptr);
    AppendMenuItem(m, "Control &Panel", kCommandControlPanel, 0, 0, nullptr);
    AppendMenuItem(m, kSeparatorText, 0, 0, 0, nullptr);
    AppendMenuItem(m, "&Close", kCommandClose, 0, 0, nullptr);
    return m;
  }();
  return menu;
}

TextWindow* OpenSystemMenu(TextWindow* window) {
  MenuObject* menu = SystemMenu();
  int height = menu->count + 2;
  int width = LongestItemText(menu) + 5;
  int column = window->left + 1;
  int row = window->top + 1;
  // On a 48 x 16 screen a menu 18 wide and 11 high for a window at (31, 9) would start at (32,
  // 10); 50 exceeds 47 and 21 exceeds 14, so it moves to (29, 3).
  if (column + width > ScreenColumns() - 1) column = ScreenColumns() - width - 1;
  if (row + height > ScreenRows() - 2) row = ScreenRows() - height - 2;
  TextWindow* popup = CreateTextWindow(CLASS_POPUP_MENU, nullptr, column, row, height, width,
                                       nullptr, window, SystemMenuProcedure, 0, nullptr);
  std::uint16_t style = window->style;
  std::uint16_t state = window->state;
  enableIf(menu, kCommandControlPanel, IsOfClass(window, CLASS_FRAME));
  enableIf(menu, kCommandRestore, state == kStateMinimized || state == kStateMaximized);
  // A minimized window can still be moved, though the next test refuses to size it.
  enableIf(menu, kCommandMove, (style & TS_MOVABLE) && state != kStateMaximized);
  enableIf(menu, kCommandSize, state == kStateNormal && (style & TS_SIZABLE));
  enableIf(menu, kCommandMinimize, state != kStateMinimized && (style & TS_MINMAX));
  enableIf(menu, kCommandMaximize, state == kStateNormal && (style & TS_MINMAX));
  enableIf(menu, kCommandClose, true);
  // EV_CREATE has already set the menu's selected item to 0, so the pull-down starts on the first
  // item.
  SendEvent(popup, EV_SET_POPUP_MENU, reinterpret_cast<EventArg>(menu));
  SendEvent(popup, EV_SHOW);
  return popup;
}

EventResult SystemMenuProcedure(TextWindow* window, int event, EventArg a, EventArg b) {
  TextWindow* owner = window->parent;
  switch (event) {
    case EV_CREATE:
      menuBefore = MenuBarMenu();
      SetMenuBarMenu(SystemMenu());
      SystemMenu()->selected = 0;
      break;
    case EV_CLOSE: {
      EventResult result = CallClassProcedure(CLASS_POPUP_MENU, window, event, a, b);
      // Put back after the pull-down has closed, so the bar tracks the system menu until then.
      SetMenuBarMenu(menuBefore);
      menuBefore = nullptr;
      return result;
    }
    case EV_LBUTTON_DOWN:
      // Swallowed so that the menu stays open and can receive the double click handled below.
      if (owner && a == owner->left + 2 && b == owner->top) return 0;
      break;
    case EV_LBUTTON_DBLCLK:
      if (owner && b == owner->top && a >= owner->left && a <= owner->right) {
        // Posted before the close but handled after it, when the menu no longer holds the mouse.
        PostEvent(owner, EV_LBUTTON_DBLCLK, a, b);
        SendEvent(window, EV_CLOSE);
        return 0;
      }
      break;
    default:
      break;
  }
  return CallClassProcedure(CLASS_POPUP_MENU, window, event, a, b);
}

}  // namespace zt
