// A window object made as a child of another window object's window, with
// the default size; the view windows derive from it.
#pragma once

#include "shell/window_object.h"

namespace zt {

class ChildWindow : public WindowObject {
 public:
  // `addStyle`: WS_ styles beside a child window's own.
  ChildWindow(const char* title, WindowObject* parent, DWORD addStyle);

  // Toggles the shown flag and shows the window when it becomes set.
  void firstShow();
  void setTitle(const char* text);

 private:
  WORD shown_ = 0;
};

}  // namespace zt
