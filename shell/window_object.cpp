/*
 * Creates a program window and turns its messages into virtual calls, draws text on a grid of
 * character cells and builds the window's menu. A scroll message goes through ScrollSlot to a slot
 * number, and callSlot looks that number up in the same table to run the operation. The
 * constructor needs a current Application, which supplies the font record and command ids;
 * measureFont sets the cell size that drawing, scrolling and the row counts rely on. Text can be
 * drawn only between beginPaint and endPaint, and destroy gives back the ids and the menu.
 */
#include "shell/window_object.h"

#include "shell/application.h"
#include "shell/build_table.h"

namespace zt {
namespace {

// The styles before the caller's changes: a captioned, sizable window with
// a system menu and minimise and maximise boxes; a child clips its
// siblings, a top-level window its children.
constexpr DWORD kFrameStyle =
    WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD kChildStyle = WS_CHILD | WS_CLIPSIBLINGS | kFrameStyle;
constexpr DWORD kTopLevelStyle = WS_CLIPCHILDREN | kFrameStyle;
constexpr int kMenuTextLength = 79;

// The slots in their order: the message (and scroll code) each is called
// for, and the call.  Destroy and paint are called by name.
struct SlotBinding {
  WindowSlot slot;
  UINT message;
  WPARAM code;
  WORD (*call)(WindowObject& object, RECT& repaint, WORD argument);
};

// The lambdas capture nothing, so they convert to plain function pointers and the table stays
// constexpr; they call virtually, so a derived class's override runs.
constexpr SlotBinding kSlots[] = {
    {kSlotDestroy, WM_DESTROY, 0, nullptr},
    {kSlotPaint, WM_PAINT, 0, nullptr},
    {kSlotScrollToEnd, WM_VSCROLL, SB_BOTTOM,
     [](WindowObject& o, RECT& r, WORD) { return o.scrollToEnd(r); }},
    {kSlotVerticalScrollEnded, WM_VSCROLL, SB_ENDSCROLL,
     [](WindowObject& o, RECT& r, WORD) { return o.verticalScrollEnded(r); }},
    {kSlotLineDown, WM_VSCROLL, SB_LINEDOWN,
     [](WindowObject& o, RECT& r, WORD) { return o.lineDown(r); }},
    {kSlotLineUp, WM_VSCROLL, SB_LINEUP,
     [](WindowObject& o, RECT& r, WORD) { return o.lineUp(r); }},
    {kSlotPageDown, WM_VSCROLL, SB_PAGEDOWN,
     [](WindowObject& o, RECT& r, WORD) { return o.pageDown(r); }},
    {kSlotPageUp, WM_VSCROLL, SB_PAGEUP,
     [](WindowObject& o, RECT& r, WORD) { return o.pageUp(r); }},
    {kSlotVerticalThumb, WM_VSCROLL, SB_THUMBPOSITION,
     [](WindowObject& o, RECT& r, WORD position) { return o.verticalThumb(r, position); }},
    {kSlotScrollToStart, WM_VSCROLL, SB_TOP,
     [](WindowObject& o, RECT& r, WORD) { return o.scrollToStart(r); }},
    {kSlotScrollToRightEnd, WM_HSCROLL, SB_RIGHT,
     [](WindowObject& o, RECT& r, WORD) { return o.scrollToRightEnd(r); }},
    {kSlotHorizontalScrollEnded, WM_HSCROLL, SB_ENDSCROLL,
     [](WindowObject& o, RECT& r, WORD) { return o.horizontalScrollEnded(r); }},
    {kSlotColumnRight, WM_HSCROLL, SB_LINERIGHT,
     [](WindowObject& o, RECT& r, WORD) { return o.columnRight(r); }},
    {kSlotColumnLeft, WM_HSCROLL, SB_LINELEFT,
     [](WindowObject& o, RECT& r, WORD) { return o.columnLeft(r); }},
    {kSlotPageRight, WM_HSCROLL, SB_PAGERIGHT,
     [](WindowObject& o, RECT& r, WORD) { return o.pageRight(r); }},
    {kSlotPageLeft, WM_HSCROLL, SB_PAGELEFT,
     [](WindowObject& o, RECT& r, WORD) { return o.pageLeft(r); }},
    {kSlotHorizontalThumb, WM_HSCROLL, SB_THUMBPOSITION,
     [](WindowObject& o, RECT& r, WORD position) { return o.horizontalThumb(r, position); }},
    {kSlotScrollToLeftEnd, WM_HSCROLL, SB_LEFT,
     [](WindowObject& o, RECT& r, WORD) { return o.scrollToLeftEnd(r); }},
    {kSlotKeyDown, WM_KEYDOWN, 0, [](WindowObject& o, RECT&, WORD key) { return o.keyDown(key); }},
};

// Entry i must hold slot i, because callSlot indexes the table directly. Swapping line down (4)
// and line up (5) would meet slot 5 at index 4 and stop the build; the final count catches a
// missing last entry.
constexpr bool slotsInOrder() {
  int index = 0;
  for (const SlotBinding& binding : kSlots) {
    if (binding.slot != index++) return false;
  }
  return index == kWindowSlotCount;
}
static_assert(slotsInOrder(), "one binding per slot, in slot order");

}  // namespace

int ScrollSlot(UINT message, WPARAM code) {
  // Without this test WM_KEYDOWN with code 0 would match its own table entry and pass for a
  // scroll. Code 1 answers slot 4 for WM_VSCROLL and slot 12 for WM_HSCROLL.
  if (message != WM_VSCROLL && message != WM_HSCROLL) return -1;
  for (const SlotBinding& binding : kSlots) {
    if (binding.message == message && binding.code == code) return binding.slot;
  }
  return -1;
}

WindowObject::WindowObject(const char* title, HINSTANCE instance, HWND parent, DWORD addStyle,
                           DWORD removeStyle, int width, int height) {
  Application* application = Application::current();
  // Removal comes last, so a style in both arguments ends up off.
  style_ = ((parent ? kChildStyle : kTopLevelStyle) | addStyle) & ~removeStyle;
  int x = CW_USEDEFAULT;
  int y = 0;
  if (parent) {
    x = 0;
    // For a child window the menu argument of CreateWindow carries its id; reserving it under
    // `this` lets destroy free it with the menu's ids.
    WORD childId = application->reserveCommand(this);
    menu_ = reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(childId));
  }
  if (!instance) instance = application->instance();
  CreateWindow(theBuild().title, title, style_, x, y, width, height, parent, menu_, instance, this);
  // That was an id, not a menu: left here, it would keep addMenu from creating a menu and be
  // passed to DestroyMenu in destroy.
  menu_ = nullptr;

  if (const LOGFONT* record = application->windowFont()) {
    font_ = CreateFontIndirect(record);
    stockFont_ = false;
  }
  // Covers a failed CreateFontIndirect as well as a missing record; the flag then keeps setFont
  // from deleting the system's font.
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
  // Neither this method nor its caller may touch a member after this.
  if (deleteObject) delete this;
}

WORD WindowObject::callSlot(int slot, RECT& repaint, WORD argument) {
  // Destroy and paint have a null `call`, so they answer 0 here just as a number out of range
  // does.
  if (slot < 0 || slot >= kWindowSlotCount || !kSlots[slot].call) return 0;
  return kSlots[slot].call(*this, repaint, argument);
}

// SW_HIDE is 0 too, so this cannot hide the window.
void WindowObject::show(int command) { ShowWindow(window_, command == 0 ? SW_SHOW : command); }

RECT WindowObject::clientRect() const {
  RECT rect{};
  GetClientRect(window_, &rect);
  return rect;
}

// A partly visible last row or column counts.
int WindowObject::visibleRows() const {
  // Rounds up: 100 pixels at 16 a row give 115 / 16 = 7 rows, where wholeRows gives 6.
  return (clientRect().bottom + characterHeight_ - 1) / characterHeight_;
}
int WindowObject::wholeRows() const {
  const int rows = clientRect().bottom / characterHeight_;
  return rows < 1 ? 1 : rows;
}
int WindowObject::visibleColumns() const {
  return (clientRect().right + characterWidth_ - 1) / characterWidth_;
}

void WindowObject::textOut(const char* text, int column, int row) {
  Application* application = Application::current();
  drawText(text, column, row, application->clientForeground(), application->clientBackground());
}

void WindowObject::selectedTextOut(const char* text, int column, int row) {
  drawText(text, column, row, GetSysColor(COLOR_HIGHLIGHTTEXT), GetSysColor(COLOR_HIGHLIGHT));
}

void WindowObject::drawText(const char* text, int column, int row, COLORREF foreground,
                            COLORREF background) {
  // The old font goes back in below, so that font_ is not left selected in a context when it is
  // deleted.
  HGDIOBJ before = SelectObject(paintContext_, font_);
  SetTextColor(paintContext_, foreground);
  SetBkColor(paintContext_, background);
  TextOut(paintContext_, column * characterWidth_, row * characterHeight_, text, -1);
  SelectObject(paintContext_, before);
}

void WindowObject::scrollUpBelow(int rows) {
  RECT area = clientRect();
  // With `rows` 2 and a height of 16 the area starts at 48 and moves up to 32: row 3 covers row 2,
  // rows 0 and 1 stay.
  area.top = (rows + 1) * characterHeight_;
  ScrollWindow(window_, 0, -characterHeight_, &area, nullptr);
}

void WindowObject::scrollDownBelow(int rows) {
  RECT area = clientRect();
  // The counterpart: the area from 32 moves to 48, which frees row 2 for a new line.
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

WORD WindowObject::addMenuItem(const char* text, CommandHandler handler, CommandTarget* object,
                               MemberHandler member, WORD shortcut) {
  if (topItems_ == 0) return 0;
  Application* application = Application::current();
  if (!lastPopup_) {
    // A pop-up sends no command of its own, so the id of the former plain item goes back to the
    // table.
    application->freeCommand(lastTopId_);
    lastTopId_ = 0;
    lastPopup_ = CreatePopupMenu();
    char label[kMenuTextLength + 1] = {};
    auto position = static_cast<UINT>(topItems_ - 1);
    // ModifyMenu replaces the text along with the kind of item, so the label is read back first,
    // cut to 79 characters if longer.
    GetMenuString(menu_, position, label, sizeof label, MF_BYPOSITION);
    ModifyMenu(menu_, position, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(lastPopup_),
               label);
  }
  WORD id = application->allocateCommand(handler, object, member, this, shortcut);
  AppendMenu(lastPopup_, MF_STRING, id, text);
  return id;
}

void WindowObject::addMenuSeparator() {
  // A separator before the first item of a pop-up is dropped.
  if (lastPopup_) AppendMenu(lastPopup_, MF_SEPARATOR, 0, nullptr);
}

}  // namespace zt
