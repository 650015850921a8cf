// The application's way of working, rehearsed on the terminal: the shell's
// frame and a document window, a menu bar whose items and Alt+letter
// shortcuts run through the command table, the three standard boxes, a
// dialog of every control class and a progress run.  Everything after the
// start-up goes through the windowing interface.
#include "adapter/windows_interface.h"
#include "examples/interface_demo/demo_commands.h"
#include "examples/interface_demo/demo_document.h"
#include "shell/application.h"
#include "shell/build_table.h"
#include "shell/dialog_list.h"
#include "shell/exported_procedures.h"
#include "terminal/terminal.h"
#include "textwin/controls/control_classes.h"
#include "textwin/menus/window_manager.h"
#include "textwin/scheme/colour_scheme.h"
#include "textwin/screen/screen.h"
#include "textwin/windows/event_codes.h"
#include "textwin/windows/event_dispatch.h"
#include "textwin/windows/window_system.h"

int main() {
  using namespace zt;
  selectBuild(&kTerminalBuild);
  auto* terminal = new Terminal;
  installScreen(terminal);
  auto* scheme = new ColourScheme;
  scheme->setShadows(true);
  installColourScheme(scheme);
  StartWindowSystem(terminal);
  InstallControlClasses();
  InstallMenuClasses();

  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = &zt::WNDPROC;
  windowClass.cbWndExtra = kWindowBytes;
  windowClass.lpszClassName = theBuild().title;
  windowClass.hbrBackground = CreateSolidBrush(RGB(0, 0, 170));
  RegisterClass(&windowClass);
  auto* dialogs = new DialogList;
  auto* application = new Application(nullptr);
  WindowObject* frame = application->frame();
  AddDemoMenus(frame);
  frame->show(0);
  auto* document = new DemoDocument(frame);
  document->firstShow();
  SetWindowPos(document->window(), nullptr, 2 * 8, 1 * 8, 60 * 8, 16 * 8, 0);

  while (DispatchEvents()) {
  }
  if (application->frame()) DestroyWindow(application->frame()->window());
  delete application;
  delete dialogs;
  SendEvent(nullptr, EV_QUIT);
}
