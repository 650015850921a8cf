/*
 * Keeps the window list in the menu itself: the item texts are its one record, and lookups walk
 * them by position. The first name listed makes the pop-up with the frame's title as item 0 and
 * hands it to the Application, from which later calls fetch it. Without an Application or its
 * frame's menu bar no list is made.
 */
#include "shell/frame/window_menu.h"

#include <cstring>

#include "shell/application.h"
#include "shell/window_object.h"
#include "system/path_name.h"

namespace zt {
namespace {

// Linux names run longer than the 75 characters a DOS menu item held.
constexpr int kItemTextSize = 4096;
constexpr UINT kNoItem = static_cast<UINT>(-1);

HMENU listMenu() {
  Application* application = Application::current();
  return application ? application->windowListMenu() : nullptr;
}

// False past the last item, which is what ends the search in findListedWindow().
bool itemText(HMENU menu, int position, CharBuf& out) {
  if (GetMenuItemID(menu, position) == kNoItem) return false;
  out.data()[0] = '\0';
  GetMenuString(menu, static_cast<UINT>(position), out.data(), out.capacity(), MF_BYPOSITION);
  return true;
}

}  // namespace

// Each item has a command id of its own but shares the chooser, which reads the name back from the
// menu by that id.
void WindowMenu::append(HMENU menu, const char* text) {
  WORD id = Application::current()->allocateCommand(chooser_, nullptr, nullptr, nullptr, 0);
  AppendMenu(menu, MF_STRING, id, text);
}

HMENU WindowMenu::create() {
  Application* application = Application::current();
  WindowObject* frame = application ? application->frame() : nullptr;
  if (!frame || !frame->menu()) return nullptr;
  HMENU menu = CreatePopupMenu();
  application->setWindowListMenu(menu);
  AppendMenu(frame->menu(), MF_POPUP, reinterpret_cast<UINT_PTR>(menu), "&Window");
  CharBuf title(kItemTextSize);
  GetWindowText(frame->window(), title.data(), title.capacity());
  append(menu, title.data());
  // Setting the bar again shows its new pop-up.
  SetMenu(frame->window(), frame->menu());
  return menu;
}

void WindowMenu::listWindow(const char* name) {
  HMENU menu = listMenu();
  if (!menu) menu = create();
  // Searched after create(), so a name equal to the frame's title is not added again either.
  if (!menu || findListedWindow(name) >= 0) return;
  append(menu, name);
}

int WindowMenu::renameListedWindow(const char* oldName, const char* newName) {
  int position = findListedWindow(oldName);
  if (position < 0) return -1;
  HMENU menu = listMenu();
  // The old id is passed back in, so the renamed item keeps its command.
  ModifyMenu(menu, static_cast<UINT>(position), MF_BYPOSITION | MF_STRING,
             GetMenuItemID(menu, position), newName);
  return position;
}

int WindowMenu::findListedWindow(const char* name) {
  HMENU menu = listMenu();
  if (!menu) return -1;
  CharBuf text(kItemTextSize);
  for (int position = 0; itemText(menu, position, text); ++position) {
    if (std::strcmp(text.data(), name) == 0) return position;
  }
  return -1;
}

int WindowMenu::count() const {
  HMENU menu = listMenu();
  if (!menu) return 0;
  int items = 0;
  while (GetMenuItemID(menu, items) != kNoItem) ++items;
  return items;
}

bool WindowMenu::listedWindowAt(int position, CharBuf& name) {
  int items = count();
  if (items <= 1) return false;
  // Wraps past the title at 0: of 3 items, position 3 gives 1 and position 0 gives 2.
  if (position >= items) position = 1;
  if (position <= 0) position = items - 1;
  CharBuf text(kItemTextSize);
  itemText(listMenu(), position, text);
  return sys::copyText(name, text.data());
}

}  // namespace zt
