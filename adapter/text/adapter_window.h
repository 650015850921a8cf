// What the adapter keeps beside the text-mode window system: the meaning
// of the interface's handles (a window and its device context are a
// TextWindow, a menu is a MenuObject), and for every window it made the
// application's procedure, the window long, the last paint rectangle and
// the text colours set on its device context.
#pragma once

#include "adapter/windows_interface.h"
#include "memory/heap/heap_object.h"
#include "textwin/windows/menu_object.h"
#include "textwin/windows/text_window.h"

namespace zt {

struct DialogDescription;

inline TextWindow* windowOf(HWND window) { return reinterpret_cast<TextWindow*>(window); }
inline TextWindow* windowOf(HDC dc) { return reinterpret_cast<TextWindow*>(dc); }
inline HWND handleOf(TextWindow* window) { return reinterpret_cast<HWND>(window); }
inline HDC contextOf(TextWindow* window) { return reinterpret_cast<HDC>(window); }
inline MenuObject* menuOf(HMENU menu) { return reinterpret_cast<MenuObject*>(menu); }
inline HMENU handleOf(MenuObject* menu) { return reinterpret_cast<HMENU>(menu); }

// The window behind a handle when it is still on the creation list, else
// null: a handle of a destroyed window reaches nothing.
TextWindow* liveWindow(HWND window);
TextWindow* liveWindow(HDC dc);

struct AdapterWindow : HeapObject {
  TextWindow* window = nullptr;
  WNDPROC procedure = nullptr;               // windows of CreateWindow
  DLGPROC dialogProcedure = nullptr;         // dialogs
  DialogDescription* description = nullptr;  // owned, freed with the dialog
  LONG_PTR windowLong = 0;
  bool hasPaintRect = false;
  TextRect paintRect{};  // screen cells, as the last EV_PAINT handed it in
  // Colour numbers of SetTextColor and SetBkColor; -1 until set, when
  // TextOut takes the class's normal colours.
  int textColour = -1;
  int backColour = -1;
  UINT textCodePage = CP_OEMCP;  // of SetTextCodePage
  int progressPosition = 0;      // a progress bar's, 0-100
  AdapterWindow* next = nullptr;
};

// The record of a window the adapter made and that has not closed, or
// null.  `window` is only compared, never read, so any handle may be asked.
AdapterWindow* adapterWindowOf(const TextWindow* window);
AdapterWindow& addAdapterWindow(TextWindow* window);
// Frees the record (and a dialog's description) of a window that is gone.
void dropAdapterWindow(const TextWindow* window);

// The application's class as RegisterClass stored it; every window
// CreateWindow makes is of it.
struct RegisteredClass {
  WNDPROC procedure = nullptr;
  char name[64] = {};
  HBRUSH background = nullptr;
  int windowBytes = 0;  // cbWndExtra
};
RegisteredClass& registeredClass();

}  // namespace zt
