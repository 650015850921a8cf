/*
 * Handlers for the commands of the frame's menu, and the function that ties them to its items.
 * Each handler answers 0 to any message but WM_COMMAND; otherwise it runs one box, dialog or
 * progress run to its end and answers 1. Boxes are made with new and given up with destroy(true),
 * after their results have been read. What the user entered is reported through tell, which shows
 * a further modal box.
 */
#include "examples/interface_demo/demo_commands.h"

#include <time.h>

#include <cstdio>

#include "examples/interface_demo/demo_dialog.h"
#include "shell/progress_window.h"
#include "shell/standard_dialogs.h"

namespace zt {
namespace {

constexpr int kProgressSteps = 40;
// 50 ms a step, so the 40 steps sleep for about two seconds in all.
constexpr long kStepNanoseconds = 50'000'000;

void tell(const char* title, const char* text) {
  auto* box = new MessageDialog(title, text);
  box->runModal();
  box->destroy(true);
}

WORD inputBox(HWND, WORD, UINT message, LPARAM) {
  if (message != WM_COMMAND) return 0;
  CharBuf buffer(24);
  std::snprintf(buffer.data(), buffer.capacity(), "%s", "42");
  auto* box = new InputBox("Go to line", buffer);
  char report[64];
  // Formatted before destroy, because cancelled() is asked of the box itself.
  std::snprintf(report, sizeof report, box->cancelled() ? "Cancelled." : "You typed \"%s\".",
                buffer.data());
  box->destroy(true);
  tell("Input box", report);
  return 1;
}

WORD messageBox(HWND, WORD, UINT message, LPARAM) {
  if (message != WM_COMMAND) return 0;
  tell("Message", "Hello from the shell.");
  return 1;
}

WORD controlsDialog(HWND, WORD, UINT message, LPARAM) {
  if (message != WM_COMMAND) return 0;
  char report[64];
  RunControlsDialog(report, sizeof report);
  tell("Controls", report);
  return 1;
}

// The work is a sleep per step; keys pressed meanwhile wait for its end.
WORD progressRun(HWND, WORD, UINT message, LPARAM) {
  if (message != WM_COMMAND) return 0;
  auto* progress = new ProgressWindow("Working");
  // Counts from 1, so that the last update reports 40 of 40.
  for (int step = 1; step <= kProgressSteps; ++step) {
    timespec pause{0, kStepNanoseconds};
    nanosleep(&pause, nullptr);
    progress->update(static_cast<std::uint64_t>(step), kProgressSteps);
  }
  progress->destroy(true);
  return 1;
}

WORD exitDemo(HWND, WORD, UINT message, LPARAM) {
  if (message != WM_COMMAND) return 0;
  auto* box = new ConfirmationBox("Exit", "Leave the demo?");
  box->runModal();
  // The answer is copied out while the box still exists.
  bool yes = box->result() == ConfirmationBox::kConfirmedYes;
  box->destroy(true);
  // The frame closes once the loop has ended, not under its own command.
  if (yes) PostQuitMessage(0);
  return 1;
}

}  // namespace

void AddDemoMenus(WindowObject* frame) {
  frame->addMenu("&Boxes", nullptr, nullptr, nullptr, 0);
  frame->addMenuItem("&Input box\tAlt+I", inputBox, nullptr, nullptr, 'I');
  frame->addMenuItem("&Message box\tAlt+M", messageBox, nullptr, nullptr, 'M');
  frame->addMenuItem("&Controls\tAlt+C", controlsDialog, nullptr, nullptr, 'C');
  frame->addMenuSeparator();
  frame->addMenuItem("E&xit\tAlt+X", exitDemo, nullptr, nullptr, 'X');
  frame->addMenu("&Run", nullptr, nullptr, nullptr, 0);
  frame->addMenuItem("&Progress\tAlt+R", progressRun, nullptr, nullptr, 'R');
  // Attached last, once the bar has all its menus and items.
  SetMenu(frame->window(), frame->menu());
}

}  // namespace zt
