/*
 * Brings up the text-mode session, runs dispatcher passes until one answers 0, and shuts down in
 * roughly the reverse order.
 */
#include "shell/ztd/text_mode_session.h"

#include <cstdlib>

#include "adapter/text/message_box.h"
#include "shell/ztd/control_panel.h"
#include "support/error_report.h"
#include "terminal/terminal.h"
#include "textwin/controls/control_classes.h"
#include "textwin/menus/window_manager.h"
#include "textwin/scheme/colour_scheme.h"
#include "textwin/screen/screen.h"
#include "textwin/windows/event_codes.h"
#include "textwin/windows/event_dispatch.h"
#include "textwin/windows/window_system.h"

namespace zt {
namespace {

// Reports must never reach the terminal as bare text under the screen.
MessageBoxPresenter presenter;

}  // namespace

void StartTextMode() {
  auto* terminal = new Terminal;
  installScreen(terminal);
  LoadColourScheme();
  StartWindowSystem(terminal);
  InstallControlClasses();
  InstallMenuClasses();
  InstallControlPanel();
  setReportPresenter(&presenter);
}

bool DispatchPending() { return DispatchEvents() != 0; }

void RunTextModeLoop() {
  while (DispatchEvents()) {
  }
}

void EndTextMode() {
  // Cleared first, so a report during shutdown no longer opens a message box on a window system
  // about to quit.
  setReportPresenter(nullptr);
  // Must precede EV_QUIT, which ends the program.
  SaveColourScheme();
  SendEvent(nullptr, EV_QUIT);
  // Keeps the [[noreturn]] promise should SendEvent return.
  std::exit(0);
}

}  // namespace zt
