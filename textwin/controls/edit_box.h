// The edit box, procedure of CLASS_EDIT, derived from the text box: a
// one-line field with a text cursor, horizontal scrolling and the editing
// keys Home, End, Left, Right, Backspace and Delete.  Typed characters are
// always inserted; the text grows beyond its first 256 characters as
// needed.  Gaining the focus highlights the whole text, and the first
// character typed then replaces it.  Each typed character posts
// EV_TEXT_CHANGED with the control's identifier to the parent; Tab,
// Shift+Tab and Enter go to the parent.
//
// EV_GET_TEXT takes an owned CharBuf* in a and grows it to fit the text.
#pragma once

#include "textwin/windows/text_window.h"

namespace zt {

EventResult EditBoxProcedure(TextWindow* window, int event, EventArg a, EventArg b);

// The cursor and insert flag of a window of CLASS_EDIT (or a class derived
// from it); fatal for any other window.
EditBoxState& EditBoxStateOf(TextWindow* window);
const EditBoxState& EditBoxStateOf(const TextWindow* window);

// The cursor's index in the text.
int EditCursor(const TextWindow* window);

}  // namespace zt
