// The terminal program: ZT on the text-mode window system.  Every argument
// is a file name or a pattern; there are no options.
#include "shell/build_table.h"
#include "shell/program/program_session.h"
#include "shell/ztd/text_mode_session.h"

int main(int argc, char** argv) {
  using namespace zt;
  selectBuild(&kTerminalBuild);
  StartTextMode();
  auto* session = new ProgramSession;
  EndSessionOnSignal(session);
  if (session->start(argc - 1, argv + 1) && DispatchPending()) {
    session->tellAfterStart();
    RunTextModeLoop();
  }
  EndSessionOnSignal(nullptr);
  session->finish();
  delete session;
  EndTextMode();
}
