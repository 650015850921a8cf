// The desktop program: ZT on the interface's layer over Qt.  The options
// are read before the desktop is opened, so that --help and --version
// need no display; every other argument is a file name or a pattern.
#include <QCoreApplication>
#include <cstdio>

#include "adapter/qt/desktop_session.h"
#include "adapter/windows_interface.h"
#include "shell/build_table.h"
#include "shell/message_box_presenter.h"
#include "shell/program/command_line.h"
#include "shell/program/program_session.h"
#include "shell/ztw/desktop_signals.h"
#include "shell/ztw/program_icon.h"

int main(int argc, char** argv) {
  using namespace zt;
  selectBuild(&kDesktopBuild);
  CommandLine options(argc - 1, argv + 1);
  if (options.request() != CommandLine::Request::kRun)
    return options.answer({"ztw", theBuild().versionLine}, stdout, stderr);
  if (!qt::StartDesktop("ztw", argc, argv)) return 1;
  UseProgramIcon();
  // Reports show in message boxes from now on, never as bare text.
  MessageBoxPresenter presenter;
  setReportPresenter(&presenter);
  auto* session = new ProgramSession;
  EndSessionOnSignal(session);
  MSG message{};
  if (session->start(options.nameCount(), options.names(), options.firstLine())) {
    // The frame and its first views are on the screen before any box.
    QCoreApplication::processEvents();
    session->tellAfterStart();
    while (GetMessage(&message, nullptr, 0, 0)) {
      TranslateMessage(&message);
      DispatchMessage(&message);
    }
  }
  EndSessionOnSignal(nullptr);
  session->finish();
  delete session;
  setReportPresenter(nullptr);
  qt::StopDesktop();
  return static_cast<int>(message.wParam);
}
