// The screen operations of the text-mode window system: cells, rectangles,
// a one-line scroll, the draw colours and the text cursor with its stack.
// They work on the one installed back end (a terminal, or a MemoryScreen
// in tests).  Coordinates are screen cells counted from 0 at the top left.
//
// Writes outside the screen are dropped and reads there answer kBlankCell:
// the terminal can shrink at any moment, so a caller that clipped against
// the old size must not write outside the grid.
#pragma once

#include <cstdint>

#include "textwin/screen/screen_backend.h"

namespace zt {

// Installs the back end the operations work on (null: none) and answers
// the one before.  Installing resets the draw colours and the cursor stack.
ScreenBackend* installScreen(ScreenBackend* backend);
// The installed back end; fatal when there is none.
ScreenBackend& currentScreen();

// Hides and shows the mouse pointer around the operations that touch the
// screen under it (ReadCell, WriteCell, SaveRect, RestoreRect, ScrollRect;
// the window-relative writes use MousePointerHidden themselves).  PutCell
// and PutString do not call it.
class MousePointerHook {
 public:
  virtual void hidePointer() = 0;
  virtual void showPointer() = 0;

 protected:
  virtual ~MousePointerHook() = default;
};
// Null: nothing is called.  Answers the hook before.
MousePointerHook* setMousePointerHook(MousePointerHook* hook);

// Hides the pointer for its lifetime.
class MousePointerHidden {
 public:
  MousePointerHidden();
  ~MousePointerHidden();
  MousePointerHidden(const MousePointerHidden&) = delete;
  MousePointerHidden& operator=(const MousePointerHidden&) = delete;
};

int ScreenRows();
int ScreenColumns();

// Attribute (foreground | background * 16) & 0x7F: background 8-15 loses
// its top bit.  The character is a code-page-437 code, shown as its glyph.
void PutCell(int row, int column, std::uint8_t character, int foreground, int background);
// A cell of any glyph: of a wide character (the first of its two cells,
// or its continuation), or with a mark drawn on it.
void PutGlyph(int row, int column, char32_t glyph, CellShape shape, char32_t mark, int foreground,
              int background);
// The characters up to the terminating zero, in consecutive cells of the
// row, all with one attribute.
void PutString(int row, int column, const char* text, int foreground, int background);
Cell ReadCell(int column, int row);
void WriteCell(int column, int row, Cell cell);

// Inclusive rectangles, row by row, into or out of `buffer`, which holds
// (right - left + 1) * (bottom - top + 1) cells.
void SaveRect(int left, int top, int right, int bottom, Cell* buffer);
void RestoreRect(int left, int top, int right, int bottom, const Cell* buffer);

// Scrolls the inclusive rectangle by one line, up (rows move to the row
// above) or down, and fills the freed row with blanks in `attribute`.
void ScrollRect(int left, int top, int right, int bottom, bool up, std::uint8_t attribute);

// The colours of the window-relative writes.
void SetDrawColours(int foreground, int background);
int DrawForeground();
int DrawBackground();

void SetCursorPos(int column, int row);
void SetCursorShape(std::uint16_t shape);
std::uint16_t CursorShape();
// Set or clear kCursorHiddenBit, keeping the scan lines.
void HideCursor();
void ShowCursor();
// Up to 50 saved (shape, position) states: a push beyond 50 and a pop of
// an empty stack are ignored.  A pop restores the position, then the shape.
inline constexpr int kCursorStackSize = 50;
void PushCursor();
void PopCursor();
int CursorStackDepth();

void SetBlink(bool on);
void Beep();
void FlushScreen();

}  // namespace zt
