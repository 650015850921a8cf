// The desktop the application's tests run on, in the windowing interface's
// own terms, so that the same test sources run on every implementation of
// it.  Each implementation has a library that defines this class for its
// own window system (the text build's is zt_text_desktop_testing, the
// layer over Qt's zt_qt_desktop_testing); the members marked "over the
// interface" are written once, in test_desktop.cpp, which each such
// library compiles in.  Nothing here
// names a type, a colour or a key code of one implementation.
//
// One desktop at a time.  The constructor starts the implementation's
// window system with no window on it and the key states of GetKeyState
// all up; the destructor shuts it down again, so every test starts from
// the same empty desktop.  The application registers its class and makes
// its windows itself, as it does in a program.
//
// Input is queued, not delivered: each event waits until a pass of a
// message loop reads it, one event a pass.  The passes may be the
// harness's own (runUntilIdle) or those of a nested loop, so input queued
// before a call that runs a modal dialog is what that dialog's loop
// reads.  When the queue is used up inside a loop the test does not drive
// (a modal dialog or a menu left open), the test fails and Escape keys
// unwind the loops instead of them spinning.  Separate clicks are never a
// double click.
//
// What is shown is read back as the application asked for it: the text
// it drew, the texts, checks and items of the controls it made, its
// windows' captions.  Units and rectangles are the interface's.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "adapter/windows_interface.h"

namespace zt::testing {

// The keys held down with a key, as flags.
inline constexpr unsigned kShiftHeld = 1;
inline constexpr unsigned kControlHeld = 2;
inline constexpr unsigned kAltHeld = 4;

enum class ControlKind { kStatic, kButton, kCheckBox, kEdit, kList, kOther };

struct ShownControl {
  int id;
  ControlKind kind;
  // What it reads: a static's or an edit field's text, a button's or a
  // check box's label, without the "&" that marks a hot key (a static of
  // SS_NOPREFIX shows its "&"s) and without the blanks that centre it in
  // its width; empty for a list box, whose items listItems reads.
  std::string text;
  bool operator==(const ShownControl&) const = default;
};

class TestDesktop {
 public:
  TestDesktop();
  ~TestDesktop();
  TestDesktop(const TestDesktop&) = delete;
  TestDesktop& operator=(const TestDesktop&) = delete;

  // ---- Input ----

  // A key pressed in the focused window with the keys `held` (kShiftHeld,
  // kControlHeld, kAltHeld): VK_ names, or a letter or digit as its
  // upper-case character.  Without Alt the window gets WM_KEYDOWN, and
  // WM_CHAR after it where the key types a character.
  void key(WPARAM virtualKey, unsigned held = 0);
  // Alt with a letter or digit: a menu's or a control's hot key.  Over
  // the interface.
  void altLetter(char letter);
  // Every character of `text` typed, each as the key that types it.
  void type(const char* text);
  // A left click, aimed when it is read, so that it may be queued before
  // the dialog exists: on the first control of the dialog on top whose
  // text is `text` (as ShownControl holds it: "Ok" for "&Ok"), or on item `index` of that
  // dialog's list box number `list` (0 the first it made).  A control or
  // item not shown then fails the test and the click is lost.
  void clickControl(std::string_view text);
  void clickListItem(int list, int index);

  // Runs `action` when a loop reaches this point of the queue with
  // nothing left to do, once everything queued before it was delivered
  // and drawn: a look at a modal dialog while its loop runs.
  void whenReached(std::function<void()> action);
  // What is queued after this waits until the program is idle again, as a
  // user who waits to see the screen before typing on: a long operation
  // that looks for Escape between its steps takes (and drops) only the
  // keys typed before it.
  void waitForScreen() {
    whenReached([] {});
  }
  // A key pressed once the queue is used up and the program has looked
  // for input `looks` more times without finding any: a user who stops a
  // long operation once it is under way.  One such key at a time.
  void keyAfterLooks(WPARAM virtualKey, int looks);
  // Loop passes until the queue is used up and nothing is left to deliver.
  void runUntilIdle();
  // Events queued and not yet read.
  int waitingInput() const;

  // ---- Time ----

  // The desktop's clock moves on by `milliseconds` at once, as if the
  // program had waited that long: the timers due by then are sent in the
  // next passes.  Nothing else moves the clock of a test desktop.
  void passTime(int milliseconds);
  // How long the program's last wait for input might have lasted, in
  // milliseconds, as the next timer bounds it; -1: until input came.
  int lastWaitMs() const;

  // ---- What is shown ----

  // The windows shown, bottom to top: the application's own (its frame
  // and the windows inside it), its dialogs and the message boxes; not a
  // dialog's controls, nor menus.
  std::vector<HWND> windows() const;
  // The dialog or message box on top; null when none shows.
  HWND topDialog() const;
  // The text the application drew in a window's client area with TextOut,
  // one string per text row (the client height over the text metrics'
  // height), each holding the latest character drawn at each column, a
  // blank where none was, cut to the columns the client area holds and
  // without trailing blanks; the code page is that of TextOut.  Empty for
  // a dialog or message box, whose controls say what it shows.  The text
  // build reads the rows from its screen cells, so a window laid over
  // another shows in the cells it covers, and a frame's client area shows
  // the desktop pattern where nothing was drawn: tests read the rows of
  // the windows inside the frame.
  std::vector<std::string> clientRows(HWND window) const;
  // One such row; empty past the last.  Over the interface.
  std::string clientRow(HWND window, int row) const;
  // A row as its cells show it, whatever the code page that drew it, in
  // UTF-8: each cell's character with the marks drawn on it, nothing for
  // the second cell of a wide character, without trailing blanks.  Empty
  // past the last row, and for a dialog or message box.
  std::string clientRowText(HWND window, int row) const;
  // Which columns of that row were last drawn with the colours GetSysColor
  // answers for the selection (COLOR_HIGHLIGHTTEXT on COLOR_HIGHLIGHT): a
  // '^' under each, a blank under the others, without trailing blanks.
  // Empty past the last row, and for a dialog or message box.  The text
  // build reads the cells' colours, so a row the window's own colours
  // draw in the selection's reads as selected too.
  std::string highlightedCells(HWND window, int row) const;
  // A dialog's or message box's controls, in the order it made them.
  std::vector<ShownControl> controls(HWND dialog) const;
  // Over the interface: SendDlgItemMessage with BM_GETCHECK, and with
  // LB_GETCOUNT and LB_GETTEXT.
  bool checked(HWND dialog, int id) const;
  std::vector<std::string> listItems(HWND dialog, int id) const;
  // The id of the first control of `dialog` whose text is `text`; -1 for
  // none.  Over the interface.
  int controlId(HWND dialog, std::string_view text) const;
  // Whether `text` is part of what a shown window shows: its caption, its
  // client rows, its controls' texts or its list boxes' items.  Over the
  // interface.
  bool shows(std::string_view text) const;
  // MessageBeep calls since the start.
  int beeps() const;
  // The interface's functions called since the start that this
  // implementation does not carry out, by name, in order.
  std::vector<std::string> unsupportedCalls() const;

  // What the implementation keeps, for its own tests, which alone know it.
  struct Backend;
  Backend& backend() { return *backend_; }

 private:
  std::unique_ptr<Backend> backend_;
};

}  // namespace zt::testing
