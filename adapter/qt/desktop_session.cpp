/*
 * Starts and ends Qt's application object, which `application` holds in between. Starting checks
 * the environment first, because Qt answers a platform it cannot start by ending the process; a
 * message handler installed just for that time turns this into one line. Stopping ends the windows
 * first and the application object last.
 */
#include "adapter/qt/desktop_session.h"

#include <QApplication>
#include <QByteArray>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "adapter/qt/device_context.h"
#include "adapter/qt/layer_internals.h"
#include "adapter/qt/message_queue.h"
#include "adapter/qt/window_record.h"

namespace zt::qt {
namespace {

QApplication* application = nullptr;
const char* programName = "ztw";
std::string startProblem;

// While Qt starts, its complaints are kept: a platform that cannot start
// ends in Qt's fatal message, which becomes the program's one line.
void startMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtFatalMsg) {
    // The first complaint is kept, as the likeliest to name the cause; the fatal text serves only
    // when none came before it.
    if (startProblem.empty()) startProblem = message.toStdString();
    return;
  }
  std::string reason = startProblem.empty() ? message.toStdString() : startProblem;
  std::fprintf(stderr, "%s: cannot open the display: %s\n", programName, reason.c_str());
  std::fflush(stderr);
  std::_Exit(1);
}

bool hasDisplay() {
  return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY") ||
         qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

}  // namespace

bool StartDesktop(const char* program, int& argc, char** argv) {
  if (application) return true;
  programName = program;
  if (!hasDisplay()) {
    std::fprintf(stderr, "%s: no display: DISPLAY and WAYLAND_DISPLAY are not set\n", program);
    return false;
  }
  startProblem.clear();
  QtMessageHandler before = qInstallMessageHandler(startMessages);
  application = new QApplication(argc, argv);
  qInstallMessageHandler(before);
  // The program decides when it ends: its frame's end posts the quit.
  application->setQuitOnLastWindowClosed(false);
  return true;
}

void StopDesktop() {
  if (!application) return;
  // The list is looked at afresh each round, since ending a top window can remove several records.
  // One already being destroyed is only dropped, not destroyed a second time.
  while (!liveRecords().empty()) {
    WindowRecord* oldest = liveRecords().front();
    WindowRecord* top = oldest;
    while (top->parent) top = top->parent;
    if (top->destroying) {
      dropRecord(top);
    } else {
      destroyWindowTree(top);
    }
  }
  clearMessages();
  clearClasses();
  freeObjects();
  // Deletions put off with deleteLater are carried out while the application object still exists.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  delete application;
  application = nullptr;
}

}  // namespace zt::qt
