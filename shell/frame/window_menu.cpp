#include "shell/frame/window_menu.h"

#include <cstring>

#include "shell/application.h"
#include "shell/window_object.h"
#include "system/path_name.h"

namespace zt {
namespace {

// Linux names run longer than the 75 characters a DOS menu item held.
constexpr int kItemTextSize = 4096;
// What an item costs a pull-down's text beside its own bytes: a column
// for the check mark, two blanks and the line's end; a tab may widen to
// eight blanks.
constexpr std::size_t kItemFrame = 4;
constexpr std::size_t kTabWidth = 8;
constexpr char kMoreWindows[] = "&More windows...";
// Fewer items than a pull-down holds records for, however short the names.
constexpr int kShownItems = 2000;

HMENU listMenu() {
  Application* application = Application::current();
  return application ? application->windowListMenu() : nullptr;
}

std::size_t shownLength(const char* text) {
  std::size_t length = kItemFrame;
  for (const char* c = text; *c; ++c) length += *c == '\t' ? kTabWidth : 1;
  return length;
}

}  // namespace

// Past the pull-down's room the name is only listed, and the first such
// name brings "&More windows..." in.
int WindowMenu::NameOrder::compare(const void* a, const void* b) const {
  return std::strcmp(static_cast<const CharBuf*>(a)->data(),
                     static_cast<const CharBuf*>(b)->data());
}

void WindowMenu::append(HMENU menu, const char* name) {
  if (names_.count() >= names_.maxCount()) return;
  names_.addCopy(name);
  order_.insertSorted(names_.at(static_cast<std::uint16_t>(names_.count() - 1)));
  if (moreId_) return;
  std::size_t length = shownLength(name);
  Application* application = Application::current();
  if (shown_ < kShownItems && shownText_ + length + shownLength(kMoreWindows) <= kShownText) {
    AppendMenu(menu, MF_STRING, application->allocateListCommand(chooser_), name);
    ++shown_;
    shownText_ += length;
    return;
  }
  moreId_ = application->allocateListCommand(chooser_);
  AppendMenu(menu, MF_STRING, moreId_, kMoreWindows);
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
  CharBuf* listed = names_.at(static_cast<std::uint16_t>(position));
  // By its address: a rename may have made two names alike.
  for (std::uint16_t i = 0; i < order_.count(); ++i) {
    if (order_.at(i) != listed) continue;
    order_.setCursor(i);
    order_.removeCurrent();
    break;
  }
  sys::copyText(*listed, newName);
  order_.insertSorted(listed);
  HMENU menu = listMenu();
  if (menu && position < shown_) {
    ModifyMenu(menu, static_cast<UINT>(position), MF_BYPOSITION | MF_STRING,
               GetMenuItemID(menu, position), newName);
  }
  return position;
}

// Most names asked for are new ones, which the order tells apart at once.
int WindowMenu::findListedWindow(const char* name) {
  CharBuf probe(1);
  if (!sys::copyText(probe, name) || !order_.find(&probe)) return -1;
  for (std::uint16_t position = 0; position < names_.count(); ++position) {
    if (std::strcmp(names_.at(position)->data(), name) == 0) return position;
  }
  return -1;
}

bool WindowMenu::listedWindowAt(int position, CharBuf& name) {
  int items = count();
  if (items <= 1) return false;
  if (position >= items) position = 1;
  if (position <= 0) position = items - 1;
  return sys::copyText(name, names_.at(static_cast<std::uint16_t>(position))->data());
}

const char* WindowMenu::nameAt(int position) const {
  if (position < 0 || position >= names_.count()) return nullptr;
  return names_.at(static_cast<std::uint16_t>(position))->data();
}

bool WindowMenu::nameOf(WORD id, CharBuf& name) const {
  HMENU menu = listMenu();
  if (!menu) return false;
  for (int position = 0; position < shown_; ++position) {
    if (GetMenuItemID(menu, position) == id)
      return sys::copyText(name, names_.at(static_cast<std::uint16_t>(position))->data());
  }
  return false;
}

}  // namespace zt
