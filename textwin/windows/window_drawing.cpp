/*
 * Draws a window's frame, its client fill and its text, composing most rows in one shared buffer
 * before they are put out at window-relative columns. DrawWindowFrame puts the title row first and
 * the border after it; the border then leaves the middle of the top row alone. The client text
 * calls turn client positions into window positions with BorderWidth and ClientTopOffset.
 * LineBuffer hands out the same memory to each caller and may move it when it grows, so a row has
 * to be put out before the next call to it.
 */
#include "textwin/windows/window_drawing.h"

#include <algorithm>
#include <cstring>

#include "memory/heap/memory_failure.h"
#include "memory/heap/segment_heap.h"
#include "textwin/scheme/colour_scheme.h"
#include "textwin/screen/screen.h"
#include "textwin/windows/event_dispatch.h"
#include "textwin/windows/window_class_table.h"
#include "textwin/windows/window_lists.h"
#include "textwin/windows/window_output.h"

namespace zt {
namespace {

// Drawn as the active window: the one with the focus, and a dialog that
// holds the keyboard grab (a modal one) while the focus is nowhere or in one
// of its controls, as when it passes between two of them.
bool drawnActive(const TextWindow* window) {
  TextWindow* focus = ActiveWindow();
  if (window == focus) return true;
  if (!IsOfClass(window, CLASS_DIALOG) || KeyboardGrab().holder != window) return false;
  // A focused child that is itself a dialog is the one to look active, so its parent does not.
  return !focus || (focus->parent == window && !IsOfClass(focus, CLASS_DIALOG));
}

constexpr int kMinimumLineBuffer = 300;

char* lineBuffer = nullptr;
int lineCapacity = 0;

struct FrameChars {
  std::uint8_t horizontal;
  std::uint8_t vertical;
  std::uint8_t topLeft;
  std::uint8_t topRight;
  std::uint8_t bottomLeft;
  std::uint8_t bottomRight;
};

// Code page 437: double lines mark the active window, single lines the others.
constexpr FrameChars kActiveFrame{205, 186, 201, 187, 200, 188};
constexpr FrameChars kInactiveFrame{196, 179, 218, 191, 192, 217};

// Writes `count` cells composed in `row` at window column x.
void putRow(const TextWindow* window, const char* row, int count, int x, int y) {
  if (count > 0) WindowPutString(window, row, count, x, y);
}

// Changes only the colours of the cell, so the character beneath shows through the shadow. Cells
// outside the visible rectangle are left as they are.
void putShadowCell(const TextWindow* window, int x, int y) {
  int column = window->left + x;
  int row = window->top + y;
  if (!RectContains(VisibleRect(window, true), column, row)) return;
  Cell cell = ReadCell(column, row);
  WriteCell(column, row, withAttribute(cell, makeAttribute(kShadowForeground, kShadowBackground)));
}

// In a very narrow window the box and button positions fall outside the row; those are dropped
// instead of written past its ends.
void setInBuffer(char* buffer, int width, int index, std::uint8_t character) {
  if (index >= 0 && index < width) buffer[index] = static_cast<char>(character);
}

void drawTitleRow(const TextWindow* window, const TextRect& rect) {
  int w = window->width;
  int b = BorderWidth(window);
  char* buffer = LineBuffer(w);
  std::memset(buffer, ' ', w);
  if (window->state != kStateMinimized) {
    int c = std::min(static_cast<int>(std::strlen(window->title)), std::max(w - 2, 0));
    // The row is put out from column b on, so buffer index 0 is the first cell after the border.
    // Width 20 and a title of 4 give (20 - 4 - 2) / 2 = 7, hence window column 8 with a border. A
    // title longer than w - 2 is cut to that.
    std::memcpy(buffer + (w - c - 2) / 2, window->title, c);
  }
  // Taking b off cancels the later shift by the border: the box lands in window column 2 with or
  // without one, and the buttons in columns w - 3 and w - 2.
  if (window->style & TS_SYSTEM_BOX) setInBuffer(buffer, w, 2 - b, kCharSystemBox);
  if (window->style & TS_MINMAX) {
    switch (window->state) {
      case kStateMinimized:
        setInBuffer(buffer, w, w - 2 - b, kCharMaximize);
        break;
      case kStateMaximized:
        setInBuffer(buffer, w, w - 3 - b, kCharMinimize);
        setInBuffer(buffer, w, w - 2 - b, kCharRestore);
        break;
      default:
        setInBuffer(buffer, w, w - 3 - b, kCharMinimize);
        setInBuffer(buffer, w, w - 2 - b, kCharMaximize);
        break;
    }
  }
  bool active = drawnActive(window);
  SetClassColours(CLASS_TITLE_BAR, active ? kSlotHiliteFg : kSlotNormalFg,
                  active ? kSlotHiliteBg : kSlotNormalBg);
  // Through the last column: a borderless window has no corner there to
  // close the row.
  int last = std::min<int>(rect.right, w - 1);
  // With a border this can run over the top right corner as well, which drawBorder then draws over
  // it.
  putRow(window, buffer, last - b + 1, b, 0);
}

// A scroll bar in the right or bottom border: the style bit that puts it
// there, the window's length along it and where its thumb stands.
struct ScrollBar {
  std::uint16_t style;
  std::int16_t TextWindow::*length;
  std::uint16_t TextWindow::*thumb;
  std::uint8_t firstArrow;
  std::uint8_t lastArrow;
};

constexpr ScrollBar kVerticalBar{TS_VSCROLL, &TextWindow::height, &TextWindow::verticalThumb,
                                 kCharArrowUp, kCharArrowDown};
constexpr ScrollBar kHorizontalBar{TS_HSCROLL, &TextWindow::width, &TextWindow::horizontalThumb,
                                   kCharArrowLeft, kCharArrowRight};

// The border cell `at` cells along the edge: `edge` without the bar.
std::uint8_t edgeChar(const TextWindow* window, const ScrollBar& bar, int at, std::uint8_t edge) {
  if (!(window->style & bar.style)) return edge;
  if (at == 1) return bar.firstArrow;
  if (at == window->*bar.length - 2) return bar.lastArrow;
  // Thumb value 1 stands in cell 2, just past the first arrow. The arrows are tested before it, so
  // a thumb value of 0 stays hidden under the first arrow.
  if (at == window->*bar.thumb + 1) return kCharThumb;
  return kCharTrack;
}

void drawBorder(const TextWindow* window, const TextRect& rect, bool hasTitle) {
  int w = window->width;
  int h = window->height;
  bool shadow = window->style & TS_SHADOW;
  const FrameChars& chars = drawnActive(window) ? kActiveFrame : kInactiveFrame;
  SetClassColours(window->windowClass, kSlotFrameFg, kSlotFrameBg);
  int first = std::max<int>(rect.left, 1);
  int last = std::min<int>(rect.right, w - 2);
  char* buffer = LineBuffer(w);

  if (rect.top <= 0 && rect.bottom >= 0) {
    if (rect.left <= 0) WindowPutChar(window, chars.topLeft, 0, 0);
    if (rect.right >= w - 1) WindowPutChar(window, chars.topRight, w - 1, 0);
    // With a title or a menu bar the top row has other contents, and only the corners are drawn
    // here.
    if (!(window->style & TS_MENU_BAR) && !hasTitle) {
      for (int x = first; x <= last; ++x) {
        std::uint8_t c = chars.horizontal;
        // Without a title row the system box sits in the border itself, with a blank on either
        // side.
        if ((window->style & TS_SYSTEM_BOX) && x >= 1 && x <= 3) c = x == 2 ? kCharSystemBox : ' ';
        buffer[x - first] = static_cast<char>(c);
      }
      putRow(window, buffer, last - first + 1, first, 0);
    }
  }

  for (int y = std::max<int>(rect.top, 1); y <= std::min<int>(rect.bottom, h - 2); ++y) {
    if (rect.left <= 0) WindowPutChar(window, chars.vertical, 0, y);
    if (rect.right >= w - 1) {
      WindowPutChar(window, edgeChar(window, kVerticalBar, y, chars.vertical), w - 1, y);
    }
    // The loop starts at row 1, so the shadow begins one row below the window's top.
    if (shadow && rect.right >= w) putShadowCell(window, w, y);
  }

  int y = h - 1;
  // In a window one row high the bottom row would be the top row; what was drawn there stays.
  if (y >= 1 && rect.top <= y && rect.bottom >= y) {
    if (rect.left <= 0) WindowPutChar(window, chars.bottomLeft, 0, y);
    if (rect.right >= w - 1) WindowPutChar(window, chars.bottomRight, w - 1, y);
    for (int x = first; x <= last; ++x)
      buffer[x - first] = static_cast<char>(edgeChar(window, kHorizontalBar, x, chars.horizontal));
    putRow(window, buffer, last - first + 1, first, y);
    if (shadow && rect.right >= w) putShadowCell(window, w, y);
  }

  if (shadow && rect.bottom >= h) {
    // From column 1 through w: set one cell to the right, and including the corner where it meets
    // the shadow column.
    for (int x = std::max<int>(rect.left, 1); x <= std::min<int>(rect.right, w); ++x) {
      putShadowCell(window, x, h);
    }
  }
}

}  // namespace

char* LineBuffer(int length) {
  int wanted = std::max(length + 1, kMinimumLineBuffer);
  if (wanted > lineCapacity) {
    void* grown = heapRealloc(lineBuffer, static_cast<std::uint16_t>(wanted));
    if (!grown) fatalMemoryError("Out of memory.");
    lineBuffer = static_cast<char*>(grown);
    lineCapacity = wanted;
  }
  return lineBuffer;
}

void ClearScreen() {
  int columns = ScreenColumns();
  char* blanks = LineBuffer(columns);
  std::memset(blanks, ' ', columns);
  blanks[columns] = '\0';
  for (int row = 0; row < ScreenRows(); ++row) PutString(row, 0, blanks, 7, 0);
}

void FillClient(const TextWindow* window, const TextRect* rect, std::uint8_t character) {
  int w = window->width;
  int h = window->height;
  int b = BorderWidth(window);
  int t = ClientTopOffset(window);
  int m = (window->style & TS_MENU_BAR) ? 1 : 0;
  TextRect r =
      rect ? *rect
           : TextRect{0, 0, static_cast<std::int16_t>(w - 1), static_cast<std::int16_t>(h - 1)};
  int left = r.left == 0 ? b : r.left;
  int right = std::min<int>(r.right, w - 1);
  // For a rectangle from 0 to 20 on a bordered window 8 wide, left is 1, right is 7, and the count
  // is cut from 7 to 6, which spares the right border.
  int count = std::min(right - left + 1, w - 2 * b);
  if (count <= 0) return;
  SetClassColours(window->windowClass, kSlotNormalFg, kSlotNormalBg);
  char* buffer = LineBuffer(count);
  std::memset(buffer, character, count);
  int lastRow = std::min<int>(r.bottom, h + m - t - b);
  for (int y = std::max<int>(r.top, t); y <= lastRow; ++y) putRow(window, buffer, count, left, y);
}

void DrawWindowFrame(const TextWindow* window, const TextRect* rect) {
  int shadow = (window->style & TS_SHADOW) ? 1 : 0;
  TextRect r = rect ? *rect
                    : TextRect{0, 0, static_cast<std::int16_t>(window->width - 1 + shadow),
                               static_cast<std::int16_t>(window->height - 1 + shadow)};
  bool hasTitle = (window->style & TS_TITLE) && window->title;
  // The title is skipped when the rectangle misses row 0 or starts at the right border or beyond.
  if (hasTitle && r.top <= 0 && r.bottom >= 0 && r.left < window->width - BorderWidth(window)) {
    drawTitleRow(window, r);
  }
  if (window->style & TS_BORDER) drawBorder(window, r, hasTitle);
}

void ClientTextOut(const TextWindow* window, const char* text, int column, int row) {
  int b = BorderWidth(window);
  int inner = window->width - 2 * b;
  if (column < 0 || row < 0 || column >= inner ||
      row >= window->height - ClientTopOffset(window) - b) {
    return;
  }
  int count = std::min(static_cast<int>(std::strlen(text)), inner - column);
  putRow(window, text, count, b + column, ClientTopOffset(window) + row);
}

void ClientUtf8TextOut(const TextWindow* window, const char* text, int column, int row) {
  int b = BorderWidth(window);
  int inner = window->width - 2 * b;
  if (column < 0 || row < 0 || column >= inner ||
      row >= window->height - ClientTopOffset(window) - b) {
    return;
  }
  // The text's length is in bytes and the room in cells, since a character can take several bytes
  // and two cells.
  WindowPutUtf8String(window, text, std::strlen(text), inner - column, b + column,
                      ClientTopOffset(window) + row);
}

void ClientPutChar(const TextWindow* window, std::uint8_t character, int column, int row) {
  // Character 0 makes an empty string, so nothing is drawn for it.
  char text[2] = {static_cast<char>(character), '\0'};
  ClientTextOut(window, text, column, row);
}

}  // namespace zt
