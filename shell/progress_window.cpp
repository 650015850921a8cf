#include "shell/progress_window.h"

#include <climits>

#include "shell/application.h"
#include "shell/build_table.h"
#include "shell/progress_steps.h"

namespace zt {
namespace {

constexpr int kRows = 7;

// Lets one waiting message through, but no key: the keys are left for the
// stop check.  False when none was waiting.
bool letOneMessageThrough() {
  MSG message{};
  if (!PeekMessage(&message, nullptr, 0, WM_KEYFIRST - 1, PM_REMOVE) &&
      !PeekMessage(&message, nullptr, WM_KEYLAST + 1, UINT_MAX, PM_REMOVE)) {
    return false;
  }
  TranslateMessage(&message);
  DispatchMessage(&message);
  return true;
}

// Takes the keys waiting up to the first Escape, which answers true.  The
// keys before it were typed while the operation ran and are dropped: the
// program was not there to answer them, and they would act later where the
// user no longer expects it.  Keys after the Escape stay for the program.
bool escapeWaiting() {
  MSG message{};
  while (PeekMessage(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) return true;
  }
  return false;
}

}  // namespace

ProgressWindow::ProgressWindow(const char* title)
    : DialogBuilder(title, theBuild().progressColumns, kRows, false, kDefaultDialogStyle) {
  Application* application = Application::current();
  if (application) application->setBusy(true);
  runModeless();
  RECT client{};
  GetClientRect(dialog(), &client);
  bar_ = CreateWindow(PROGRESS_CLASS, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, client.right,
                      client.bottom, dialog(), nullptr,
                      application ? application->instance() : nullptr, nullptr);
  // The empty bar and the labels show from the start, before any step.
  UpdateWindow(dialog());
}

void ProgressWindow::update(std::uint64_t value, std::uint64_t total) {
  if (theBuild().progressPassesMessages && letOneMessageThrough()) return;
  int next = NextProgressPercent(value, total, percent_);
  if (next < 0) return;
  percent_ = next;
  SendMessage(bar_, PBM_SETPOS, static_cast<WPARAM>(percent_), 0);
  // The work goes on without waiting for input, so nothing else would
  // make the step visible.
  UpdateWindow(dialog());
}

bool ProgressWindow::stopRequested() {
  if (!stopped_) stopped_ = escapeWaiting();
  return stopped_;
}

void ProgressWindow::destroy(bool deleteBuilder) {
  // The flag is cleared first and no member is used after the base call, which receives
  // deleteBuilder.
  if (Application* application = Application::current()) application->setBusy(false);
  DialogBuilder::destroy(deleteBuilder);
}

}  // namespace zt
