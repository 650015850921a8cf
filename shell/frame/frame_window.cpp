/*
 * Gives the frame its menus, carries out their commands and makes the views. buildMenus attaches
 * the bar, then hands the start-up names to the listed-files functions, which come back through
 * openView and listFile. The command handlers answer 0 to a message other than WM_COMMAND and 1
 * once they have dealt with the command, even when the user backed out. What the views share
 * travels in context_.
 */
#include "shell/frame/frame_window.h"

#include "engine/stream/stream_copies.h"
#include "shell/application.h"
#include "shell/build_table.h"
#include "shell/child_layout.h"
#include "shell/frame/about_box.h"
#include "shell/frame/edit_defaults.h"
#include "shell/frame/listed_files.h"
#include "shell/frame/window_chooser.h"
#include "shell/select_file.h"
#include "shell/standard_dialogs.h"
#include "support/char_buf.h"
#include "support/error_report.h"
#include "support/string_utils.h"
#include "system/environment.h"
#include "system/path_name.h"
#include "tools/ascii_chart.h"
#include "tools/calculator_dialog.h"

namespace zt {
namespace {

FrameWindow* theFrame = nullptr;

constexpr std::uint16_t kSpecSize = 128;
// Commands kept free for dialogs: the calculator's, the largest, and a
// message box over it.
constexpr WORD kDialogCommands = 48;

}  // namespace

// context_ keeps the address of this object's own windowMenu_, so the context must not be used
// once the frame object is gone.
FrameWindow::FrameWindow(WindowObject* frame, KeyedStrings* environment, SettingsTable* settings)
    : windowMenu_(ChooseListedWindow), context_{frame, &windowMenu_, environment, settings} {
  theFrame = this;
}

FrameWindow::~FrameWindow() {
  // Cleared only while it still names this object: a frame made later has already put itself
  // there.
  if (theFrame == this) theFrame = nullptr;
}

FrameWindow* FrameWindow::current() { return theFrame; }

void FrameWindow::buildMenus(int count, const char* const* list) {
  WindowObject* frame = context_.frame;
  auto item = [&](const char* text, MemberHandler handler, char shortcut) {
    frame->addMenuItem(text, nullptr, this, handler, static_cast<WORD>(shortcut));
  };
  frame->addMenu("&File", nullptr, nullptr, nullptr, 0);
  item("&Open\tAlt-O", memberHandler(&FrameWindow::openCommand), 'O');
  item("&Defaults", memberHandler(&FrameWindow::defaultsCommand), 0);
  frame->addMenuSeparator();
  item("&Exit\tAlt-X", memberHandler(&FrameWindow::closeOrExit), 'X');
  frame->addMenuSeparator();
  item("&About", memberHandler(&FrameWindow::aboutCommand), 0);
  frame->addMenu("&Info", nullptr, nullptr, nullptr, 0);
  item("&ASCII table\tAlt-Z", memberHandler(&FrameWindow::asciiTableCommand), 'Z');
  item("&Calculator\tAlt-C", memberHandler(&FrameWindow::calculatorCommand), 'C');
  frame->addMenu("&Arrange", nullptr, nullptr, nullptr, 0);
  item("&Layer windows\tAlt-Y", memberHandler(&FrameWindow::layerCommand), 'Y');
  SetMenu(frame->window(), frame->menu());

  // The count includes entry 0: 3 means two names to try, 1 means none, and then the last run's
  // files come back. nothingOpened_ speaks for given names only and stays false after a restore
  // that opens nothing.
  if (count > 1) {
    nothingOpened_ = !OpenListedFiles(*this, count, list, unopened_);
  } else {
    RestoreListedFiles(*this, *context_.environment);
  }
}

// The name of a copy ("(standard input)") is no path to make absolute.
bool FrameWindow::openView(const char* name) {
  CharBuf full(256);
  if (findStreamCopy(name)) {
    sys::copyText(full, name);
  } else if (!sys::absoluteName(name, full)) {
    return false;
  }
  Application* application = Application::current();
  // Free commands are counted before and after a view is made, and the largest difference seen
  // must be free for the next view on top of the dialogs' 48. The first view needs 48; if it takes
  // 60, the next needs 108, and with 100 left it is refused.
  WORD before = application->freeCommandCount();
  if (before < viewCommands_ + kDialogCommands) {
    warning("Too many windows are open: close one first.");
    return false;
  }
  if (!ViewWindow::openInNewView(context_, full.data())) return false;
  WORD taken = static_cast<WORD>(before - application->freeCommandCount());
  if (taken > viewCommands_) viewCommands_ = taken;
  // A view's first showing relays the frame's windows.
  LayerWindows(window());
  return true;
}

void FrameWindow::listFile(const char* name) {
  windowMenu_.listWindow(name);
  context_.environment->putIfAbsent(name, "");
}

WORD FrameWindow::openCommand(HWND, WORD, UINT message, LPARAM) {
  if (message != WM_COMMAND) return 0;
  // Goes into the dialog holding the pattern and comes out holding the chosen path.
  CharBuf path(kSpecSize);
  path.data()[0] = '\0';
  appendText(path, "*.*");
  auto* dialog = new SelectFileDialog(path);
  dialog->runModal();
  bool chosen = !dialog->cancelled();
  dialog->destroy(true);
  if (chosen) openView(path.data());
  return 1;
}

WORD FrameWindow::defaultsCommand(HWND, WORD, UINT message, LPARAM) {
  if (message != WM_COMMAND) return 0;
  RunEditDefaults(window(), *context_.settings);
  return 1;
}

WORD FrameWindow::closeOrExit(HWND window, WORD, UINT message, LPARAM) {
  if (message != WM_COMMAND) return 0;
  // The parameter hides the member function of the same name, hence this->window(). A window other
  // than the frame is closed at once, without the question below.
  if (window != this->window()) {
    DestroyWindow(window);
    return 1;
  }
  CharBuf text(8);
  text.data()[0] = '\0';
  appendText(text, "Exit ");
  appendText(text, theBuild().title);
  appendText(text, "?");
  auto* box = new ConfirmationBox("Exit", text.data());
  box->runModal();
  bool confirmed = box->result() == ConfirmationBox::kConfirmedYes;
  box->destroy(true);
  if (!confirmed) return 1;
  rememberDirectory();
  DestroyWindow(this->window());
  return 1;
}

// When the current directory cannot be told, the value recorded earlier stays.
void FrameWindow::rememberDirectory() {
  CharBuf directory(256);
  if (sys::currentDirectory(directory))
    context_.environment->put(kDefaultPathKey, directory.data());
}

void FrameWindow::recordPlaces() {
  rememberDirectory();
  for (HWND child = GetWindow(window(), GW_CHILD); child;
       child = GetNextWindow(child, GW_HWNDNEXT)) {
    // Slot 0 of the window's data holds its object; the cast gives null for an empty slot or
    // another kind of window, which is then passed over.
    auto* object = reinterpret_cast<WindowObject*>(GetWindowLongPtr(child, 0));
    if (auto* view = dynamic_cast<ViewWindow*>(object)) view->recordPosition();
  }
}

WORD FrameWindow::aboutCommand(HWND, WORD, UINT message, LPARAM) {
  if (message != WM_COMMAND) return 0;
  RunAboutBox();
  return 1;
}

WORD FrameWindow::asciiTableCommand(HWND window, WORD, UINT message, LPARAM) {
  if (message != WM_COMMAND) return 0;
  RunAsciiChart(window);
  return 1;
}

WORD FrameWindow::calculatorCommand(HWND window, WORD, UINT message, LPARAM) {
  if (message != WM_COMMAND) return 0;
  RunCalculator(window);
  return 1;
}

WORD FrameWindow::layerCommand(HWND, WORD, UINT message, LPARAM) {
  if (message != WM_COMMAND) return 0;
  LayerWindows(window());
  return 1;
}

}  // namespace zt
