// The program's one Application: the busy flag, the font list, the command
// table, the instance and the frame window's object.
#pragma once

#include "adapter/windows_interface.h"
#include "shell/command_table.h"
#include "shell/command_target.h"
#include "support/collection.h"

namespace zt {

class WindowObject;

class Application : public CommandTarget {
 public:
  // Creates the command table and the frame window, titled with the
  // build's title at the system's default position and size.
  explicit Application(HINSTANCE instance);
  // Deletes the font list and its records and frees the command table; the
  // frame window is gone by then.
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The one instance, or null before it is made and after it is gone.
  static Application* current();

  WORD allocateCommand(CommandHandler handler, CommandTarget* object, MemberHandler member,
                       WindowObject* owner, WORD shortcut);
  // Reserves an id with no handler: a child window's id, a dialog field's.
  WORD reserveCommand(WindowObject* owner = nullptr) {
    return allocateCommand(nullptr, nullptr, nullptr, owner, 0);
  }
  void freeCommand(WORD id) { commands_->free(id); }
  WORD freeCommandCount() const { return commands_->freeCount(); }
  void freeCommandsOf(const WindowObject* owner) { commands_->freeOwnedBy(owner); }
  // Ids past the table's, for the items of a list that outgrows its 300
  // entries (the window list, one item per file named): from kFirstListId
  // up, never freed, every one running `handler`, the one handler of all
  // of them.  Past kLastListId, "Internal: Out of ID handles." as for the
  // table.
  static constexpr WORD kFirstListId = 0x1000;
  static constexpr WORD kLastListId = 0xEFFF;  // the system commands lie above
  WORD allocateListCommand(CommandHandler handler);
  WORD dispatchCommand(HWND window, WORD id, UINT message, LPARAM parameter) const {
    if (id >= kFirstListId && id < nextListId_) return listHandler_(window, id, message, parameter);
    return commands_->dispatch(window, id, message, parameter);
  }
  // Sends WM_COMMAND to the owner's window for the first entry whose
  // shortcut is `character` (any case) and whose owner is `owner`.
  bool runShortcut(WindowObject* owner, char character);

  // A copy of the logical font goes to the end of the font list.
  void addFont(const LOGFONT& font);
  WORD fontCount() const { return fonts_.count(); }
  const LOGFONT& font(WORD index) const;
  // "Face\tHeight" or "Face\tHt: Height": the first record with exactly
  // that face and height; null when none.
  const LOGFONT* findFont(const char* description) const;
  // The font a description names becomes every window's: the frame's,
  // each of its children's and each window made later.  A description that
  // matches no record changes nothing and answers false.
  bool selectFont(const char* description);
  // The font a new window takes: the one selected last, or "System\t8";
  // null when the list has neither.
  const LOGFONT* windowFont() const;

  bool busy() const { return busy_ != 0; }
  void setBusy(bool busy) { busy_ = busy ? 1 : 0; }
  HINSTANCE instance() const { return instance_; }
  WindowObject* frame() const { return frame_; }
  // The frame object is gone with its window.
  void frameDestroyed() { frame_ = nullptr; }
  HMENU windowListMenu() const { return windowListMenu_; }
  void setWindowListMenu(HMENU menu) { windowListMenu_ = menu; }
  // The client colours text is drawn in.
  COLORREF clientForeground() const { return clientForeground_; }
  COLORREF clientBackground() const { return clientBackground_; }
  void setClientColours(COLORREF foreground, COLORREF background) {
    clientForeground_ = foreground;
    clientBackground_ = background;
  }

 private:
  WORD busy_ = 0;
  Collection fonts_;
  const LOGFONT* selectedFont_ = nullptr;
  CommandTable* commands_;
  HINSTANCE instance_;
  WindowObject* frame_ = nullptr;
  HMENU windowListMenu_ = nullptr;
  CommandHandler listHandler_ = nullptr;
  WORD nextListId_ = kFirstListId;
  COLORREF clientForeground_ = RGB(0, 0, 0);
  COLORREF clientBackground_ = RGB(255, 255, 255);
};

}  // namespace zt
