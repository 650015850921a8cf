/*
 * Handles window management ahead of BaseProcedure: WindowManagerProcedure tries commands, presses
 * and keys first, and whatever its helpers decline falls through to the base. Moves and sizes by
 * mouse or keyboard start in the tracker, and while IsTracking holds, mouse moves, releases and
 * keys go there instead of to the window. System menu choices come back as EV_COMMAND and become
 * the matching window event.
 */
#include "textwin/menus/window_manager.h"

#include "textwin/input/keys.h"
#include "textwin/menus/menu_bar.h"
#include "textwin/menus/popup_menu.h"
#include "textwin/menus/system_menu.h"
#include "textwin/menus/window_placement.h"
#include "textwin/menus/window_tracker.h"
#include "textwin/windows/base_procedure.h"
#include "textwin/windows/event_codes.h"
#include "textwin/windows/event_dispatch.h"
#include "textwin/windows/input_poll.h"
#include "textwin/windows/window_class_table.h"
#include "textwin/windows/window_focus.h"
#include "textwin/windows/window_lists.h"

namespace zt {
namespace {

// Bounds the skipping after Ctrl+F4, which would otherwise never end if just the frame and its bar
// were left to activate.
constexpr int kSkipAttempts = 3;

bool onSystemBox(const TextWindow* window, int column, int row) {
  return (window->style & TS_SYSTEM_BOX) && column == window->left + 2 && row == window->top;
}

// A command of the system menu comes with its item index; sent by a
// program it comes with 0.  Anything else is a control's notification
// (focus, selection) whose identifier only looks like a system command.
bool isSystemCommand(EventArg id, EventArg notification) {
  if (notification == 0) return true;
  const MenuObject* menu = SystemMenu();
  if (notification < 0 || notification >= menu->count) return false;
  const MenuItem& item = menu->items[notification];
  // The id must belong to the item at that index: kCommandSize passes with 2, the place of "Size",
  // and fails with another index. Separators carry id 0, which a control may also use, so they are
  // ruled out.
  return item.commandId == id && item.text[0] != kMenuSeparator;
}

// False means the command is not the window manager's and goes on to BaseProcedure.
bool command(TextWindow* window, EventArg id, EventArg notification) {
  if (!isSystemCommand(id, notification)) return false;
  switch (id) {
    case kCommandRestore:
      SendEvent(window, EV_RESTORE);
      return true;
    case kCommandMove:
      BeginKeyboardMove(window);
      return true;
    case kCommandSize:
      BeginKeyboardSize(window);
      return true;
    case kCommandMinimize:
      SendEvent(window, EV_MINIMIZE);
      return true;
    case kCommandMaximize:
      SendEvent(window, EV_MAXIMIZE);
      return true;
    case kCommandClose:
      SendEvent(window, EV_CLOSE);
      return true;
    case kCommandControlPanel:
      // The menu offers the panel on the frame only.
      if (!IsOfClass(window, CLASS_FRAME)) return false;
      if (ControlPanelOpener open = CurrentControlPanelOpener()) open();
      return true;
    default:
      return false;
  }
}

// The title row's system box and buttons, dragging by the title and
// sizing by the bottom-right corner; false for a press elsewhere.
bool buttonDown(TextWindow* window, int column, int row) {
  // From here on the column is relative to the window; in one 16 wide the title buttons are at 13
  // and 14.
  int c = column - window->left;
  std::uint16_t style = window->style;
  std::uint16_t state = window->state;
  if (onSystemBox(window, column, row)) {
    OpenSystemMenu(window);
    return true;
  }
  if (row == window->top && c >= 0 && c < window->width) {
    if ((style & TS_MINMAX) && (style & TS_TITLE)) {
      // A button held down on a title button acts once, not at every repeat.
      bool titleButton =
          c == window->width - 2 || (c == window->width - 3 && state != kStateMinimized);
      // A repeat is reported as handled, so that it does not fall through to the drag below.
      if (titleButton && MousePressIsRepeat()) return true;
      if (c == window->width - 2) {
        // The rightmost button maximizes a normal window and restores a maximized or minimized
        // one.
        SendEvent(window, state == kStateNormal ? EV_MAXIMIZE : EV_RESTORE);
        return true;
      }
      if (c == window->width - 3 && state != kStateMinimized) {
        SendEvent(window, EV_MINIMIZE);
        return true;
      }
    }
    // Tested after the buttons, which must still work on a maximized or immovable window.
    if (state == kStateMaximized || !(style & TS_MOVABLE)) return false;
    BeginMouseMove(window, c);
    return true;
  }
  if (c != window->width - 1 || row != window->bottom || state == kStateMinimized ||
      !(style & TS_SIZABLE)) {
    return false;
  }
  if (state != kStateMaximized) {
    BeginMouseSize(window);
  } else if (window->parent && !(window->parent->style & TS_BORDER)) {
    BeginMouseSize(window->parent);
  }
  return true;
}

bool skippedAfterClose(const TextWindow* window) {
  return window && (IsOfClass(window, CLASS_MENU_BAR) || IsOfClass(window, CLASS_FRAME));
}

EventResult key(TextWindow* window, EventArg a, EventArg b) {
  std::uint16_t code = KeyCodeOf(a);
  // Tracking comes first, so that arrows, Enter and Escape steer the outline and do not reach the
  // window.
  if (IsTracking()) {
    TrackKey(code);
    return 0;
  }
  if (code == kKeySpace && (b & kShiftAlt)) {
    if ((window->style & TS_TITLE) && (window->style & TS_SYSTEM_BOX)) {
      OpenSystemMenu(window);
      return 0;
    }
  } else if (code == kKeyCtrlF4) {
    // The window is not used after this; the next one is found from ActiveWindow.
    SendEvent(window, EV_CLOSE);
    ActivateNext(ActiveWindow());
    // The frame and the menu bar can come up as the next window, but neither is a useful place for
    // the focus after a close.
    for (int i = 0; i < kSkipAttempts && skippedAfterClose(ActiveWindow()); ++i) {
      ActivateNext(ActiveWindow());
    }
    return 0;
  }
  return BaseProcedure(window, EV_KEY, a, b);
}

}  // namespace

EventResult WindowManagerProcedure(TextWindow* window, int event, EventArg a, EventArg b) {
  int x = static_cast<int>(a);
  int y = static_cast<int>(b);
  switch (event) {
    case EV_COMMAND:
      if (command(window, a, b)) return 0;
      break;
    case EV_LBUTTON_DOWN:
      // While an outline is being tracked, presses are swallowed, including the repeats of the
      // button that started the drag.
      if (IsTracking() || buttonDown(window, x, y)) return 0;
      break;
    case EV_MOUSE_MOVE:
      if (!IsTracking()) break;
      TrackMouse(x, y);
      return 0;
    case EV_LBUTTON_UP:
      if (!IsTracking()) break;
      EndTracking(true);
      return 0;
    case EV_LBUTTON_DBLCLK:
      if (IsTracking() || !onSystemBox(window, x, y)) break;
      // Posted, so the window closes after this event has been dealt with.
      PostEvent(window, EV_CLOSE);
      return 0;
    case EV_KEY:
      return key(window, a, b);
    case EV_MOVE:
      MoveWindowBase(window, x, y);
      return 0;
    case EV_SIZE:
      SizeWindowBase(window, x, y);
      return 0;
    case EV_MAXIMIZE:
      MaximizeWindowBase(window);
      return 0;
    case EV_MINIMIZE:
      MinimizeWindowBase(window);
      return 0;
    case EV_RESTORE:
      RestoreWindowBase(window);
      return 0;
    default:
      break;
  }
  return BaseProcedure(window, event, a, b);
}

void InstallMenuClasses() {
  SetClassProcedure(CLASS_BASE, WindowManagerProcedure);
  SetClassProcedure(CLASS_MENU_BAR, MenuBarProcedure);
  InstallPopupMenuClass();
  // Builds the shared menu now instead of at its first use.
  SystemMenu();
}

}  // namespace zt
