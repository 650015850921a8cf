/*
 * Forwards free-function screen calls to one installed back end, which each call looks up through
 * currentScreen. The draw colours, the cursor stack and the pointer hook are kept here as
 * file-wide state, outside the back end. A back end must therefore be installed before cells or
 * the cursor are touched. Bounds are left to the back end except in ScrollRect, which clips for
 * itself. Operations that must not meet the mouse pointer hold a MousePointerHidden while they
 * run.
 */
#include "textwin/screen/screen.h"

#include <algorithm>

#include "support/error_report.h"

namespace zt {
namespace {

struct CursorState {
  std::uint16_t shape;
  int column;
  int row;
};

ScreenBackend* theBackend = nullptr;
MousePointerHook* thePointerHook = nullptr;
int drawForeground = 7;
int drawBackground = 0;
CursorState cursorStack[kCursorStackSize];
int cursorDepth = 0;

void hidePointer() {
  if (thePointerHook) thePointerHook->hidePointer();
}

void showPointer() {
  if (thePointerHook) thePointerHook->showPointer();
}

}  // namespace

// Ownership stays with the caller: nothing here deletes a back end, so it must be replaced before
// it is destroyed. The pointer hook survives the change, but saved cursor states are dropped
// because they describe the previous screen.
ScreenBackend* installScreen(ScreenBackend* backend) {
  ScreenBackend* before = theBackend;
  theBackend = backend;
  drawForeground = 7;
  drawBackground = 0;
  cursorDepth = 0;
  return before;
}

ScreenBackend& currentScreen() {
  if (!theBackend) fatalError("No screen.");
  return *theBackend;
}

MousePointerHook* setMousePointerHook(MousePointerHook* hook) {
  MousePointerHook* before = thePointerHook;
  thePointerHook = hook;
  return before;
}

// The hook is called once per object, so nested objects give nested hide and show calls; a hook
// has to cope with that itself.
MousePointerHidden::MousePointerHidden() { hidePointer(); }

MousePointerHidden::~MousePointerHidden() { showPointer(); }

int ScreenRows() { return currentScreen().rows(); }

int ScreenColumns() { return currentScreen().columns(); }

void PutCell(int row, int column, std::uint8_t character, int foreground, int background) {
  currentScreen().setCell(column, row, makeCell(character, makeAttribute(foreground, background)));
}

void PutGlyph(int row, int column, char32_t glyph, CellShape shape, char32_t mark, int foreground,
              int background) {
  currentScreen().setCell(column, row,
                          makeGlyphCell(glyph, makeAttribute(foreground, background), shape, mark));
}

// There is no wrapping: the column keeps counting past the right edge, and the back end drops
// those cells.
void PutString(int row, int column, const char* text, int foreground, int background) {
  ScreenBackend& screen = currentScreen();
  std::uint8_t attribute = makeAttribute(foreground, background);
  for (; *text; ++text, ++column)
    screen.setCell(column, row, makeCell(static_cast<std::uint8_t>(*text), attribute));
}

Cell ReadCell(int column, int row) {
  MousePointerHidden hidden;
  return currentScreen().cell(column, row);
}

void WriteCell(int column, int row, Cell cell) {
  MousePointerHidden hidden;
  currentScreen().setCell(column, row, cell);
}

void SaveRect(int left, int top, int right, int bottom, Cell* buffer) {
  ScreenBackend& screen = currentScreen();
  MousePointerHidden hidden;
  for (int row = top; row <= bottom; ++row)
    for (int column = left; column <= right; ++column) *buffer++ = screen.cell(column, row);
}

// The buffer advances for off-screen cells too, so the rest stay aligned. With columns 1 to 3, the
// second row starts at buffer[3].
void RestoreRect(int left, int top, int right, int bottom, const Cell* buffer) {
  ScreenBackend& screen = currentScreen();
  MousePointerHidden hidden;
  for (int row = top; row <= bottom; ++row)
    for (int column = left; column <= right; ++column) screen.setCell(column, row, *buffer++);
}

void ScrollRect(int left, int top, int right, int bottom, bool up, std::uint8_t attribute) {
  ScreenBackend& screen = currentScreen();
  // Only the part on the screen moves, as the video services clip the
  // window to the screen.
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, screen.columns() - 1);
  bottom = std::min(bottom, screen.rows() - 1);
  // Returning before the pointer is hidden means an empty rectangle never calls the hook.
  if (left > right || top > bottom) return;
  MousePointerHidden hidden;
  int step = up ? 1 : -1;
  // Rows are visited so that each source is read before it is overwritten. Scrolling rows 0 to 2
  // up copies 1 to 0, then 2 to 1, and stops at row 2, which is blanked below. A single-row
  // rectangle skips the copying and is just blanked.
  int first = up ? top : bottom;
  int last = up ? bottom : top;
  for (int row = first; row != last; row += step)
    for (int column = left; column <= right; ++column)
      screen.setCell(column, row, screen.cell(column, row + step));
  for (int column = left; column <= right; ++column)
    screen.setCell(column, last, makeCell(' ', attribute));
}

void SetDrawColours(int foreground, int background) {
  drawForeground = foreground;
  drawBackground = background;
}

int DrawForeground() { return drawForeground; }

int DrawBackground() { return drawBackground; }

void SetCursorPos(int column, int row) { currentScreen().setCursorPosition(column, row); }

void SetCursorShape(std::uint16_t shape) { currentScreen().setCursorShape(shape); }

std::uint16_t CursorShape() { return currentScreen().cursorShape(); }

// Only the hidden bit changes: 0x0607 becomes 0x2607, and ShowCursor turns it back into 0x0607.
void HideCursor() { SetCursorShape(CursorShape() | kCursorHiddenBit); }

void ShowCursor() { SetCursorShape(CursorShape() & ~kCursorHiddenBit); }

void PushCursor() {
  if (cursorDepth == kCursorStackSize) return;
  ScreenBackend& screen = currentScreen();
  cursorStack[cursorDepth++] = {screen.cursorShape(), screen.cursorColumn(), screen.cursorRow()};
}

void PopCursor() {
  if (cursorDepth == 0) return;
  // Depth counts the used entries, so the newest one sits at depth - 1, which the decrement
  // yields.
  const CursorState& state = cursorStack[--cursorDepth];
  SetCursorPos(state.column, state.row);
  SetCursorShape(state.shape);
}

int CursorStackDepth() { return cursorDepth; }

void SetBlink(bool on) { currentScreen().setBlink(on); }

void Beep() { currentScreen().bell(); }

void FlushScreen() { currentScreen().flush(); }

}  // namespace zt
