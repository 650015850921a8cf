// The interface functions the text-mode build does not carry out: each
// reports its line and answers 0 or none.
#include "adapter/text/not_rewritten.h"
#include "adapter/windows_interface.h"

using zt::reportNotRewritten;

BOOL PostMessage(HWND, UINT, WPARAM, LPARAM) {
  reportNotRewritten("PostMessage");
  return 0;
}

HFONT CreateFontIndirect(const LOGFONT*) {
  reportNotRewritten("CreateFontIndirect");
  return nullptr;
}

int FillRect(HDC, const RECT*, HBRUSH) {
  reportNotRewritten("FillRect");
  return 0;
}

void ArrangeIconicWindows(HWND) { reportNotRewritten("ArrangeIconicWindows"); }

void GetWindowRect(HWND, RECT*) { reportNotRewritten("GetWindowRect"); }

void ScreenToClient(HWND, POINT*) { reportNotRewritten("ScreenToClient"); }

BOOL IsZoomed(HWND) {
  reportNotRewritten("IsZoomed");
  return 0;
}

BOOL FlashWindow(HWND, BOOL) {
  reportNotRewritten("FlashWindow");
  return 0;
}

BOOL BringWindowToTop(HWND) {
  reportNotRewritten("BringWindowToTop");
  return 0;
}

HICON LoadIcon(HINSTANCE, LPCSTR) {
  reportNotRewritten("LoadIcon");
  return nullptr;
}

HCURSOR LoadCursor(HINSTANCE, LPCSTR) {
  reportNotRewritten("LoadCursor");
  return nullptr;
}

// The text-mode program runs the window system's dispatcher instead of a
// message loop.
BOOL GetMessage(MSG*, HWND, UINT, UINT) {
  reportNotRewritten("GetMessage");
  return 0;
}

BOOL TranslateMessage(const MSG*) {
  reportNotRewritten("TranslateMessage");
  return 0;
}

LRESULT DispatchMessage(const MSG*) {
  reportNotRewritten("DispatchMessage");
  return 0;
}

// The text screen has one font, and the font list of this build stays
// empty.
int EnumFonts(HDC, LPCSTR, FONTENUMPROC, LPARAM) {
  reportNotRewritten("EnumFonts");
  return 0;
}
