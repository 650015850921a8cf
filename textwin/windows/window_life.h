// The life of a window: creation, showing with a saved copy of the screen
// underneath, hiding, and destruction together with its descendants.
#pragma once

#include <cstdint>

#include "textwin/windows/text_window.h"

namespace zt {

// Height or width -1: the screen's; left or top -1: centred on the screen.
// The style gains TS_TITLE with a title, and the default styles of the
// class and its parent classes; documents, pull-down menus and dialogs
// cast a shadow exactly when the colour scheme says so.  A window without
// TS_POPUP starts no further left or up than its parent's client area.
// It is shown at once when its style says TS_VISIBLE and its ancestors are
// shown.
TextWindow* CreateTextWindow(int windowClass, const char* title, int left, int top, int height,
                             int width, void* descriptor, TextWindow* parent,
                             WindowProcedure procedure, std::uint16_t style, void* createParameter);

// The base procedure's handling of EV_CREATE, EV_SHOW, EV_HIDE, EV_CLOSE.
void CreateWindowBase(TextWindow* window);
void ShowWindowBase(TextWindow* window);
void HideWindowBase(TextWindow* window);
// Frees the window: nothing may use it afterwards.
void CloseWindowBase(TextWindow* window);

// Set while a move or size is being tracked, and while minimize, maximize
// and restore apply their moves and sizes (EV_SHOW and EV_HIDE then do
// nothing).
void SetTrackingInProgress(bool on);
bool TrackingInProgress();
void SetShowHideSuppressed(bool on);
bool ShowHideSuppressed();

}  // namespace zt
