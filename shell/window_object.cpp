#include "shell/window_object.h"

#include "shell/application.h"
#include "shell/build_table.h"

namespace zt {
namespace {

// High style words before the caller's changes: child, clip siblings,
// caption, system menu, thick frame, minimise and maximise boxes; a
// top-level window clips its children instead of its siblings.
constexpr WORD kChildHigh = 0x44CF;
constexpr WORD kTopLevelHigh = 0x02CF;
constexpr int kMenuTextLength = 79;

constexpr const char* kDefaultFont = "System\t8";

}  // namespace

int ScrollSlot(UINT message, WPARAM code) {
  if (message == WM_VSCROLL) {
    switch (code) {
      case SB_BOTTOM:
        return kSlotScrollToEnd;
      case SB_ENDSCROLL:
        return kSlotVerticalScrollEnded;
      case SB_LINEDOWN:
        return kSlotLineDown;
      case SB_LINEUP:
        return kSlotLineUp;
      case SB_PAGEDOWN:
        return kSlotPageDown;
      case SB_PAGEUP:
        return kSlotPageUp;
      case SB_THUMBPOSITION:
        return kSlotVerticalThumb;
      case SB_TOP:
        return kSlotScrollToStart;
      default:
        return -1;
    }
  }
  if (message == WM_HSCROLL) {
    switch (code) {
      case SB_RIGHT:
        return kSlotScrollToRightEnd;
      case SB_ENDSCROLL:
        return kSlotHorizontalScrollEnded;
      case SB_LINERIGHT:
        return kSlotColumnRight;
      case SB_LINELEFT:
        return kSlotColumnLeft;
      case SB_PAGERIGHT:
        return kSlotPageRight;
      case SB_PAGELEFT:
        return kSlotPageLeft;
      case SB_THUMBPOSITION:
        return kSlotHorizontalThumb;
      case SB_LEFT:
        return kSlotScrollToLeftEnd;
      default:
        return -1;
    }
  }
  return -1;
}

WindowObject::WindowObject(const char* title, HINSTANCE instance, HWND parent, WORD addLow,
                           WORD addHigh, WORD removeLow, WORD removeHigh, int width, int height) {
  Application* application = Application::current();
  WORD high = parent ? kChildHigh : kTopLevelHigh;
  WORD low = 0;
  style_ = static_cast<DWORD>(MAKELONG(static_cast<WORD>((low | addLow) & ~removeLow),
                                       static_cast<WORD>((high | addHigh) & ~removeHigh)));
  int x = CW_USEDEFAULT;
  int y = 0;
  if (parent) {
    x = 0;
    WORD childId = application->reserveCommand(this);
    menu_ = reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(childId));
  }
  if (!instance) instance = application->instance();
  CreateWindow(theBuild().title, title, style_, x, y, width, height, parent, menu_, instance, this);
  menu_ = nullptr;

  if (const LOGFONT* record = application->findFont(kDefaultFont)) {
    font_ = CreateFontIndirect(record);
    stockFont_ = false;
  }
  if (!font_) {
    font_ = static_cast<HFONT>(GetStockObject(SYSTEM_FIXED_FONT));
    stockFont_ = true;
  }
  measureFont();
}

WindowObject::~WindowObject() = default;

void WindowObject::destroy(bool deleteObject) {
  if (Application* application = Application::current()) application->freeCommandsOf(this);
  if (menu_) {
    HMENU menu = menu_;
    menu_ = nullptr;
    SetMenu(window_, nullptr);
    DestroyMenu(menu);
  }
  if (deleteObject) delete this;
}

WORD WindowObject::paint() { return 0; }
WORD WindowObject::scrollToEnd(RECT&) { return 0; }
WORD WindowObject::verticalScrollEnded(RECT&) { return 0; }
WORD WindowObject::lineDown(RECT&) { return 0; }
WORD WindowObject::lineUp(RECT&) { return 0; }
WORD WindowObject::pageDown(RECT&) { return 0; }
WORD WindowObject::pageUp(RECT&) { return 0; }
WORD WindowObject::verticalThumb(RECT&, WORD) { return 0; }
WORD WindowObject::scrollToStart(RECT&) { return 0; }
WORD WindowObject::scrollToRightEnd(RECT&) { return 0; }
WORD WindowObject::horizontalScrollEnded(RECT&) { return 0; }
WORD WindowObject::columnRight(RECT&) { return 0; }
WORD WindowObject::columnLeft(RECT&) { return 0; }
WORD WindowObject::pageRight(RECT&) { return 0; }
WORD WindowObject::pageLeft(RECT&) { return 0; }
WORD WindowObject::horizontalThumb(RECT&, WORD) { return 0; }
WORD WindowObject::scrollToLeftEnd(RECT&) { return 0; }
WORD WindowObject::keyDown(WORD) { return 0; }

WORD WindowObject::callSlot(int slot, RECT& repaint, WORD argument) {
  switch (slot) {
    case kSlotScrollToEnd:
      return scrollToEnd(repaint);
    case kSlotVerticalScrollEnded:
      return verticalScrollEnded(repaint);
    case kSlotLineDown:
      return lineDown(repaint);
    case kSlotLineUp:
      return lineUp(repaint);
    case kSlotPageDown:
      return pageDown(repaint);
    case kSlotPageUp:
      return pageUp(repaint);
    case kSlotVerticalThumb:
      return verticalThumb(repaint, argument);
    case kSlotScrollToStart:
      return scrollToStart(repaint);
    case kSlotScrollToRightEnd:
      return scrollToRightEnd(repaint);
    case kSlotHorizontalScrollEnded:
      return horizontalScrollEnded(repaint);
    case kSlotColumnRight:
      return columnRight(repaint);
    case kSlotColumnLeft:
      return columnLeft(repaint);
    case kSlotPageRight:
      return pageRight(repaint);
    case kSlotPageLeft:
      return pageLeft(repaint);
    case kSlotHorizontalThumb:
      return horizontalThumb(repaint, argument);
    case kSlotScrollToLeftEnd:
      return scrollToLeftEnd(repaint);
    case kSlotKeyDown:
      return keyDown(argument);
    default:
      return 0;
  }
}

void WindowObject::show(int command) { ShowWindow(window_, command == 0 ? SW_SHOW : command); }

RECT WindowObject::clientRect() const {
  RECT rect{};
  GetClientRect(window_, &rect);
  return rect;
}

// A partly visible last row or column counts.
int WindowObject::visibleRows() const {
  return (clientRect().bottom + characterHeight_ - 1) / characterHeight_;
}
int WindowObject::visibleColumns() const {
  return (clientRect().right + characterWidth_ - 1) / characterWidth_;
}

void WindowObject::clearFromRow(int row) {
  RECT area = clientRect();
  area.top = row * characterHeight_;
  auto brush = static_cast<std::uintptr_t>(GetClassWord(window_, GCW_HBRBACKGROUND));
  FillRect(paintContext_, &area, reinterpret_cast<HBRUSH>(brush));
}

void WindowObject::textOut(const char* text, int column, int row) {
  Application* application = Application::current();
  HGDIOBJ before = SelectObject(paintContext_, font_);
  SetTextColor(paintContext_, application->clientForeground());
  SetBkColor(paintContext_, application->clientBackground());
  TextOut(paintContext_, column * characterWidth_, row * characterHeight_, text, -1);
  SelectObject(paintContext_, before);
}

void WindowObject::scrollUpBelow(int rows) {
  RECT area = clientRect();
  area.top = (rows + 1) * characterHeight_;
  ScrollWindow(window_, 0, -characterHeight_, &area, nullptr);
}

void WindowObject::scrollDownBelow(int rows) {
  RECT area = clientRect();
  area.top = rows * characterHeight_;
  ScrollWindow(window_, 0, characterHeight_, &area, nullptr);
}

void WindowObject::invalidateAll() { InvalidateRect(window_, nullptr, 1); }

void WindowObject::setFont(const LOGFONT& font) {
  if (!stockFont_) DeleteObject(font_);
  font_ = CreateFontIndirect(&font);
  stockFont_ = false;
  measureFont();
  invalidateAll();
}

void WindowObject::measureFont() {
  HDC dc = GetDC(window_);
  HGDIOBJ before = SelectObject(dc, font_);
  TEXTMETRIC metrics{};
  GetTextMetrics(dc, &metrics);
  SelectObject(dc, before);
  ReleaseDC(window_, dc);
  characterWidth_ = metrics.tmAveCharWidth;
  characterHeight_ = metrics.tmHeight;
}

void WindowObject::addMenu(const char* text, CommandHandler handler, CommandTarget* object,
                           MemberHandler member, WORD shortcut) {
  if (!menu_) menu_ = isChild() ? CreatePopupMenu() : CreateMenu();
  lastTopId_ = Application::current()->allocateCommand(handler, object, member, this, shortcut);
  AppendMenu(menu_, MF_STRING, lastTopId_, text);
  ++topItems_;
  lastPopup_ = nullptr;
}

void WindowObject::addMenuItem(const char* text, CommandHandler handler, CommandTarget* object,
                               MemberHandler member, WORD shortcut) {
  if (topItems_ == 0) return;
  Application* application = Application::current();
  if (!lastPopup_) {
    application->freeCommand(lastTopId_);
    lastTopId_ = 0;
    lastPopup_ = CreatePopupMenu();
    char label[kMenuTextLength + 1] = {};
    auto position = static_cast<UINT>(topItems_ - 1);
    GetMenuString(menu_, position, label, sizeof label, MF_BYPOSITION);
    ModifyMenu(menu_, position, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(lastPopup_),
               label);
  }
  WORD id = application->allocateCommand(handler, object, member, this, shortcut);
  AppendMenu(lastPopup_, MF_STRING, id, text);
}

void WindowObject::addMenuSeparator() {
  if (lastPopup_) AppendMenu(lastPopup_, MF_SEPARATOR, 0, nullptr);
}

}  // namespace zt
