// Dialogs from in-memory templates: made, run and ended.
#include "adapter/text/adapter_window.h"
#include "adapter/text/dialog_from_template.h"
#include "adapter/text/dialog_translation.h"
#include "adapter/windows_interface.h"
#include "textwin/controls/dialog.h"
#include "textwin/windows/event_codes.h"
#include "textwin/windows/event_dispatch.h"
#include "textwin/windows/window_class_table.h"

using namespace zt;

namespace {

constexpr WORD kBaseUnitX = 4;
constexpr WORD kBaseUnitY = 8;

DialogDescription* readTemplate(HGLOBAL dialogTemplate) {
  const void* bytes = GlobalLock(dialogTemplate);
  if (!bytes) return nullptr;
  DialogDescription* description = DialogFromTemplate(bytes, GlobalSize(dialogTemplate));
  GlobalUnlock(dialogTemplate);
  return description;
}

}  // namespace

// Answers the dialog window; its description is freed with it.
HWND CreateDialogIndirectParam(HINSTANCE, HGLOBAL dialogTemplate, HWND parent, DLGPROC procedure,
                               LPARAM parameter) {
  DialogDescription* description = readTemplate(dialogTemplate);
  if (!description) return nullptr;
  DialogCreation creation{procedure, parameter, description};
  return handleOf(
      RunDialog(liveWindow(parent), description, 0, DialogTranslationProcedure, &creation));
}

int DialogBoxIndirectParam(HINSTANCE, HGLOBAL dialogTemplate, HWND parent, DLGPROC procedure,
                           LPARAM parameter) {
  DialogDescription* description = readTemplate(dialogTemplate);
  if (!description) return 0;
  DialogCreation creation{procedure, parameter, nullptr};
  RunDialog(liveWindow(parent), description, 1, DialogTranslationProcedure, &creation);
  DestroyDialogDescription(description);
  return 0;
}

// The result is not kept: the dialogs keep their own.  Only a modal
// dialog ends its loop; a modeless one is hidden until it is destroyed.
void EndDialog(HWND dialog, int) {
  TextWindow* window = liveWindow(dialog);
  if (!window || !IsOfClass(window, CLASS_DIALOG)) return;
  SendEvent(window, EV_HIDE);
  if (DialogStateOf(window).modal) PostEvent(window, EV_END_MODAL);
}

LONG GetDialogBaseUnits() { return MAKELONG(kBaseUnitX, kBaseUnitY); }
