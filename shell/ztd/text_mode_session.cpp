#include "shell/ztd/text_mode_session.h"

#include <cstdlib>

#include "shell/message_box_presenter.h"
#include "shell/program/program_session.h"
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

ProgramSession* endingSession = nullptr;

// In the main flow, at the terminal's next wait or flush, perhaps deep in a
// dialog's loop or a progress window: nothing is taken down, the files are
// written as Exit writes them and the program ends.  No box may wait for a
// key now; the terminal may be gone.
void endOnSignal(int) {
  SilentPresenter silent;
  setReportPresenter(&silent);
  if (endingSession) endingSession->saveAtOnce();
  SaveColourScheme();
}

}  // namespace

void EndSessionOnSignal(ProgramSession* session) {
  endingSession = session;
  setEndRequestHandler(endOnSignal);
}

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
