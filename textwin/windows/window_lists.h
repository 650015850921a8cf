// The two lists every window is on: the stacking list (bottom first, the
// last window is on top) and the creation list (in order of creation, so a
// window's children always follow it).  Also the active window and the
// activation stamps that order windows by their last activation.
#pragma once

#include "textwin/windows/text_window.h"

namespace zt {

TextWindow* StackBottom();
TextWindow* StackTop();
TextWindow* FirstCreated();
TextWindow* LastCreated();

// Appends to the end of the creation list and the top of the stack.
void LinkWindow(TextWindow* window);
void UnlinkWindow(TextWindow* window);
void MoveToTop(TextWindow* window);
void MoveToBottom(TextWindow* window);

// Walks of the creation list for the windows with that parent; null at the
// end.
TextWindow* FirstChild(const TextWindow* parent);
TextWindow* NextChild(const TextWindow* parent, const TextWindow* child);
TextWindow* LastChild(const TextWindow* parent);
TextWindow* PreviousChild(const TextWindow* parent, const TextWindow* child);

// The window with the focus, whose frame is drawn as active; null at start.
TextWindow* ActiveWindow();
void SetActiveWindow(TextWindow* window);

// 1 when the window and every ancestor have TS_VISIBLE.
int IsShown(const TextWindow* window);

// A stamp strictly later than the last one handed out: the clock's time,
// or the last stamp and a millisecond when the clock has not moved on
// past it, so no two windows ever share a stamp.
void StampActivation(TextWindow* window);
// 1 when a's stamp is later than b's.
int IsNewer(const TextWindow* a, const TextWindow* b);

// Forgets every window (they must be freed already): a fresh start.
void ResetWindowLists();

}  // namespace zt
