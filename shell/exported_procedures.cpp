/*
 * Holds the callbacks the windowing interface calls: the window and dialog procedures, two
 * child-window enumerators and a font enumerator. A window finds its object through the pointer
 * stored in its window long at offset 0, a dialog finds its builder through the dialog list.
 * Commands from both end in Application::dispatchCommand. The enumerators serve the dialog
 * procedure: one lets the controls fill themselves at start, the other gives their command ids
 * back at the end.
 */
#include "shell/exported_procedures.h"

#include "shell/application.h"
#include "shell/child_layout.h"
#include "shell/dialog_builder.h"
#include "shell/dialog_list.h"
#include "shell/memory_status.h"
#include "shell/window_object.h"

namespace zt {
namespace {

constexpr char kPopupMenuKey = 'P';
constexpr char kMemoryStatusKey = '=';

// The dialog whose controls an enumeration is for: the interface walks
// more windows than the dialog's own.
HWND enumeratedDialog = nullptr;

// Null before WM_CREATE has stored the object and again once WM_DESTROY has cleared it. The window
// class must reserve extra bytes for the pointer.
WindowObject* boundObject(HWND window) {
  return reinterpret_cast<WindowObject*>(GetWindowLongPtr(window, 0));
}

bool isFrame(const Application* application, HWND window) {
  return application->frame() && application->frame()->window() == window;
}

LRESULT scroll(WindowObject* object, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  RECT pending{};
  // A scroll message that arrives while part of the window still waits to be painted is dropped.
  if (GetUpdateRect(window, &pending, 0) && (pending.top != 0 || pending.bottom != 0)) return 0;
  int slot = ScrollSlot(message, LOWORD(wParam));
  if (slot < 0) return 0;
  RECT repaint{};
  // A non-zero answer means `repaint` is to be invalidated; otherwise nothing is redrawn.
  if (object->callSlot(slot, repaint, LOWORD(static_cast<std::uintptr_t>(lParam))))
    InvalidateRect(window, &repaint, 1);
  return 0;
}

LRESULT destroyed(Application* application, WindowObject* object, HWND window, UINT message,
                  WPARAM wParam, LPARAM lParam) {
  if (isFrame(application, window)) {
    PostQuitMessage(0);
    application->frameDestroyed();
  }
  if (object) {
    // Unbound before destroy runs, so a message arriving from then on finds no object and gets
    // default handling.
    SetWindowLongPtr(window, 0, 0);
    object->destroy(true);
  }
  return DefWindowProc(window, message, wParam, lParam);
}

LRESULT systemCharacter(Application* application, WindowObject* object, HWND window, UINT message,
                        WPARAM wParam, LPARAM lParam) {
  auto character = static_cast<char>(wParam);
  // 'a' - 'A' is 32, so both 'P' (80) and 'p' (112) match. This and the '=' key are tested before
  // the shortcuts, so they win over a menu item with the same letter.
  if ((character == kPopupMenuKey || character == kPopupMenuKey + ('a' - 'A')) &&
      object->isChild() && object->menu()) {
    // Runs WNDPROC again at once; the zero position opens the menu at the client area's top left
    // corner.
    SendMessage(window, WM_RBUTTONUP, 0, 0);
    return 0;
  }
  if (character == kMemoryStatusKey) {
    showMemoryStatus();
    return 0;
  }
  if (application->runShortcut(object, character)) return 0;
  return DefWindowProc(window, message, wParam, lParam);
}

LRESULT painted(WindowObject* object, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(window, &paint);
  object->beginPaint(dc, paint.rcPaint);
  WORD answer = object->paint();
  object->endPaint();
  EndPaint(window, &paint);
  // Default processing, when the object did not paint, comes only after EndPaint has closed this
  // paint cycle.
  return answer ? 0 : DefWindowProc(window, message, wParam, lParam);
}

void popupMenu(WindowObject* object, HWND window, LPARAM lParam) {
  auto point = static_cast<std::uintptr_t>(lParam);
  // The halves are signed: with the mouse left of the client area, 0xFFFB has to become -5, not
  // 65531.
  POINT at{static_cast<std::int16_t>(LOWORD(point)), static_cast<std::int16_t>(HIWORD(point))};
  // TrackPopupMenu takes screen coordinates, while the message carries client ones.
  ClientToScreen(window, &at);
  TrackPopupMenu(object->menu(), TPM_LEFTBUTTON, at.x, at.y, 0, window, nullptr);
}

BOOL dialogPainted(DialogBuilder* builder, HWND dialog) {
  PAINTSTRUCT paint{};
  BeginPaint(dialog, &paint);
  WORD answer = builder->paint(&paint);
  EndPaint(dialog, &paint);
  return answer;
}

}  // namespace

LRESULT WNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Application* application = Application::current();
  if (!application) return DefWindowProc(window, message, wParam, lParam);
  // Stands ahead of binding and teardown: while the application is busy, WM_CLOSE is swallowed and
  // everything else gets default handling.
  if (application->busy()) {
    if (message == WM_CLOSE) return 0;
    return DefWindowProc(window, message, wParam, lParam);
  }
  WindowObject* object = boundObject(window);
  if (message == WM_CREATE) {
    if (object) return DefWindowProc(window, message, wParam, lParam);
    auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
    // Whoever creates the window must pass its WindowObject as the creation parameter; it is used
    // unchecked.
    auto* created = static_cast<WindowObject*>(create->lpCreateParams);
    created->bind(window);
    SetWindowLongPtr(window, 0, reinterpret_cast<LONG_PTR>(created));
    return 1;
  }
  // Handled before the null test below, because the frame's end must post the quit message even
  // when no object is bound.
  if (message == WM_DESTROY) return destroyed(application, object, window, message, wParam, lParam);
  // Messages such as WM_NCCREATE come before WM_CREATE and must reach DefWindowProc, or the window
  // would not be created.
  if (!object) return DefWindowProc(window, message, wParam, lParam);

  switch (message) {
    case WM_SETFOCUS:
      if (!isFrame(application, window)) {
        FlashWindow(window, 1);
        BringWindowToTop(window);
      }
      return 0;
    case WM_KILLFOCUS:
      if (!isFrame(application, window)) FlashWindow(window, 1);
      return 0;
    case WM_PAINT:
      return painted(object, window, message, wParam, lParam);
    // Minimising causes no refit, nor does a size message that arrives before the application has
    // a frame.
    case WM_SIZE:
      // The frame and every view alike: the views go back inside the frame.
      if (wParam != SIZE_MINIMIZED && application->frame())
        FitChildren(application->frame()->window());
      break;
    case WM_KEYDOWN: {
      RECT unused{};
      if (object->callSlot(kSlotKeyDown, unused, LOWORD(wParam))) return 0;
      break;
    }
    case WM_CHAR:
      if (object->characterTyped(static_cast<char>(wParam))) return 0;
      break;
    case WM_SYSCHAR:
      return systemCharacter(application, object, window, message, wParam, lParam);
    case WM_COMMAND:
      // Told of every command, before it is known whether a handler exists.
      object->commandArrives();
      if (application->dispatchCommand(window, LOWORD(wParam), WM_COMMAND, lParam)) return 1;
      break;
    case WM_VSCROLL:
    case WM_HSCROLL:
      return scroll(object, window, message, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      SetFocus(window);
      break;
    case WM_RBUTTONUP:
      // The same condition as for Alt+P, which relies on this case to open the menu.
      if (object->isChild() && object->menu()) {
        popupMenu(object, window, lParam);
        return 0;
      }
      break;
    default:
      if (object->ownMessage(message, wParam, lParam)) return 0;
      break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

BOOL STD_DLG_PROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  Application* application = Application::current();
  DialogList* list = DialogList::current();
  switch (message) {
    case WM_INITDIALOG: {
      auto* builder = reinterpret_cast<DialogBuilder*>(lParam);
      // Set before the broadcast, so handlers filling their controls can already use dialog().
      builder->setDialog(dialog);
      // Saved and put back, so a dialog that initialises during this broadcast does not leave its
      // own handle behind for the rest of the walk.
      HWND outer = enumeratedDialog;
      enumeratedDialog = dialog;
      EnumChildWindows(dialog, BROADCAST_MSG, static_cast<LPARAM>(WM_INITDIALOG));
      enumeratedDialog = outer;
      if (list) list->add(builder);
      return 1;
    }
    case WM_DESTROY:
      // A parent receives WM_DESTROY before its children are destroyed, so their ids can still be
      // read here.
      EnumChildWindows(dialog, DELETE_ID, reinterpret_cast<LPARAM>(dialog));
      if (list) list->remove(dialog);
      return 1;
    case WM_MOVE: {
      DialogBuilder* builder = list ? list->find(dialog) : nullptr;
      return builder ? builder->moved(lParam) : 0;
    }
    case WM_PAINT: {
      DialogBuilder* builder = list ? list->find(dialog) : nullptr;
      return builder ? dialogPainted(builder, dialog) : 0;
    }
    case WM_CLOSE:
      EndDialog(dialog, 1);
      return 1;
    case WM_COMMAND:
    case WM_DRAWDIALOGITEM: {
      // The mark is set before the dispatch, so a handler for this command already sees
      // cancelled() as true.
      if (LOWORD(wParam) == kDialogCancelCommand && list) {
        if (DialogBuilder* builder = list->find(dialog)) builder->setCancelled();
      }
      if (!application) return 0;
      // `message` is passed on unchanged, which lets a handler tell a draw request from a command.
      return application->dispatchCommand(dialog, LOWORD(wParam), message, lParam);
    }
    default:
      return 0;
  }
}

BOOL BROADCAST_MSG(HWND window, LPARAM value) {
  Application* application = Application::current();
  // EnumChildWindows also visits windows nested inside controls, such as the edit field of a combo
  // box. Their parent is the control, so they are skipped. The null test keeps a parentless window
  // from matching an unset enumeratedDialog.
  HWND parent = GetParent(window);
  if (application && parent && parent == enumeratedDialog)
    application->dispatchCommand(parent, static_cast<WORD>(GetDlgCtrlID(window)),
                                 static_cast<UINT>(value), 0);
  // Zero would stop the enumeration at this window.
  return 1;
}

// Compares with the dialog passed in `value`, not with enumeratedDialog, which is set only during
// initialisation.
BOOL DELETE_ID(HWND window, LPARAM value) {
  Application* application = Application::current();
  if (application && GetParent(window) == reinterpret_cast<HWND>(value))
    application->freeCommand(static_cast<WORD>(GetDlgCtrlID(window)));
  return 1;
}

// Called once for each font listed; answering 1 keeps the listing going, even when there is no
// application to take the font.
int FONT_FUNC(const LOGFONT* font, const TEXTMETRIC*, int, LPARAM) {
  if (Application* application = Application::current()) application->addFont(*font);
  return 1;
}

}  // namespace zt
