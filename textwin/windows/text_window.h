// The record behind every visible thing of the text-mode window system:
// the frame, document windows, menus, dialogs and their controls.  Each has
// a screen rectangle, a style word, a parent, a class and a procedure;
// windows act on each other only through events (event_dispatch.h).
#pragma once

#include <cstdint>

#include "memory/heap/heap_object.h"
#include "support/char_buf.h"
#include "textwin/windows/control_state.h"

namespace zt {

struct TextWindow;
class SaveUnder;

// Event arguments are wide enough for a pointer (a rectangle, a window, a
// text); a result's low 16 bits are its status, 0 meaning "handled".
using EventArg = std::intptr_t;
using EventResult = std::int32_t;
using WindowProcedure = EventResult (*)(TextWindow* window, int event, EventArg a, EventArg b);

inline constexpr std::uint16_t StatusOf(EventResult result) {
  return static_cast<std::uint16_t>(result);
}

// Inclusive rectangle in screen cells (or window-relative cells where a
// caller says so).
struct TextRect {
  std::int16_t left;
  std::int16_t top;
  std::int16_t right;
  std::int16_t bottom;
};

struct ActivationStamp {
  std::uint32_t seconds;
  std::uint16_t milliseconds;
};

// Style bits.
inline constexpr std::uint16_t TS_SHADOW = 0x0001;      // shadow one cell right and below
inline constexpr std::uint16_t TS_MOVABLE = 0x0002;     // dragged by its title row
inline constexpr std::uint16_t TS_SIZABLE = 0x0004;     // resized from the bottom-right corner
inline constexpr std::uint16_t TS_MENU_BAR = 0x0008;    // menu-bar row under the title
inline constexpr std::uint16_t TS_VSCROLL = 0x0010;     // vertical bar in the right border
inline constexpr std::uint16_t TS_HSCROLL = 0x0020;     // horizontal bar in the bottom border
inline constexpr std::uint16_t TS_VISIBLE = 0x0040;     // shown
inline constexpr std::uint16_t TS_TITLE = 0x0100;       // title row
inline constexpr std::uint16_t TS_SYSTEM_BOX = 0x0200;  // system-menu box in the title row
inline constexpr std::uint16_t TS_MINMAX = 0x0400;      // minimize and maximize buttons
inline constexpr std::uint16_t TS_POPUP = 0x0800;       // not confined to the parent's client
inline constexpr std::uint16_t TS_BORDER = 0x4000;      // one-cell border on all sides

// Window states; the control classes use further values.
inline constexpr std::uint16_t kStateNormal = 0;
inline constexpr std::uint16_t kStateMinimized = 1;
inline constexpr std::uint16_t kStateMaximized = 2;
inline constexpr std::uint16_t kStateClosing = 3;

struct TextWindow : HeapObject {
  TextWindow();
  ~TextWindow();
  TextWindow(const TextWindow&) = delete;
  TextWindow& operator=(const TextWindow&) = delete;

  std::int16_t windowClass = 0;
  char* title = nullptr;           // owned
  SaveUnder* saveUnder = nullptr;  // owned; the cells under the shown window
  void* descriptor = nullptr;      // not owned: menu, dialog description or item record
  TextWindow* parent = nullptr;
  TextWindow* zNext = nullptr;  // stacking list, towards the top
  TextWindow* zPrev = nullptr;
  TextWindow* cNext = nullptr;  // creation list
  TextWindow* cPrev = nullptr;
  TextWindow* savedMouseGrab = nullptr;  // holder replaced when this window grabbed
  TextWindow* savedKeyboardGrab = nullptr;
  TextWindow* menuBar = nullptr;
  ActivationStamp stamp{};
  std::int16_t left = 0;
  std::int16_t top = 0;
  std::int16_t right = 0;
  std::int16_t bottom = 0;
  TextRect restore{};                  // where minimize and maximize return to
  TextRect* paintRect = nullptr;       // handed in with the last paint request
  CharBuf text{1};                     // text controls: lines separated by "\n"
  std::uint16_t* lineTable = nullptr;  // owned offsets of the line starts
  WindowProcedure procedure = nullptr;
  std::int16_t height = 0;
  std::int16_t width = 0;
  std::uint16_t style = 0;
  std::uint16_t state = kStateNormal;
  std::uint16_t savedState = 0;
  std::uint16_t savedStyle = 0;
  // Text controls; first line and first column are the scroll position.
  std::uint16_t lineCount = 0;
  std::uint16_t firstLine = 0;
  std::uint16_t firstColumn = 0;
  std::uint16_t longestLine = 0;
  std::uint16_t horizontalThumb = 0;
  std::uint16_t verticalThumb = 0;
  std::int16_t selection = 0;  // -1 for none
  void* createParameter = nullptr;
  // Where the window stood when the screen last changed size, and its
  // parent's client area then (for a document window that filled the
  // frame's width), so that every later size maps from the same place and
  // a shrink followed by a grow gives it back.  Moving or sizing the window
  // forgets it.
  TextRect layoutRect{};
  TextRect layoutArea{};
  bool layoutKnown = false;
  bool followsParent = false;
  // The control words and pointers, one record per control family; each
  // family reaches its own through its accessor only.
  ControlState controls;
};

// Border width: 1 with TS_BORDER.
int BorderWidth(const TextWindow* window);
// Rows above the client area: 2 with title and menu bar, 1 with any of
// title, menu bar or border, else 0.
int ClientTopOffset(const TextWindow* window);
TextRect WindowRect(const TextWindow* window);
// In screen cells.
TextRect ClientRect(const TextWindow* window);
bool RectsOverlap(const TextRect& a, const TextRect& b);
bool RectContains(const TextRect& rect, int column, int row);
// The overlap of two rectangles; empty (right < left or bottom < top) when
// they do not meet.
TextRect IntersectRects(const TextRect& a, const TextRect& b);
bool RectIsEmpty(const TextRect& rect);

// The part of the screen the window may cover: its rectangle (with the
// shadow cells when `withShadow` and the window has TS_SHADOW), cut to the
// client area of every ancestor unless the window has TS_POPUP, and to the
// screen.  Its drawing never leaves this rectangle, and it is what the
// save-under copy holds.
TextRect VisibleRect(const TextWindow* window, bool withShadow);

}  // namespace zt
