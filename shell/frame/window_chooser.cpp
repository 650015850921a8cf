#include "shell/frame/window_chooser.h"

#include <cstring>

#include "shell/application.h"
#include "shell/frame/frame_window.h"
#include "shell/frame/more_windows.h"
#include "support/char_buf.h"
#include "viewer/view_window.h"

namespace zt {
namespace {

constexpr int kNameSize = 4096;

// The name a window answers to: a view's file's full name (file names may
// hold blanks, so the status-line title cannot be split into words), any
// other window's title.
bool showsName(HWND window, const char* name) {
  auto* object = reinterpret_cast<WindowObject*>(GetWindowLongPtr(window, 0));
  if (auto* view = dynamic_cast<ViewWindow*>(object)) {
    const char* own = view->fileName();
    return own && std::strcmp(own, name) == 0;
  }
  CharBuf title(kNameSize);
  GetWindowText(window, title.data(), title.capacity());
  return std::strcmp(title.data(), name) == 0;
}

}  // namespace

WORD ChooseListedWindow(HWND window, WORD id, UINT message, LPARAM) {
  if (message != WM_COMMAND) return 0;
  FrameWindow* frame = FrameWindow::current();
  if (!frame) return 0;
  CharBuf name(kNameSize);
  const WindowMenu& list = frame->windowMenu();
  if (id == list.moreId()) {
    if (!ChooseMoreWindows(list, name)) return 1;
  } else if (!list.nameOf(id, name)) {
    return 0;
  }
  HWND shown = showsName(window, name.data()) ? window : nullptr;
  for (HWND child = GetWindow(window, GW_CHILD); child && !shown;
       child = GetNextWindow(child, GW_HWNDNEXT)) {
    if (showsName(child, name.data())) shown = child;
  }
  if (shown) {
    SetFocus(shown);
  } else {
    frame->openView(name.data());
  }
  return 1;
}

}  // namespace zt
