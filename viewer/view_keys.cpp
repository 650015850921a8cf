// The keys of a view.  Each moves the view as its scroll bars would, by
// the scroll messages of its own window, so a key and a click on a bar
// take one path; or runs a command of a menu as its Alt key does.  Keys
// come as WM_KEYDOWN with their virtual key and, when they type one, as
// WM_CHAR with their character: the pager's letters are characters, so
// that Shift+g is "G" on any keyboard.  Shift makes no other difference;
// Ctrl picks a key's own row.
#include "shell/application.h"
#include "shell/key_guide.h"
#include "viewer/view_window.h"

namespace zt {
namespace {

constexpr WORD kThumbEnd = 100;

struct Scroll {
  UINT message;  // 0: none
  WPARAM code;
  WORD position;
};

// A menu command by its Alt letter: the view's own, or the frame's.
struct MenuCommand {
  char letter;  // 0: none
  bool frame;
};

struct ViewKey {
  UINT message;  // WM_KEYDOWN: `key` is a virtual key; WM_CHAR: a character
  WPARAM key;
  bool control;
  Scroll scroll;
  Scroll then;
  MenuCommand command;
  bool keyGuide;
};

constexpr Scroll kNothing{0, 0, 0};
constexpr Scroll kFirstColumn{WM_HSCROLL, SB_THUMBPOSITION, 0};
constexpr Scroll kStart{WM_VSCROLL, SB_THUMBPOSITION, 0};
constexpr Scroll kEnd{WM_VSCROLL, SB_THUMBPOSITION, kThumbEnd};
constexpr Scroll kLineUp{WM_VSCROLL, SB_LINEUP, 0};
constexpr Scroll kLineDown{WM_VSCROLL, SB_LINEDOWN, 0};
constexpr Scroll kPageUp{WM_VSCROLL, SB_PAGEUP, 0};
constexpr Scroll kPageDown{WM_VSCROLL, SB_PAGEDOWN, 0};

constexpr ViewKey scrolls(UINT message, WPARAM key, bool control, Scroll scroll,
                          Scroll then = kNothing) {
  return {message, key, control, scroll, then, {0, false}, false};
}
constexpr ViewKey runs(WPARAM character, MenuCommand command) {
  return {WM_CHAR, character, false, kNothing, kNothing, command, false};
}

constexpr MenuCommand kFind{'S', false};
constexpr MenuCommand kFindNext{'N', false};
constexpr MenuCommand kExit{'X', true};

constexpr ViewKey kViewKeys[] = {
    scrolls(WM_KEYDOWN, VK_UP, false, kLineUp),
    scrolls(WM_KEYDOWN, VK_DOWN, false, kLineDown),
    scrolls(WM_KEYDOWN, VK_PRIOR, false, kPageUp),
    scrolls(WM_KEYDOWN, VK_NEXT, false, kPageDown),
    scrolls(WM_KEYDOWN, VK_LEFT, false, {WM_HSCROLL, SB_LINELEFT, 0}),
    scrolls(WM_KEYDOWN, VK_RIGHT, false, {WM_HSCROLL, SB_LINERIGHT, 0}),
    scrolls(WM_KEYDOWN, VK_LEFT, true, {WM_HSCROLL, SB_PAGELEFT, 0}),
    scrolls(WM_KEYDOWN, VK_RIGHT, true, {WM_HSCROLL, SB_PAGERIGHT, 0}),
    // The start and the end of the file, back at its first column.
    scrolls(WM_KEYDOWN, VK_HOME, false, kStart, kFirstColumn),
    scrolls(WM_KEYDOWN, VK_END, false, kEnd, kFirstColumn),
    scrolls(WM_KEYDOWN, VK_PRIOR, true, kStart, kFirstColumn),
    scrolls(WM_KEYDOWN, VK_NEXT, true, kEnd, kFirstColumn),
    {WM_KEYDOWN, VK_F1, false, kNothing, kNothing, {0, false}, true},
    // A pager's keys.
    scrolls(WM_CHAR, ' ', false, kPageDown),
    scrolls(WM_CHAR, 'b', false, kPageUp),
    scrolls(WM_CHAR, 'j', false, kLineDown),
    scrolls(WM_CHAR, 'k', false, kLineUp),
    scrolls(WM_CHAR, 'g', false, kStart, kFirstColumn),
    scrolls(WM_CHAR, 'G', false, kEnd, kFirstColumn),
    runs('/', kFind),
    runs('n', kFindNext),
    runs('q', kExit),
};

}  // namespace

// The window may be gone afterwards: a command (Close, Exit) can destroy it.
WORD ViewWindow::pressKey(UINT message, WPARAM key) {
  const bool control = GetKeyState(static_cast<int>(VK_CONTROL)) < 0;
  for (const ViewKey& entry : kViewKeys) {
    if (entry.message != message || entry.key != key || entry.control != control) continue;
    if (entry.keyGuide) {
      RunKeyGuide();
    } else if (entry.command.letter) {
      WindowObject* owner = entry.command.frame ? context_.frame : this;
      Application::current()->runShortcut(owner, entry.command.letter);
    } else {
      SendMessage(window(), entry.scroll.message, entry.scroll.code, entry.scroll.position);
      if (entry.then.message) {
        // A scroll that finds a paint pending is dropped: the first one's
        // paint is done before the second.
        UpdateWindow(window());
        SendMessage(window(), entry.then.message, entry.then.code, entry.then.position);
      }
    }
    return 1;
  }
  return 0;
}

WORD ViewWindow::keyDown(WORD virtualKey) { return pressKey(WM_KEYDOWN, virtualKey); }

WORD ViewWindow::characterTyped(char character) {
  return pressKey(WM_CHAR, static_cast<unsigned char>(character));
}

}  // namespace zt
