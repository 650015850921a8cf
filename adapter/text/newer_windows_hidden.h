// The newer document windows that overlap a window, hidden while the
// window is changed underneath them: newest first at the start, shown
// again oldest first at the end of the scope, each followed by EV_PAINT,
// so every save-under copy is taken again over the changed window.
#pragma once

#include "textwin/windows/text_window.h"

namespace zt {

class WindowsNewestFirst;

class NewerWindowsHidden {
 public:
  explicit NewerWindowsHidden(const TextWindow* window);
  ~NewerWindowsHidden();
  NewerWindowsHidden(const NewerWindowsHidden&) = delete;
  NewerWindowsHidden& operator=(const NewerWindowsHidden&) = delete;

 private:
  TextWindow* at(int index) const;

  WindowsNewestFirst* newer_;
};

}  // namespace zt
