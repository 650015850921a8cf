// Windows, classes and window queries of the interface on TextWindows.
// Logical units cross the interface as 8 per character cell; a rectangle's
// right and bottom edges lie just past its last cell, and a size in units
// gives the whole cells it holds.
#include <algorithm>
#include <cstring>

#include "adapter/text/adapter_window.h"
#include "adapter/text/cell_units.h"
#include "adapter/text/newer_windows_hidden.h"
#include "adapter/text/not_rewritten.h"
#include "adapter/text/progress_bar.h"
#include "adapter/text/text_brushes.h"
#include "adapter/text/window_translation.h"
#include "adapter/windows_interface.h"
#include "textwin/controls/dialog.h"
#include "textwin/scheme/colour_scheme.h"
#include "textwin/screen/screen.h"
#include "textwin/windows/event_codes.h"
#include "textwin/windows/event_dispatch.h"
#include "textwin/windows/owned_text.h"
#include "textwin/windows/window_class_table.h"
#include "textwin/windows/window_life.h"
#include "textwin/windows/window_lists.h"

using namespace zt;

namespace {

// TS_BORDER | TS_MINMAX | TS_TITLE | TS_VISIBLE | TS_SIZABLE | TS_MOVABLE
// | TS_SHADOW: a document window.
constexpr std::uint16_t kDocumentStyle = 0x4547;
constexpr char kUnknownClass[] = "Unknown";
// The least height of a window: its title row and its bottom border.
constexpr int kMinimumHeightCells = 2;

// The class keeps the brush; its colour becomes the normal background of
// the frame and of the documents.  A handle that is no brush of the text
// build leaves the colours as they are.
HBRUSH setClassBackground(HBRUSH brush) {
  HBRUSH before = registeredClass().background;
  registeredClass().background = brush;
  int colour = ColourOfBrush(brush);
  if (colour >= 0) {
    auto value = static_cast<std::uint8_t>(colour);
    theColourScheme().setColour(CLASS_FRAME, kSlotNormalBg, value);
    theColourScheme().setColour(CLASS_DOCUMENT, kSlotNormalBg, value);
  }
  return before;
}

// The first window long, the only one there is, needs room in the
// class's window bytes.
bool windowBytesHoldALong() {
  return registeredClass().windowBytes >= static_cast<int>(sizeof(LONG_PTR));
}

// Null text counts as empty, and a null buffer or a size below 1 leaves memory untouched. strncpy
// writes no terminator when the text fills the buffer, so the last byte is set by hand: "A long
// title" into 6 bytes becomes "A lon".
void copyText(const char* text, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return;
  std::strncpy(buffer, text ? text : "", static_cast<std::size_t>(size));
  buffer[size - 1] = '\0';
}

// The walk of GW_CHILD and GW_HWNDNEXT: the next document window in
// creation order.
HWND nextDocument(HWND handle) {
  TextWindow* window = liveWindow(handle);
  if (!window) return nullptr;
  // Starts behind the given window and steps over windows of other classes. The parent is not
  // compared, so from a frame this finds the first document created after it, and from a document
  // the following one.
  for (TextWindow* w = window->cNext; w; w = w->cNext) {
    if (w->windowClass == CLASS_DOCUMENT) return handleOf(w);
  }
  return nullptr;
}

}  // namespace

ATOM RegisterClass(const WNDCLASS* windowClass) {
  RegisteredClass& registered = registeredClass();
  registered.procedure = windowClass->lpfnWndProc;
  copyText(windowClass->lpszClassName, registered.name, sizeof registered.name);
  registered.windowBytes = windowClass->cbWndExtra;
  setClassBackground(windowClass->hbrBackground);
  return 1;
}

HWND CreateWindow(LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU, HINSTANCE, void* parameter) {
  int columns = ScreenColumns();
  int rows = ScreenRows();
  if (width != CW_USEDEFAULT) {
    columns = std::max(1, cellsOf(width));
    rows = std::max(1, cellsOf(height));
  }
  int left = x == CW_USEDEFAULT ? 0 : cellsOf(x);
  int top = y == CW_USEDEFAULT ? 0 : cellsOf(y);
  std::uint16_t textStyle = TS_SYSTEM_BOX;
  if (style & WS_VSCROLL) textStyle |= TS_VSCROLL;
  if (style & WS_HSCROLL) textStyle |= TS_HSCROLL;
  TextWindow* parentWindow = liveWindow(parent);
  if (className && std::strcmp(className, PROGRESS_CLASS) == 0) {
    return handleOf(
        CreateProgressBar(parentWindow, left, top, rows, columns, (style & WS_VISIBLE) != 0));
  }
  int windowClass = CLASS_FRAME;
  if (parentWindow) {
    windowClass = CLASS_DOCUMENT;
    textStyle |= kDocumentStyle;
    if (theColourScheme().shadows()) {
      --columns;
      --rows;
    }
  }
  WindowCreation creation{registeredClass().procedure, parameter};
  return handleOf(CreateTextWindow(windowClass, title, left, top, rows, columns, nullptr,
                                   parentWindow, WindowTranslationProcedure, textStyle, &creation));
}

BOOL DestroyWindow(HWND window) {
  TextWindow* textWindow = liveWindow(window);
  if (!textWindow) return 0;
  // A dialog closed by its owner closes without asking.
  SendEvent(textWindow, EV_CLOSE, IsOfClass(textWindow, CLASS_DIALOG) ? 1 : 0);
  return 1;
}

BOOL ShowWindow(HWND window, int command) {
  if (command != SW_SHOW) {
    reportNotRewritten("ShowWindow");
    return 0;
  }
  if (TextWindow* textWindow = liveWindow(window)) PostEvent(textWindow, EV_PAINT);
  return 0;
}

HWND SetFocus(HWND window) {
  TextWindow* before = ActiveWindow();
  if (TextWindow* textWindow = liveWindow(window)) SendEvent(textWindow, EV_ACTIVATE, 1);
  return handleOf(before);
}

HWND GetFocus() { return handleOf(ActiveWindow()); }

void SetWindowText(HWND window, LPCSTR text) {
  TextWindow* textWindow = liveWindow(window);
  if (!textWindow) return;
  FreeOwnedText(textWindow->title);
  textWindow->title = text ? CopyOwnedText(text) : nullptr;
  SendEvent(textWindow, EV_DRAW_FRAME);
}

int GetWindowText(HWND window, LPSTR buffer, int size) {
  TextWindow* textWindow = liveWindow(window);
  copyText(textWindow ? textWindow->title : "", buffer, size);
  return buffer && size > 0 ? static_cast<int>(std::strlen(buffer)) : 0;
}

// Every application window is of the one registered class; the size is
// honoured so the copy stays inside the buffer.
int GetClassName(HWND window, LPSTR buffer, int size) {
  TextWindow* textWindow = liveWindow(window);
  bool application = textWindow && (textWindow->windowClass == CLASS_FRAME ||
                                    textWindow->windowClass == CLASS_DOCUMENT);
  copyText(application ? registeredClass().name : kUnknownClass, buffer, size);
  return buffer && size > 0 ? static_cast<int>(std::strlen(buffer)) : 0;
}

ULONG_PTR SetClassLongPtr(HWND, int index, LONG_PTR value) {
  if (index != GCLP_HBRBACKGROUND) {
    reportNotRewritten("SetClassLongPtr");
    return 0;
  }
  return reinterpret_cast<ULONG_PTR>(setClassBackground(reinterpret_cast<HBRUSH>(value)));
}

ULONG_PTR GetClassLongPtr(HWND, int index) {
  if (index != GCLP_HBRBACKGROUND) {
    reportNotRewritten("GetClassLongPtr");
    return 0;
  }
  return reinterpret_cast<ULONG_PTR>(registeredClass().background);
}

// The record is there from before WM_CREATE, when the window is not yet on
// the creation list, until the window closes; the application binds its
// object during WM_CREATE.  A class whose window bytes cannot hold the
// long is refused, as the desktop refuses it.
LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value) {
  AdapterWindow* record = adapterWindowOf(windowOf(window));
  if (index != 0 || !record) {
    reportNotRewritten("SetWindowLongPtr");
    return 0;
  }
  if (!windowBytesHoldALong()) return 0;
  LONG_PTR before = record->windowLong;
  record->windowLong = value;
  return before;
}

LONG_PTR GetWindowLongPtr(HWND window, int index) {
  AdapterWindow* record = adapterWindowOf(windowOf(window));
  if (index != 0 || !record) {
    reportNotRewritten("GetWindowLongPtr");
    return 0;
  }
  if (!windowBytesHoldALong()) return 0;
  return record->windowLong;
}

HWND GetParent(HWND window) {
  TextWindow* textWindow = liveWindow(window);
  return textWindow ? handleOf(textWindow->parent) : nullptr;
}

int GetDlgCtrlID(HWND window) {
  DialogItem* item = ControlItem(liveWindow(window));
  return item ? item->id : 0;
}

void GetClientRect(HWND window, RECT* rect) {
  TextWindow* textWindow = liveWindow(window);
  *rect = RECT{0, 0, 0, 0};
  if (!textWindow) return;
  int caption = (textWindow->style & TS_BORDER) ? 2 : (textWindow->style & TS_TITLE) ? 1 : 0;
  int menu = textWindow->descriptor ? 1 : 0;
  rect->right = unitsOf(textWindow->right - textWindow->left + 1 - 2 * BorderWidth(textWindow));
  rect->bottom = unitsOf(textWindow->bottom - textWindow->top + 1 - caption - menu);
}

void ClientToScreen(HWND window, POINT* point) {
  TextWindow* textWindow = liveWindow(window);
  if (!textWindow) return;
  point->x += unitsOf(textWindow->left);
  point->y += unitsOf(textWindow->top);
}

BOOL SetWindowPos(HWND window, HWND, int x, int y, int cx, int cy, UINT) {
  TextWindow* textWindow = liveWindow(window);
  if (!textWindow) return 0;
  int shadow = (textWindow->style & TS_SHADOW) ? 1 : 0;
  int left = cellsOf(x);
  // The frame's title and menu rows lie above every document window.
  int top = cellsOf(y) + 2;
  int right = textWindow->left + cellsOf(cx) - 1 - shadow;
  int bottom = textWindow->top + cellsOf(cy) - 1 - shadow;
  bool moved = left != textWindow->left || top != textWindow->top;
  bool sized = right != textWindow->right || bottom != textWindow->bottom;
  if (!moved && !sized) return 1;
  NewerWindowsHidden hidden(textWindow);
  SendEvent(textWindow, EV_HIDE);
  if (sized) SendEvent(textWindow, EV_SIZE, right, bottom);
  if (moved) SendEvent(textWindow, EV_MOVE, left, top);
  SendEvent(textWindow, EV_SHOW);
  SendEvent(textWindow, EV_PAINT);
  return 1;
}

BOOL IsIconic(HWND window) {
  TextWindow* textWindow = liveWindow(window);
  return textWindow && textWindow->state == kStateMinimized ? 1 : 0;
}

int GetSystemMetrics(int index) {
  if (index == SM_CYMIN) return kMinimumHeightCells * kCellUnits;
  reportNotRewritten("GetSystemMetrics");
  return 0;
}

HWND GetWindow(HWND window, UINT command) {
  if (command == GW_CHILD) return nextDocument(window);
  reportNotRewritten("GetWindow");
  return nullptr;
}

HWND GetNextWindow(HWND window, UINT command) {
  if (command == GW_HWNDNEXT) return nextDocument(window);
  reportNotRewritten("GetNextWindow");
  return nullptr;
}

// Every window created after the given one, children or not.  The next
// window is taken before the callback runs, which may close the current.
BOOL EnumChildWindows(HWND window, WNDENUMPROC callback, LPARAM value) {
  TextWindow* textWindow = liveWindow(window);
  if (!textWindow) return 1;
  for (TextWindow* w = textWindow->cNext; w;) {
    TextWindow* next = w->cNext;
    if (!callback(handleOf(w), value)) break;
    w = next;
  }
  return 1;
}

// 1 says "not handled": the adapter's own handling follows.
LRESULT DefWindowProc(HWND, UINT, WPARAM, LPARAM) { return 1; }

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  TextWindow* textWindow = liveWindow(window);
  AdapterWindow* record = adapterWindowOf(textWindow);
  if (!record) return 0;
  if (record->dialogProcedure) return record->dialogProcedure(window, message, wParam, lParam);
  return callWindowProcedure(textWindow, message, wParam, lParam);
}

// The exit code is dropped. The event is addressed to no window and ends the dispatch loop when
// its turn comes.
void PostQuitMessage(int) { PostEvent(nullptr, EV_END_MODAL); }

// Hands back the procedure itself, so FreeProcInstance has nothing to release.
FARPROC MakeProcInstance(FARPROC procedure, HINSTANCE) { return procedure; }

void FreeProcInstance(FARPROC) {}
