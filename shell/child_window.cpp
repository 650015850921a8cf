/*
 * Makes a window inside its parent's window and shows it on every other firstShow call, beginning
 * with the first.
 */
#include "shell/child_window.h"

namespace zt {

ChildWindow::ChildWindow(const char* title, WindowObject* parent, DWORD addStyle)
    : WindowObject(title, nullptr, parent->window(), addStyle, 0, CW_USEDEFAULT, CW_USEDEFAULT) {}

void ChildWindow::firstShow() {
  shown_ = shown_ ? 0 : 1;
  if (shown_) show(0);
}

void ChildWindow::setTitle(const char* text) { SetWindowText(window(), text); }

}  // namespace zt
