// The application shell on the test desktop: the terminal build's row,
// whose behaviour the shell's tests hold it to on every desktop, the
// program's window class served by WNDPROC, the dialog list and the
// Application with its frame shown, as the program's start-up leaves them.
// The frame is closed again at the end, which deletes its window object.
#pragma once

#include <gtest/gtest.h>

#include "shell/application.h"
#include "shell/build_table.h"
#include "shell/dialog_list.h"
#include "shell/exported_procedures.h"
#include "shell/window_object.h"
#include "testing/desktop/build_row_scope.h"
#include "testing/desktop/test_desktop.h"

namespace zt::testing {

// Registers the program's one class, before the Application makes the
// frame of it.
struct ProgramClassRegistration {
  ProgramClassRegistration() {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = &zt::WNDPROC;
    windowClass.cbWndExtra = kWindowBytes;
    windowClass.lpszClassName = theBuild().title;
    RegisterClass(&windowClass);
  }
};

class ShellDesktopTest : public ::testing::Test {
 protected:
  ShellDesktopTest() {
    frameWindow_ = application_.frame()->window();
    application_.frame()->show(0);
    desktop_.runUntilIdle();
  }
  ~ShellDesktopTest() override {
    if (application_.frame()) DestroyWindow(frameWindow_);
  }

  WindowObject& frame() { return *application_.frame(); }
  HWND frameWindow() const { return frameWindow_; }

  BuildRowScope build_{kTerminalBuild};
  TestDesktop desktop_;
  ProgramClassRegistration registration_;
  DialogList dialogs_;
  Application application_{nullptr};

 private:
  HWND frameWindow_ = nullptr;
};

}  // namespace zt::testing
