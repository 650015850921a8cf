/*
 * Builds the frame's menu bar and carries out the commands its items send. AddDemoMenus installs
 * the window classes, then creates each submenu before the entry that refers to it.
 * DemoMenuCommand picks the document to act on, runs the command and beeps if the bell item is
 * checked; a command it does not know is left to the caller. The two share bellMenu, so the menus
 * must be added before the first command is handled.
 */
#include "examples/windows_demo/demo_menus.h"

#include "examples/windows_demo/demo_dialog.h"
#include "textwin/controls/control_classes.h"
#include "textwin/menus/menu_bar.h"
#include "textwin/menus/window_manager.h"
#include "textwin/screen/screen.h"
#include "textwin/windows/event_codes.h"
#include "textwin/windows/event_dispatch.h"
#include "textwin/windows/menu_object.h"
#include "textwin/windows/window_class_table.h"
#include "textwin/windows/window_focus.h"
#include "textwin/windows/window_lists.h"

namespace zt {
namespace {

// Order matters: kMove to kRestore, 121 to 125, index kSystemCommands, and kFirst and kSecond, 132
// and 133, are turned into document numbers 0 and 1 by subtraction.
enum : std::uint16_t {
  kDialog = 110,
  kExit,
  kNext = 120,
  kMove,
  kSize,
  kMinimize,
  kMaximize,
  kRestore,
  kBell = 130,
  kHelp,
  kFirst,
  kSecond,
};

const char kSeparator[] = "\xC4";

// Set by AddDemoMenus and kept so that DemoMenuCommand can look up the bell item's checked flag.
MenuObject* bellMenu = nullptr;

// The document the window commands act on: the active one, else the
// newest one.
TextWindow* targetDocument(TextWindow* frame) {
  // The active window may be null or something other than a document, in which case the search
  // below decides.
  TextWindow* active = ActiveWindow();
  if (active && active->windowClass == CLASS_DOCUMENT) return active;
  for (TextWindow* w = LastChild(frame); w; w = PreviousChild(frame, w)) {
    if (w->windowClass == CLASS_DOCUMENT) return w;
  }
  return nullptr;
}

// The n-th document of the frame, counted from 0 in order of creation.
TextWindow* documentNumber(TextWindow* frame, int n) {
  for (TextWindow* w = FirstChild(frame); w; w = NextChild(frame, w)) {
    // n goes down only at documents, because && skips the decrement for other children. For n = 1
    // the first document lowers it to 0 and the second one matches.
    if (w->windowClass == CLASS_DOCUMENT && n-- == 0) return w;
  }
  return nullptr;
}

}  // namespace

void AddDemoMenus(TextWindow* frame) {
  InstallControlClasses();
  InstallMenuClasses();
  MenuObject* file = CreateMenu();
  AppendMenuItem(file, "&Dialog...", kDialog, 0, 0, nullptr);
  AppendMenuItem(file, kSeparator, 0, 0, 0, nullptr);
  AppendMenuItem(file, "E&xit", kExit, 0, 0, nullptr);
  MenuObject* window = CreateMenu();
  AppendMenuItem(window, "&Next", kNext, 0, 0, nullptr);
  AppendMenuItem(window, kSeparator, 0, 0, 0, nullptr);
  AppendMenuItem(window, "&Move", kMove, 0, 0, nullptr);
  AppendMenuItem(window, "&Size", kSize, 0, 0, nullptr);
  AppendMenuItem(window, "Mi&nimize", kMinimize, 0, 0, nullptr);
  AppendMenuItem(window, "Ma&ximize", kMaximize, 0, 0, nullptr);
  AppendMenuItem(window, "&Restore", kRestore, 0, 0, nullptr);
  MenuObject* goTo = CreateMenu();
  AppendMenuItem(goTo, "&First", kFirst, 0, 0, nullptr);
  AppendMenuItem(goTo, "&Second", kSecond, 0, 0, nullptr);
  bellMenu = CreateMenu();
  // kBell has no case in DemoMenuCommand: the item is there for its checked state, which is
  // consulted after the other commands.
  AppendMenuItem(bellMenu, "&Bell on commands", kBell, 0, kMenuItemToggles, nullptr);
  AppendMenuItem(bellMenu, "&Help", kHelp, 0, kMenuItemDisabled, nullptr);
  AppendMenuItem(bellMenu, "&Go to", 0, 0, 0, goTo);
  MenuObject* bar = CreateMenu();
  AppendMenuItem(bar, "&File", 0, 0, 0, file);
  AppendMenuItem(bar, "&Window", 0, 0, 0, window);
  AppendMenuItem(bar, "&Options", 0, 0, 0, bellMenu);
  CreateMenuBar(frame, bar);
}

bool DemoMenuCommand(TextWindow* frame, EventArg command) {
  const MenuItem* bell = FindMenuItem(bellMenu, kBell);
  TextWindow* document = targetDocument(frame);
  switch (command) {
    case kDialog:
      RunDemoDialog(frame);
      break;
    case kExit:
      // Posted rather than sent, so the frame handles the close after this command has returned.
      PostEvent(frame, EV_CLOSE);
      break;
    case kNext:
      // Makes a document active first, so that the step to the next window starts from it;
      // ActiveWindow is asked again afterwards for that reason.
      if (document) SendEvent(document, EV_ACTIVATE, 1);
      ActivateNext(ActiveWindow());
      break;
    case kMove:
    case kSize:
    case kMinimize:
    case kMaximize:
    case kRestore: {
      static const int kSystemCommands[] = {kCommandMove, kCommandSize, kCommandMinimize,
                                            kCommandMaximize, kCommandRestore};
      // kMinimize, for example, gives 123 - 121 = 2 and so kCommandMinimize. The table must keep
      // the order of the enum. With no document open the command does nothing, yet still counts as
      // handled.
      if (document) SendEvent(document, EV_COMMAND, kSystemCommands[command - kMove]);
      break;
    }
    case kFirst:
    case kSecond:
      // A number with no document behind it gives null, and nothing is activated.
      if (TextWindow* w = documentNumber(frame, static_cast<int>(command - kFirst))) {
        SendEvent(w, EV_ACTIVATE, 1);
      }
      break;
    default:
      return false;
  }
  // Reached after the command has run, so for kDialog the beep follows the closing of the dialog.
  if (bell && (bell->flags & kMenuItemChecked)) Beep();
  return true;
}

}  // namespace zt
