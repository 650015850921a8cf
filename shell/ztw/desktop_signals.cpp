/*
 * Carries an ending signal from its handler into Qt's loop. The handler only writes the signal's
 * number to a pipe; a notifier on the reading end then saves the session and raises the signal
 * again. EndSessionOnSignal sets up the pipe, notifier and handlers once, and with null takes them
 * down.
 */
#include "shell/ztw/desktop_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <csignal>
#include <cstdint>

#include "shell/program/program_session.h"

namespace zt {
namespace {

constexpr int kEndSignals[] = {SIGHUP, SIGTERM};

int wakePipe[2] = {-1, -1};
ProgramSession* endingSession = nullptr;
QSocketNotifier* notifier = nullptr;

// Only what is safe in a handler: the signal's number down the pipe.
void onEndSignal(int signal) {
  // write may change errno, which the interrupted code may be about to read.
  int saved = errno;
  auto number = static_cast<std::uint8_t>(signal);
  [[maybe_unused]] ssize_t written = ::write(wakePipe[1], &number, 1);
  errno = saved;
}

void endBySignal() {
  std::uint8_t number = 0;
  if (::read(wakePipe[0], &number, 1) != 1) return;
  if (endingSession) endingSession->saveAtOnce();
  int signal = number;
  // Left in place, the handler would catch the raise below and only write to the pipe again.
  std::signal(signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal);
  ::_exit(128 + signal);
}

}  // namespace

void EndSessionOnSignal(ProgramSession* session) {
  endingSession = session;
  if (!session) {
    // The loop is over: the signals end the program as they always do.
    for (int signal : kEndSignals) std::signal(signal, SIG_DFL);
    // The handlers are gone by now, so nothing writes to the pipe; the notifier goes before the
    // descriptor it watches.
    delete notifier;
    notifier = nullptr;
    for (int& end : wakePipe) {
      if (end >= 0) ::close(end);
      end = -1;
    }
    return;
  }
  // A later session only replaces the pointer.
  if (notifier) return;
  if (::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  notifier = new QSocketNotifier(wakePipe[0], QSocketNotifier::Read);
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, endBySignal);
  struct sigaction action {};
  action.sa_handler = onEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : kEndSignals) sigaction(signal, &action, nullptr);
}

}  // namespace zt
