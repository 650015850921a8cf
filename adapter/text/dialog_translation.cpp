/*
 * Turns the native events of a dialog into messages for the application's dialog procedure.
 * EV_CREATE attaches an adapter record holding that procedure, later events look it up through the
 * record, and EV_CLOSE drops the record once the window is gone. Most events go on to the dialog
 * class after the application has seen them; creation runs the class first, and item drawing is
 * answered by the application alone.
 */
#include "adapter/text/dialog_translation.h"

#include "adapter/text/adapter_window.h"
#include "textwin/controls/dialog.h"
#include "textwin/windows/event_codes.h"
#include "textwin/windows/window_class_table.h"

namespace zt {
namespace {

// The notification code travels in the upper 16 bits of lParam; the lower half stays 0.
constexpr LPARAM kEditUpdate = static_cast<LPARAM>(EN_UPDATE) << 16;
constexpr LPARAM kListDoubleClick = static_cast<LPARAM>(LBN_DBLCLK) << 16;
constexpr LPARAM kListSelectionChange = static_cast<LPARAM>(LBN_SELCHANGE) << 16;

EventResult dialogClass(TextWindow* dialog, int event, EventArg a, EventArg b) {
  return CallClassProcedure(CLASS_DIALOG, dialog, event, a, b);
}

// Answers 0 without calling anything while the dialog has no record or its record has no
// procedure.
LRESULT callDialogProcedure(TextWindow* dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  AdapterWindow* record = adapterWindowOf(dialog);
  if (!record || !record->dialogProcedure) return 0;
  return record->dialogProcedure(handleOf(dialog), message, wParam, lParam);
}

// The list events take their item id from the item with the focus; 0 stands for no focus item.
WPARAM currentItemId(const TextWindow* dialog) {
  const DialogItem* item = DialogStateOf(dialog).focusItem;
  return item ? item->id : 0;
}

EventResult created(TextWindow* dialog, EventArg a, EventArg b) {
  auto* creation = static_cast<DialogCreation*>(dialog->createParameter);
  EventResult result = dialogClass(dialog, EV_CREATE, a, b);
  dialog->createParameter = nullptr;
  // The record has to be filled before WM_INITDIALOG goes out, because callDialogProcedure finds
  // the procedure through it.
  AdapterWindow& record = addAdapterWindow(dialog);
  if (creation) {
    record.dialogProcedure = creation->procedure;
    record.description = creation->ownedDescription;
  }
  callDialogProcedure(dialog, WM_INITDIALOG, 0, creation ? creation->parameter : 0);
  return result;
}

// A close that asks first (a = 0) becomes the dialog's cancel command in
// the class procedure and leaves the dialog open.
EventResult closed(TextWindow* dialog, EventArg a, EventArg b) {
  if (a == 0) return dialogClass(dialog, EV_CLOSE, a, b);
  callDialogProcedure(dialog, WM_DESTROY, 0, 0);
  // The handle is taken before the class acts, since the window may no longer exist afterwards and
  // liveWindow needs the handle to tell.
  HWND handle = handleOf(dialog);
  EventResult result = dialogClass(dialog, EV_CLOSE, a, b);
  if (!liveWindow(handle)) dropAdapterWindow(dialog);
  return result;
}

}  // namespace

EventResult DialogTranslationProcedure(TextWindow* dialog, int event, EventArg a, EventArg b) {
  switch (event) {
    case EV_COMMAND:
      // Focus changes also arrive as EV_COMMAND. They are kept from the application but still
      // reach the dialog class.
      if (b != NOTIFY_FOCUS_GAINED && b != NOTIFY_FOCUS_LOST) {
        callDialogProcedure(dialog, WM_COMMAND, static_cast<WPARAM>(a), 0);
      }
      break;
    case EV_CREATE:
      return created(dialog, a, b);
    case EV_CLOSE:
      return closed(dialog, a, b);
    case EV_PAINT:
      callDialogProcedure(dialog, WM_PAINT, 0, 0);
      break;
    case EV_TEXT_CHANGED:
      callDialogProcedure(dialog, WM_COMMAND, static_cast<WPARAM>(a), kEditUpdate);
      break;
    case EV_ITEM_CHOSEN:
      callDialogProcedure(dialog, WM_COMMAND, currentItemId(dialog), kListDoubleClick);
      break;
    case EV_SELECTION_CHANGED:
      callDialogProcedure(dialog, WM_COMMAND, currentItemId(dialog), kListSelectionChange);
      break;
    case EV_DRAW_ITEM:
      // The arguments change places: b becomes wParam and a becomes lParam.
      return static_cast<EventResult>(
          callDialogProcedure(dialog, WM_DRAWDIALOGITEM, static_cast<WPARAM>(b), a));
    default:
      break;
  }
  return dialogClass(dialog, event, a, b);
}

}  // namespace zt
