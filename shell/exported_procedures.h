// The five procedures the windowing interface calls: the window procedure
// of the program's one class, the dialog procedure of every dialog built at
// run time, and three enumeration callbacks.  They share their names with
// the interface's procedure types, so they live in this namespace only.
#pragma once

#include "adapter/windows_interface.h"

namespace zt {

LRESULT WNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL STD_DLG_PROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// dispatchCommand(parent, control id, message = value, 0) for a control of
// the dialog being initialised; answers 1.
BOOL BROADCAST_MSG(HWND window, LPARAM value);
// Frees the control's command id when the window belongs to the dialog
// `value`; answers 1.
BOOL DELETE_ID(HWND window, LPARAM value);
// Appends a copy of the logical font to the font list; answers 1.
int FONT_FUNC(const LOGFONT* font, const TEXTMETRIC* metrics, int fontType, LPARAM data);

// The window bytes of the program's class: the first window long holds
// the pointer to the window's object.
inline constexpr int kWindowBytes = sizeof(LONG_PTR);

// The dialog's own cancel command, sent by Esc and by closing it from its
// system menu in the text-mode build.
inline constexpr WPARAM kDialogCancelCommand = 0x7FFF;

}  // namespace zt
