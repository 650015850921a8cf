// The terminal program: ZT on the text-mode window system.  The options
// are read before the terminal is taken over; every other argument is a
// file name or a pattern.  With none and data on standard input (a pipe,
// a file), that is what is viewed, as "-" would name it.
#include <cstdio>

#include "engine/stream/stream_copies.h"
#include "shell/build_table.h"
#include "shell/program/command_line.h"
#include "shell/program/program_session.h"
#include "shell/ztd/text_mode_session.h"

int main(int argc, char** argv) {
  using namespace zt;
  selectBuild(&kTerminalBuild);
  CommandLine options(argc - 1, argv + 1);
  if (options.request() != CommandLine::Request::kRun)
    return options.answer({"ztd", theBuild().versionLine}, stdout, stderr);
  static const char* const kStandardInput[] = {"-"};
  int count = options.nameCount();
  const char* const* names = options.names();
  if (count == 0 && standardInputCarriesData()) {
    count = 1;
    names = kStandardInput;
  }
  StartTextMode();
  auto* session = new ProgramSession;
  EndSessionOnSignal(session);
  if (session->start(count, names, options.firstLine()) && DispatchPending()) {
    session->tellAfterStart();
    RunTextModeLoop();
  }
  EndSessionOnSignal(nullptr);
  session->finish();
  delete session;
  EndTextMode();
}
