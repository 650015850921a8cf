// Painting and text output: a device context is the window itself, text
// goes to client cells in the current draw colours, and the scroll bars
// are drawn straight into the window's frame.
#include <cstring>

#include "adapter/text/adapter_window.h"
#include "adapter/text/cell_units.h"
#include "adapter/text/newer_windows_hidden.h"
#include "adapter/text/text_brushes.h"
#include "adapter/windows_interface.h"
#include "support/text_colours.h"
#include "textwin/scheme/colour_scheme.h"
#include "textwin/screen/screen.h"
#include "textwin/windows/event_codes.h"
#include "textwin/windows/event_dispatch.h"
#include "textwin/windows/window_drawing.h"
#include "textwin/windows/window_output.h"

using namespace zt;

namespace {

constexpr int kTextOutLimit = 299;

// The text screen draws in its 16 colours: the nearest of them.
int colourNumberOf(COLORREF colour) {
  return NearestTextColour(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// The cell that holds the last unit before an exclusive edge.
int lastCellBefore(int edge) { return cellsOf(edge + kCellUnits - 1) - 1; }

COLORREF colourOfNumber(int number) {
  TextColourRgb colour = TextColour(number);
  return RGB(colour.red, colour.green, colour.blue);
}

// The colour a context draws with: the one set on it, else the slot of the
// window's class.
int contextColour(const TextWindow* window, int set, int slot) {
  return set >= 0 ? set : theColourScheme().colour(window->windowClass, slot);
}

// Sets the colour of the context and answers the one it replaces.
COLORREF replaceColour(HDC dc, COLORREF colour, int AdapterWindow::*field, int slot) {
  TextWindow* window = liveWindow(dc);
  AdapterWindow* record = window ? adapterWindowOf(window) : nullptr;
  if (!record) return 0;
  int before = contextColour(window, record->*field, slot);
  record->*field = colourNumberOf(colour);
  return colourOfNumber(before);
}

// Rows between the window's top and its client area as InvalidateRect
// counts them: one for a border or title, one for a menu bar.
int invalidateOffset(const TextWindow* window) {
  int k = (window->style & (TS_BORDER | TS_TITLE)) ? 1 : 0;
  if (window->style & TS_MENU_BAR) ++k;
  return k;
}

RECT clientRectOf(TextWindow* window) {
  RECT rect;
  GetClientRect(handleOf(window), &rect);
  return rect;
}

// Track positions count from 1; `length` is the number of track cells.
int thumbFor(int position, int length) {
  int thumb = position * length / 100 + 1;
  return thumb > length ? length : thumb;
}

void putThumbs(const TextWindow* window, int oldThumb, int newThumb, int length, bool vertical) {
  SetClassColours(window->windowClass, kSlotFrameFg, kSlotFrameBg);
  auto put = [&](int thumb, std::uint8_t character) {
    if (thumb < 1 || thumb > length) return;
    if (vertical) {
      WindowPutChar(window, character, window->width - 1, thumb + 1);
    } else {
      WindowPutChar(window, character, thumb + 1, window->height - 1);
    }
  };
  put(oldThumb, kCharTrack);
  put(newThumb, kCharThumb);
}

}  // namespace

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
  TextWindow* textWindow = liveWindow(window);
  *paint = PAINTSTRUCT{};
  if (!textWindow) return nullptr;
  paint->hdc = contextOf(textWindow);
  AdapterWindow* record = adapterWindowOf(textWindow);
  if (record && record->hasPaintRect) {
    const TextRect& cells = record->paintRect;
    paint->rcPaint = RECT{unitsOf(cells.left), unitsOf(cells.top), unitsOf(cells.right + 1),
                          unitsOf(cells.bottom + 1)};
  } else {
    paint->rcPaint = clientRectOf(textWindow);
  }
  return paint->hdc;
}

void EndPaint(HWND, const PAINTSTRUCT*) {}

HDC GetDC(HWND window) { return contextOf(liveWindow(window)); }

int ReleaseDC(HWND, HDC) { return 1; }

// Painting is immediate: the area is drawn and its owner asked to paint it
// before this returns.
void InvalidateRect(HWND window, const RECT* rect, BOOL) {
  TextWindow* textWindow = liveWindow(window);
  if (!textWindow) return;
  NewerWindowsHidden hidden(textWindow);
  if (!rect) {
    SendEvent(textWindow, EV_DRAW);
    SendEvent(textWindow, EV_PAINT);
    return;
  }
  TextRect cells{static_cast<std::int16_t>(cellsOf(rect->left)),
                 static_cast<std::int16_t>(cellsOf(rect->top)),
                 static_cast<std::int16_t>(lastCellBefore(rect->right)),
                 static_cast<std::int16_t>(lastCellBefore(rect->bottom))};
  auto k = static_cast<std::int16_t>(invalidateOffset(textWindow));
  TextRect draw{cells.left, static_cast<std::int16_t>(cells.top + k),
                static_cast<std::int16_t>(cells.right + 1),
                static_cast<std::int16_t>(cells.bottom + k)};
  SendEvent(textWindow, EV_DRAW, reinterpret_cast<EventArg>(&draw));
  SendEvent(textWindow, EV_PAINT, reinterpret_cast<EventArg>(&cells));
}

// Painting is immediate; what remains is to push the screen out, which
// otherwise waits until the program next waits for input.
BOOL UpdateWindow(HWND) {
  FlushScreen();
  return 1;
}

BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int) {
  TextWindow* window = liveWindow(dc);
  if (!window || !text) return 0;
  char shown[kTextOutLimit + 1];
  std::strncpy(shown, text, kTextOutLimit);
  shown[kTextOutLimit] = '\0';
  const AdapterWindow* record = adapterWindowOf(window);
  SetDrawColours(contextColour(window, record ? record->textColour : -1, kSlotNormalFg),
                 contextColour(window, record ? record->backColour : -1, kSlotNormalBg));
  ClientTextOut(window, shown, cellsOf(x), cellsOf(y));
  return 0;
}

BOOL GetTextMetrics(HDC, TEXTMETRIC* metrics) {
  *metrics = TEXTMETRIC{};
  metrics->tmHeight = kCellUnits;
  metrics->tmAveCharWidth = kCellUnits;
  return 0;
}

// One line, whatever dx and dy say: up when dy is negative.
void ScrollWindow(HWND window, int, int dy, const RECT* rect, const RECT*) {
  TextWindow* textWindow = liveWindow(window);
  if (!textWindow) return;
  RECT area = rect ? *rect : clientRectOf(textWindow);
  int b = BorderWidth(textWindow);
  int left = cellsOf(area.left) + textWindow->left + b;
  int top = cellsOf(area.top) + textWindow->top + b;
  int right = lastCellBefore(area.right) + textWindow->left + b;
  int bottom = lastCellBefore(area.bottom) + textWindow->top + b;
  if (dy < 0) {
    WindowScrollLine(textWindow, left, top - 1, right, bottom, 1);
  } else {
    WindowScrollLine(textWindow, left, top, right, bottom, 0);
  }
}

int SetScrollPos(HWND window, int bar, int position, BOOL) {
  TextWindow* textWindow = liveWindow(window);
  if (!textWindow || textWindow->state == kStateMinimized) return 0;
  int b = BorderWidth(textWindow);
  if (bar == SB_VERT && (textWindow->style & TS_VSCROLL)) {
    int length = textWindow->height - ClientTopOffset(textWindow) - b - 2;
    int thumb = thumbFor(position, length);
    putThumbs(textWindow, textWindow->verticalThumb, thumb, length, true);
    textWindow->verticalThumb = static_cast<std::uint16_t>(thumb);
  } else if (bar == SB_HORZ && (textWindow->style & TS_HSCROLL)) {
    int length = textWindow->width - 2 * b - 2;
    int thumb = thumbFor(position, length);
    putThumbs(textWindow, textWindow->horizontalThumb, thumb, length, false);
    textWindow->horizontalThumb = static_cast<std::uint16_t>(thumb);
  }
  return 0;
}

// The text screen has one font and a fixed brush per colour: these answer
// neutrally and change nothing.
HGDIOBJ SelectObject(HDC, HGDIOBJ) { return nullptr; }

BOOL DeleteObject(HGDIOBJ) { return 1; }

HGDIOBJ GetStockObject(int) { return nullptr; }

COLORREF SetTextColor(HDC dc, COLORREF colour) {
  return replaceColour(dc, colour, &AdapterWindow::textColour, kSlotNormalFg);
}

COLORREF SetBkColor(HDC dc, COLORREF colour) {
  return replaceColour(dc, colour, &AdapterWindow::backColour, kSlotNormalBg);
}

HBRUSH CreateSolidBrush(COLORREF colour) { return BrushOfColour(colourNumberOf(colour)); }

void MessageBeep(UINT) { Beep(); }

// Painting is immediate, so nothing ever waits to be painted.
BOOL GetUpdateRect(HWND, RECT* rect, BOOL) {
  if (rect) *rect = RECT{0, 0, 0, 0};
  return 0;
}
