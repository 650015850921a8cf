// The window procedure of every dialog made from a template: it hands the
// dialog's native events to the application's dialog procedure as dialog
// messages, then lets the dialog class act.
#pragma once

#include "adapter/windows_interface.h"
#include "textwin/windows/text_window.h"

namespace zt {

struct DialogDescription;

// Handed through the dialog's create parameter to its EV_CREATE.
struct DialogCreation {
  DLGPROC procedure;
  LPARAM parameter;                     // lParam of WM_INITDIALOG
  DialogDescription* ownedDescription;  // freed with the dialog, or null
};

EventResult DialogTranslationProcedure(TextWindow* dialog, int event, EventArg a, EventArg b);

}  // namespace zt
