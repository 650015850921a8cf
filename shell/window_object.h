// One object per program window, bound to its window through the first
// window long.  WNDPROC turns the window's messages into calls of the
// virtual operations, declared here in their fixed slot order; the .cpp's
// slot table binds each slot to the message that calls it.  Every base
// operation does nothing and answers 0.  Each scroll operation fills
// `repaint` with the area to paint again and answers non-zero when the
// view changed.
#pragma once

#include "adapter/windows_interface.h"
#include "shell/command_target.h"

namespace zt {

enum WindowSlot : int {
  kSlotDestroy = 0,
  kSlotPaint,
  kSlotScrollToEnd,
  kSlotVerticalScrollEnded,
  kSlotLineDown,
  kSlotLineUp,
  kSlotPageDown,
  kSlotPageUp,
  kSlotVerticalThumb,
  kSlotScrollToStart,
  kSlotScrollToRightEnd,
  kSlotHorizontalScrollEnded,
  kSlotColumnRight,
  kSlotColumnLeft,
  kSlotPageRight,
  kSlotPageLeft,
  kSlotHorizontalThumb,
  kSlotScrollToLeftEnd,
  kSlotKeyDown,
  kWindowSlotCount,
};

// The slot a WM_VSCROLL or WM_HSCROLL code calls; -1 for none (thumb
// tracking and codes outside the table).
int ScrollSlot(UINT message, WPARAM code);

class WindowObject : public CommandTarget {
 public:
  // Creates the window (see the .cpp for the style and position rules);
  // WM_CREATE binds this object to it.  `instance` 0 means the
  // Application's; `parent` 0 makes a top-level window.  The WS_ styles
  // `addStyle` are added to the kind's own, then `removeStyle` taken away.
  WindowObject(const char* title, HINSTANCE instance, HWND parent, DWORD addStyle,
               DWORD removeStyle, int width, int height);
  WindowObject(const WindowObject&) = delete;
  WindowObject& operator=(const WindowObject&) = delete;

  // Slot 0: frees the command ids of its menu and its own, detaches and
  // destroys the menu, and deletes the object when asked.
  virtual void destroy(bool deleteObject);
  virtual WORD paint() { return 0; }
  virtual WORD scrollToEnd(RECT&) { return 0; }
  virtual WORD verticalScrollEnded(RECT&) { return 0; }
  virtual WORD lineDown(RECT&) { return 0; }
  virtual WORD lineUp(RECT&) { return 0; }
  virtual WORD pageDown(RECT&) { return 0; }
  virtual WORD pageUp(RECT&) { return 0; }
  virtual WORD verticalThumb(RECT&, WORD /*position*/) { return 0; }
  virtual WORD scrollToStart(RECT&) { return 0; }
  virtual WORD scrollToRightEnd(RECT&) { return 0; }
  virtual WORD horizontalScrollEnded(RECT&) { return 0; }
  virtual WORD columnRight(RECT&) { return 0; }
  virtual WORD columnLeft(RECT&) { return 0; }
  virtual WORD pageRight(RECT&) { return 0; }
  virtual WORD pageLeft(RECT&) { return 0; }
  virtual WORD horizontalThumb(RECT&, WORD /*position*/) { return 0; }
  virtual WORD scrollToLeftEnd(RECT&) { return 0; }
  // Non-zero: handled.
  virtual WORD keyDown(WORD /*virtualKey*/) { return 0; }
  // WM_CHAR, after the key's WM_KEYDOWN: the character the key types, in
  // code page 437.  Called by name, as no slot is bound to it.  Non-zero:
  // handled.
  virtual WORD characterTyped(char /*character*/) { return 0; }
  // A WM_COMMAND reached the window, before its handler runs; called by
  // name too.
  virtual void commandArrives() {}
  // Beside the slots: a message the object asked for itself (WM_TIMER of
  // its timers, the message of a descriptor it watches); true when
  // handled.
  virtual bool ownMessage(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) { return false; }

  // Calls the operation in `slot` (a scroll slot or kSlotKeyDown);
  // `argument` is the thumb position or the virtual key.
  WORD callSlot(int slot, RECT& repaint, WORD argument);

  HWND window() const { return window_; }
  HMENU menu() const { return menu_; }
  HFONT font() const { return font_; }
  int characterWidth() const { return characterWidth_; }
  int characterHeight() const { return characterHeight_; }
  DWORD style() const { return style_; }
  bool isChild() const { return (style_ & WS_CHILD) != 0; }
  // Valid while painting.
  HDC paintContext() const { return paintContext_; }
  const RECT& paintRect() const { return paintRect_; }

  // WNDPROC's hooks: binding at WM_CREATE and the paint record.
  void bind(HWND window) { window_ = window; }
  void beginPaint(HDC dc, const RECT& area) {
    paintContext_ = dc;
    paintRect_ = area;
  }
  void endPaint() { paintContext_ = nullptr; }

  // ShowWindow; 0 means SW_SHOW.
  void show(int command);
  int visibleRows() const;
  // The rows wholly inside the client area, at least one: a desktop's
  // client need not end at a row's edge.
  int wholeRows() const;
  int visibleColumns() const;
  void textOut(const char* text, int column, int row);
  // In the colours of what is selected.
  void selectedTextOut(const char* text, int column, int row);
  void scrollUpBelow(int rows);
  void scrollDownBelow(int rows);
  void invalidateAll();
  void setFont(const LOGFONT& font);

  // A top-level item: the menu is made on first use (a pop-up for a child
  // window, a menu bar otherwise).
  void addMenu(const char* text, CommandHandler handler, CommandTarget* object,
               MemberHandler member, WORD shortcut);
  // An item of the last top-level item, which becomes a pop-up on first
  // use; answers its command id (0 when there is no top-level item).
  WORD addMenuItem(const char* text, CommandHandler handler, CommandTarget* object,
                   MemberHandler member, WORD shortcut);
  void addMenuSeparator();

 protected:
  virtual ~WindowObject();

 private:
  void measureFont();
  RECT clientRect() const;
  void drawText(const char* text, int column, int row, COLORREF foreground, COLORREF background);

  HWND window_ = nullptr;
  HMENU menu_ = nullptr;
  HFONT font_ = nullptr;
  bool stockFont_ = true;
  int characterWidth_ = 0;
  int characterHeight_ = 0;
  HDC paintContext_ = nullptr;
  RECT paintRect_{};
  DWORD style_ = 0;
  // The menu's last top-level item and its pop-up (null until it has one).
  int topItems_ = 0;
  WORD lastTopId_ = 0;
  HMENU lastPopup_ = nullptr;
};

}  // namespace zt
