// The keys of a view.  Each moves the view as its scroll bars would, by
// the scroll messages of its own window, so a key and a click on a bar
// take one path.  Shift makes no difference; Ctrl picks a key's own row.
#include "viewer/view_window.h"

namespace zt {
namespace {

constexpr WORD kThumbEnd = 100;

struct Scroll {
  UINT message;  // 0: none
  WPARAM code;
  WORD position;
};

struct ViewKey {
  WPARAM virtualKey;
  bool control;
  Scroll scroll;
  Scroll then;
};

constexpr Scroll kNothing{0, 0, 0};
constexpr Scroll kFirstColumn{WM_HSCROLL, SB_THUMBPOSITION, 0};
constexpr Scroll kStart{WM_VSCROLL, SB_THUMBPOSITION, 0};
constexpr Scroll kEnd{WM_VSCROLL, SB_THUMBPOSITION, kThumbEnd};

constexpr ViewKey kViewKeys[] = {
    {VK_UP, false, {WM_VSCROLL, SB_LINEUP, 0}, kNothing},
    {VK_DOWN, false, {WM_VSCROLL, SB_LINEDOWN, 0}, kNothing},
    {VK_PRIOR, false, {WM_VSCROLL, SB_PAGEUP, 0}, kNothing},
    {VK_NEXT, false, {WM_VSCROLL, SB_PAGEDOWN, 0}, kNothing},
    {VK_LEFT, false, {WM_HSCROLL, SB_LINELEFT, 0}, kNothing},
    {VK_RIGHT, false, {WM_HSCROLL, SB_LINERIGHT, 0}, kNothing},
    {VK_LEFT, true, {WM_HSCROLL, SB_PAGELEFT, 0}, kNothing},
    {VK_RIGHT, true, {WM_HSCROLL, SB_PAGERIGHT, 0}, kNothing},
    // The start and the end of the file, back at its first column.
    {VK_HOME, false, kStart, kFirstColumn},
    {VK_END, false, kEnd, kFirstColumn},
    {VK_PRIOR, true, kStart, kFirstColumn},
    {VK_NEXT, true, kEnd, kFirstColumn},
};

}  // namespace

WORD ViewWindow::keyDown(WORD virtualKey) {
  const bool control = GetKeyState(static_cast<int>(VK_CONTROL)) < 0;
  for (const ViewKey& key : kViewKeys) {
    if (key.virtualKey != virtualKey || key.control != control) continue;
    SendMessage(window(), key.scroll.message, key.scroll.code, key.scroll.position);
    if (key.then.message) SendMessage(window(), key.then.message, key.then.code, key.then.position);
    return 1;
  }
  return 0;
}

}  // namespace zt
