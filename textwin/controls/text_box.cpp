/*
 * Keeps a window's text as one string of newline-ended lines with a table of 16-bit line offsets,
 * and draws and scrolls the part in view. TextBoxProcedure turns keys, mouse presses and scroll
 * events into changes of firstLine and firstColumn, then redraws; events it does not handle go on
 * to the base class. Thumb positions are normally derived from the scroll position, but a drag or
 * Home and End move the thumb first and the view follows it. Changing the text rebuilds the table
 * and draws nothing, so the sender must ask for EV_DRAW. Other classes alter line colours or draw
 * over lines through hooks.
 */
#include "textwin/controls/text_box.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "memory/heap/segment_heap.h"
#include "support/string_utils.h"
#include "textwin/controls/dialog.h"
#include "textwin/input/keys.h"
#include "textwin/scheme/colour_scheme.h"
#include "textwin/screen/screen.h"
#include "textwin/windows/event_codes.h"
#include "textwin/windows/event_dispatch.h"
#include "textwin/windows/window_class_table.h"
#include "textwin/windows/window_drawing.h"
#include "textwin/windows/window_life.h"
#include "textwin/windows/window_lists.h"
#include "textwin/windows/window_output.h"

namespace zt {
namespace {

// Table sizes are rounded up to a multiple of this many entries, each two bytes.
constexpr int kLineTableStep = 25;

// Indexed by window class, null where a class has no hook of its own. Just the pointers are kept,
// so a hook must outlive its use here.
std::array<const TextLineHook*, kWindowClassCount> lineHooks{};

// The one thumb being dragged, if any: the mouse has a single left button.
TextWindow* dragWindow = nullptr;
// Has a meaning while dragWindow is set, and for the rest of endDrag, which reads it after
// freeMouse has cleared dragWindow.
bool dragVertical = false;

// Walks from the window's class up through its parents. The first hook found is used alone, so a
// derived class's hook hides its ancestor's completely, even in the members it leaves null.
const TextLineHook* hookFor(const TextWindow* window) {
  for (int k = window->windowClass; k >= 0; k = WindowClassTable(k).parent) {
    if (lineHooks[k]) return lineHooks[k];
  }
  return nullptr;
}

// The table holds one entry more than the line count (the text length),
// so it is capped where a heap block ends; lines beyond are not shown.
int maxTableEntries() { return theHeap().largestRequest() / 2; }

// Leaves a table for no lines: the single offset 0. The caller has to see to it that lineCount is
// 0, since reading line i needs entry i + 1.
void resetLineTable(TextWindow* window) {
  if (window->lineTable) heapFree(window->lineTable);
  window->lineTable = static_cast<std::uint16_t*>(mustAlloc(kLineTableStep * 2));
  window->lineTable[0] = 0;
}

// Text, line count, scroll position and table are reset together, because each is used to index
// another.
void clearText(TextWindow* window) {
  window->lineCount = 0;
  window->longestLine = 0;
  window->firstLine = 0;
  window->firstColumn = 0;
  resetLineTable(window);
  window->text.data()[0] = '\0';
}

// The old text is cut off first because appendText adds at the end; `text` must therefore not
// point into the window's own buffer.
void setText(TextWindow* window, const char* text) {
  window->text.data()[0] = '\0';
  appendText(window->text, text);
  RebuildLineTable(window);
}

// The added newline is what makes the text count as a line; newlines inside `text` make further
// lines. The whole table is rebuilt for each call, so the cost grows with the text already there.
void addLine(TextWindow* window, const char* text) {
  appendText(window->text, text);
  appendText(window->text, "\n");
  RebuildLineTable(window);
}

// The cells between the two arrows: four visible rows leave a track of two. The result is 0 or
// less for very small windows, so callers raise it to 1 or check for it.
int trackLength(int visible) { return visible - 2; }

void redraw(TextWindow* window) { SendEvent(window, EV_DRAW); }

void refreshThumbs(TextWindow* window) {
  // UpdateThumbs must stand first in the condition: it stores the new positions even for a window
  // without scroll bars.
  if (UpdateThumbs(window) && (window->style & (TS_VSCROLL | TS_HSCROLL))) {
    SendEvent(window, EV_DRAW_FRAME);
  }
}

// The thumb cells of the bars, window-relative.  A bar too short for a
// track has its arrows where the thumb would go: nothing is drawn then.
void putVerticalThumbCell(TextWindow* window, int position, std::uint8_t character) {
  if (!(window->style & TS_VSCROLL) || !IsShown(window)) return;
  if (position < 1 || position > trackLength(VisibleRows(window))) return;
  SetClassColours(window->windowClass, kSlotFrameFg, kSlotFrameBg);
  // Position 1 is the cell after the arrow, which itself stands on row 1, hence the + 1.
  WindowPutChar(window, character, window->width - 1, position + 1);
}

void putHorizontalThumbCell(TextWindow* window, int position, std::uint8_t character) {
  if (!(window->style & TS_HSCROLL) || !IsShown(window)) return;
  if (position < 1 || position > trackLength(VisibleColumns(window))) return;
  SetClassColours(window->windowClass, kSlotFrameFg, kSlotFrameBg);
  WindowPutChar(window, character, position + 1, window->height - 1);
}

// Colours of a line: the parent dialog's choice for statics and buttons,
// else selection or normal colours, then the class's hook.
void lineColours(TextWindow* window, int index, bool highlighted, int* fg, int* bg) {
  bool parentSet = false;
  if ((window->windowClass == CLASS_STATIC || window->windowClass == CLASS_BUTTON) &&
      window->parent && IsOfClass(window->parent, CLASS_DIALOG)) {
    const DialogItem* item = ControlItem(window);
    // A non-zero answer means the parent has set the current drawing colours, which are then read
    // back below. A control without a dialog item is reported with id 0.
    parentSet = SendEvent(window->parent, EV_DRAW_ITEM, reinterpret_cast<EventArg>(window),
                          item ? item->id : 0) != 0;
  }
  if (parentSet) {
    *fg = DrawForeground();
    *bg = DrawBackground();
  } else {
    const ColourScheme& scheme = theColourScheme();
    *fg = scheme.colour(window->windowClass, highlighted ? kSlotSelectFg : kSlotNormalFg);
    *bg = scheme.colour(window->windowClass, highlighted ? kSlotSelectBg : kSlotNormalBg);
  }
  const TextLineHook* hook = hookFor(window);
  // The hook comes last and gets the colours by pointer, so it can replace whatever was chosen
  // above.
  if (hook && hook->colours) hook->colours(window, index, highlighted, fg, bg);
}

// Line `index` on window row `row`, from window column `x0` to `x1`.
void drawLineIn(TextWindow* window, int index, bool highlighted, int row, int x0, int x1) {
  int width = x1 - x0 + 1;
  if (width <= 0) return;
  int length = 0;
  const char* text = LineText(window, index, &length);
  // Finds the first character to show, counted from the start of the line. With firstColumn 3, a
  // border of 1 and x0 = 5 it is 3 + 4 = 7; a line of 10 characters in a width of 6 then shows 3
  // characters and 3 blanks.
  int skip = window->firstColumn + (x0 - BorderWidth(window));
  char* buffer = LineBuffer(width);
  int shown = std::clamp(length - skip, 0, width);
  // The test also covers a line that ends left of the view and a null text of length 0, where
  // there is nothing to copy from.
  if (shown > 0) std::memcpy(buffer, text + skip, static_cast<std::size_t>(shown));
  std::memset(buffer + shown, ' ', static_cast<std::size_t>(width - shown));
  buffer[width] = '\0';
  int fg = 0;
  int bg = 0;
  lineColours(window, index, highlighted, &fg, &bg);
  SetDrawColours(fg, bg);
  WindowPutString(window, buffer, width, x0, row);
  // Repaints just the characters in view, so the blanks after the text keep their normal colours.
  if (IsOfClass(window, CLASS_EDIT) && window->state == kStateWholeTextHighlighted && shown > 0) {
    SetClassColours(window->windowClass, kSlotSelectFg, kSlotSelectBg);
    WindowPutString(window, buffer, shown, x0, row);
  }
  const TextLineHook* hook = hookFor(window);
  // Runs after the text so that its output stays on top. It gets the row but not x0 and x1, so it
  // is not told when a part of the line is being drawn.
  if (hook && hook->overlay) hook->overlay(window, index, highlighted, row);
}

void fillRowIn(TextWindow* window, int row, int x0, int x1) {
  int width = x1 - x0 + 1;
  if (width <= 0) return;
  char* buffer = LineBuffer(width);
  std::memset(buffer, ' ', static_cast<std::size_t>(width));
  buffer[width] = '\0';
  SetClassColours(window->windowClass, kSlotNormalFg, kSlotNormalBg);
  WindowPutString(window, buffer, width, x0, row);
}

// The client area, window-relative, without the right border column.
TextRect clientArea(const TextWindow* window) {
  int b = BorderWidth(window);
  return {static_cast<std::int16_t>(b), static_cast<std::int16_t>(ClientTopOffset(window)),
          static_cast<std::int16_t>(window->width - 1 - b),
          static_cast<std::int16_t>(window->height - 1 - b)};
}

// Moves the window up and left by what sticks out, shadow included, and keeps its size. On 25 rows
// a bottom of 26 with a shadow is 3 too far; with a top of 2 the window moves up by 2, because the
// top edge must not leave the screen.
void fitOnScreen(TextWindow* window) {
  int shadow = (window->style & TS_SHADOW) ? 1 : 0;
  int over = window->bottom + shadow - (ScreenRows() - 1);
  if (over > 0) {
    over = std::min(over, static_cast<int>(window->top));
    window->top = static_cast<std::int16_t>(window->top - over);
    window->bottom = static_cast<std::int16_t>(window->bottom - over);
  }
  over = window->right + shadow - (ScreenColumns() - 1);
  if (over > 0) {
    over = std::min(over, static_cast<int>(window->left));
    window->left = static_cast<std::int16_t>(window->left - over);
    window->right = static_cast<std::int16_t>(window->right - over);
  }
}

// Moves the thumb alone; the text stays until the view is made to follow. The old cell is painted
// as track before the field is overwritten, since the field is the record of where the thumb was.
void moveVerticalThumbTo(TextWindow* window, int position) {
  putVerticalThumbCell(window, window->verticalThumb, kCharTrack);
  window->verticalThumb = static_cast<std::uint16_t>(position);
  putVerticalThumbCell(window, position, kCharThumb);
}

void moveHorizontalThumbTo(TextWindow* window, int position) {
  putHorizontalThumbCell(window, window->horizontalThumb, kCharTrack);
  window->horizontalThumb = static_cast<std::uint16_t>(position);
  putHorizontalThumbCell(window, position, kCharThumb);
}

// Returns false for keys that are not the text box's, which the caller passes on. The comparisons
// yield the direction: 0 for up or left, 1 for down or right.
bool handleKey(TextWindow* window, std::uint16_t key) {
  switch (key) {
    case kKeyUp:
    case kKeyDown:
      SendEvent(window, EV_VSCROLL_LINE, key == kKeyDown);
      return true;
    case kKeyPgUp:
    case kKeyPgDn:
      SendEvent(window, EV_VSCROLL_PAGE, key == kKeyPgDn);
      return true;
    case kKeyLeft:
    case kKeyRight:
      SendEvent(window, EV_HSCROLL_LINE, key == kKeyRight);
      return true;
    case kKeyCtrlLeft:
    case kKeyCtrlRight:
      SendEvent(window, EV_HSCROLL_PAGE, key == kKeyCtrlRight);
      return true;
    case kKeyHome:
    case kKeyCtrlPgUp:
    case kKeyEnd:
    case kKeyCtrlPgDn: {
      bool top = key == kKeyHome || key == kKeyCtrlPgUp;
      moveVerticalThumbTo(window, top ? 1 : std::max(1, trackLength(VisibleRows(window))));
      SendEvent(window, EV_VTHUMB_MOVED);
      moveHorizontalThumbTo(window, 1);
      PostEvent(window, EV_HTHUMB_MOVED);
      return true;
    }
    default:
      return false;
  }
}

void freeMouse(TextWindow* window);

// Escape before the release: the thumb goes back to where the view stands.
void cancelDrag() {
  // A copy is needed because freeMouse clears dragWindow. Dragging has not touched the scroll
  // position, so refreshThumbs can work out the old thumb from it.
  TextWindow* window = dragWindow;
  if (!window) return;
  freeMouse(window);
  refreshThumbs(window);
}

// Confines the pointer to the track, in screen coordinates. A window of 4 visible rows with its
// top at 3 has a track of 2, so the pointer may stand on rows 5 and 6. The view does not scroll
// before the release, which ends the drag in endDrag.
void startDrag(TextWindow* window, bool vertical) {
  dragWindow = window;
  dragVertical = vertical;
  TextRect range{};
  if (vertical) {
    int t = trackLength(VisibleRows(window));
    range = {window->right, static_cast<std::int16_t>(window->top + 2), window->right,
             static_cast<std::int16_t>(window->top + 1 + std::max(1, t))};
  } else {
    int t = trackLength(VisibleColumns(window));
    range = {static_cast<std::int16_t>(window->left + 2), window->bottom,
             static_cast<std::int16_t>(window->left + 1 + std::max(1, t)), window->bottom};
  }
  SendEvent(window, EV_SET_MOUSE_RANGE, reinterpret_cast<EventArg>(&range));
  SetPressCanceller(cancelDrag);
}

void dragTo(TextWindow* window, int column, int row) {
  if (dragVertical) {
    int t = std::max(1, trackLength(VisibleRows(window)));
    // The reverse of the + 1 in drawing: with the top at 3, row 5 is position 1. The clamp holds
    // the thumb on the track if the pointer is reported elsewhere.
    int position = std::clamp(row - window->top - 1, 1, t);
    if (position != window->verticalThumb) moveVerticalThumbTo(window, position);
  } else {
    int t = std::max(1, trackLength(VisibleColumns(window)));
    int position = std::clamp(column - window->left - 1, 1, t);
    if (position != window->horizontalThumb) moveHorizontalThumbTo(window, position);
  }
}

// Ends the drag state and gives the pointer the whole screen again. Each way out of a drag, by
// release, cancel or closing, must come through here, or the pointer would stay confined to the
// track.
void freeMouse(TextWindow* window) {
  dragWindow = nullptr;
  TextRect screen{0, 0, static_cast<std::int16_t>(ScreenColumns() - 1),
                  static_cast<std::int16_t>(ScreenRows() - 1)};
  SendEvent(window, EV_SET_MOUSE_RANGE, reinterpret_cast<EventArg>(&screen));
}

void endDrag(TextWindow* window) {
  freeMouse(window);
  if (dragVertical) {
    window->firstLine = static_cast<std::uint16_t>(
        ScrollFromThumb(window->lineCount, VisibleRows(window), window->verticalThumb));
  } else {
    window->firstColumn = static_cast<std::uint16_t>(
        ScrollFromThumb(window->longestLine, VisibleColumns(window), window->horizontalThumb));
  }
  redraw(window);
  PostEvent(window, dragVertical ? EV_VTHUMB_MOVED : EV_HTHUMB_MOVED);
}

// A press on a scroll bar; false when the point is on neither bar.
bool scrollBarClick(TextWindow* window, int column, int row) {
  int x = column - window->left;
  int y = row - window->top;
  int w = window->width;
  int h = window->height;
  if ((window->style & TS_VSCROLL) && x == w - 1 && y > 0 && y < h) {
    int thumbRow = window->verticalThumb + 1;
    // The corner cell belongs to the bar but does nothing; returning true keeps the press from
    // being treated as one on the text.
    if (y == h - 1) return true;
    // The arrows are tested before the thumb, because on a very short bar the thumb's computed row
    // can fall on an arrow. With a height of 6 the arrows are rows 1 and 4 and the track is rows 2
    // and 3.
    if (y == 1) {
      SendEvent(window, EV_VSCROLL_LINE, 0);
    } else if (y == h - 2) {
      SendEvent(window, EV_VSCROLL_LINE, 1);
    } else if (y == thumbRow) {
      startDrag(window, true);
    } else {
      SendEvent(window, EV_VSCROLL_PAGE, y > thumbRow);
    }
    return true;
  }
  if ((window->style & TS_HSCROLL) && y == h - 1 && x > 0 && x < w) {
    int thumbColumn = window->horizontalThumb + 1;
    if (x == w - 1) return true;
    if (x == 1) {
      SendEvent(window, EV_HSCROLL_LINE, 0);
    } else if (x == w - 2) {
      SendEvent(window, EV_HSCROLL_LINE, 1);
    } else if (x == thumbColumn) {
      startDrag(window, false);
    } else {
      SendEvent(window, EV_HSCROLL_PAGE, x > thumbColumn);
    }
    return true;
  }
  return false;
}

// Nobody else turned the thumb into a position: the text box follows it.
// When the view cannot move (everything fits), the thumb goes back to
// where the view stands.
void followThumb(TextWindow* window, bool vertical) {
  int first =
      vertical
          ? ScrollFromThumb(window->lineCount, VisibleRows(window), window->verticalThumb)
          : ScrollFromThumb(window->longestLine, VisibleColumns(window), window->horizontalThumb);
  std::uint16_t& field = vertical ? window->firstLine : window->firstColumn;
  if (field == first) {
    refreshThumbs(window);
    return;
  }
  field = static_cast<std::uint16_t>(first);
  redraw(window);
}

EventResult base(TextWindow* window, int event, EventArg a, EventArg b) {
  return CallClassProcedure(CLASS_BASE, window, event, a, b);
}

}  // namespace

int VisibleRows(const TextWindow* window) {
  return window->height - ClientTopOffset(window) - BorderWidth(window);
}

int VisibleColumns(const TextWindow* window) { return window->width - 2 * BorderWidth(window); }

// Counts the newlines, allocates a table and fills it in a second pass. A last piece of text
// without a newline is not counted as a line. For "ab\ncd\n" the table is 0, 3, 6 with a line
// count of 2; the extra last entry gives the end of the last line.
void RebuildLineTable(TextWindow* window) {
  const char* text = window->text.data();
  int count = 0;
  for (const char* p = text; (p = std::strchr(p, '\n')); ++p) ++count;
  count = std::min(count, maxTableEntries() - 1);
  // Leaves room for count + 1 entries: 24 lines take 25 entries, while 25 lines need 26 and get
  // 50.
  int entries = (count / kLineTableStep + 1) * kLineTableStep;
  entries = std::min(entries, maxTableEntries());
  if (window->lineTable) heapFree(window->lineTable);
  window->lineTable =
      static_cast<std::uint16_t*>(mustAlloc(static_cast<std::uint16_t>(entries * 2)));
  std::uint16_t* table = window->lineTable;
  table[0] = 0;
  int longest = 0;
  const char* p = text;
  for (int i = 0; i < count; ++i) {
    // Cannot be null here, as count is at most the number of newlines found above.
    const char* end = std::strchr(p, '\n');
    table[i + 1] = static_cast<std::uint16_t>(end + 1 - text);
    // The newline is included, so "abc" counts as 4 columns.
    longest = std::max(longest, static_cast<int>(end + 1 - p));
    p = end + 1;
  }
  window->lineCount = static_cast<std::uint16_t>(count);
  window->longestLine = static_cast<std::uint16_t>(longest);
}

// Returns a pointer into the window's text, which is not terminated at the end of the line:
// callers must go by `length`, and must not keep the pointer across a change of the text.
const char* LineText(const TextWindow* window, int index, int* length) {
  if (index < 0 || index >= window->lineCount || !window->lineTable) {
    *length = 0;
    return nullptr;
  }
  *length = window->lineTable[index + 1] - window->lineTable[index] - 1;
  return window->text.data() + window->lineTable[index];
}

int ThumbFromScroll(int total, int visible, int first) {
  int hidden = total - visible;
  if (hidden <= 0 || visible < 3) return 1;
  int track = trackLength(visible);
  // The last scroll position is mapped to the track's end directly, since the rounded steps need
  // not land there.
  if (first >= hidden) return track;
  int position = hidden > track ? first / (hidden / track) + 1 : first * (track / hidden) + 1;
  return std::min(position, track);
}

// The counterpart of ThumbFromScroll with the same steps: position 4 of that example gives 3 * 3 =
// 9. The track's end gives all 35 hidden lines, so that the last line can be reached despite the
// rounding.
int ScrollFromThumb(int total, int visible, int position) {
  int hidden = total - visible;
  if (hidden <= 0 || visible < 3 || position <= 0) return 0;
  int track = trackLength(visible);
  if (position >= track) return hidden;
  int first =
      hidden > track ? (position - 1) * (hidden / track) : (position - 1) / (track / hidden);
  return std::clamp(first, 0, hidden);
}

// Stores the positions without drawing; true tells the caller that the bars on the screen are out
// of date.
bool UpdateThumbs(TextWindow* window) {
  auto vertical = static_cast<std::uint16_t>(
      ThumbFromScroll(window->lineCount, VisibleRows(window), window->firstLine));
  auto horizontal = static_cast<std::uint16_t>(
      ThumbFromScroll(window->longestLine, VisibleColumns(window), window->firstColumn));
  if (vertical == window->verticalThumb && horizontal == window->horizontalThumb) return false;
  window->verticalThumb = vertical;
  window->horizontalThumb = horizontal;
  return true;
}

bool ScrollLines(TextWindow* window, int down) {
  int rows = VisibleRows(window);
  if (down ? window->firstLine + rows >= window->lineCount : window->firstLine == 0) return false;
  window->firstLine = static_cast<std::uint16_t>(window->firstLine + (down ? 1 : -1));
  if (IsShown(window) && ActiveWindow() == window && rows > 1) {
    TextRect client = ClientRect(window);
    // Shifts the rows already on the screen and draws just the one uncovered. firstLine must have
    // its new value by now, because DrawTextLine works out the row from it. The thumbs need a
    // refresh of their own here, while the full redraw below includes it.
    WindowScrollLine(window, client.left, client.top, client.right, client.bottom, down ? 1 : 0);
    DrawTextLine(window, down ? window->firstLine + rows - 1 : window->firstLine, false);
    if (window->style & TS_VSCROLL) refreshThumbs(window);
  } else {
    redraw(window);
  }
  return true;
}

bool ScrollColumns(TextWindow* window, int right) {
  // Goes one column further than paging does: with 10 columns and a longest line of 15 it stops at
  // column 6, since 6 + 9 = 15, where paging stops at 5.
  if (right ? window->firstColumn + VisibleColumns(window) - 1 >= window->longestLine
            : window->firstColumn == 0) {
    return false;
  }
  window->firstColumn = static_cast<std::uint16_t>(window->firstColumn + (right ? 1 : -1));
  redraw(window);
  return true;
}

bool ScrollPages(TextWindow* window, int down) {
  int rows = VisibleRows(window);
  int first = window->firstLine;
  if (down) {
    if (first + rows >= window->lineCount) return false;
    // The last page is kept full: 10 lines in 4 rows go from 0 to 4 and then to 6, not 8. The
    // check above makes sure that lineCount - rows is positive.
    first = std::min(first + rows, window->lineCount - rows);
  } else {
    first = std::max(first - rows, 0);
  }
  if (first == window->firstLine) return false;
  window->firstLine = static_cast<std::uint16_t>(first);
  redraw(window);
  return true;
}

bool ScrollColumnPages(TextWindow* window, int right) {
  int columns = VisibleColumns(window);
  int first = window->firstColumn;
  // When the longest line is narrower than the window, longestLine - columns is negative, and the
  // outer max keeps the present column.
  if (right) {
    // Column scrolling may already stand past longest line - C: paging
    // right then stays where it is instead of going back.
    first = std::max(first, std::min(first + columns, window->longestLine - columns));
  } else {
    first = std::max(first - columns, 0);
  }
  if (first == window->firstColumn) return false;
  window->firstColumn = static_cast<std::uint16_t>(first);
  redraw(window);
  return true;
}

// `area` is window-relative and null stands for the whole client area. Lines are drawn without
// highlight, so a class with a selection has to draw its selected line again afterwards.
void DrawTextLines(TextWindow* window, const TextRect* area) {
  TextRect client = clientArea(window);
  TextRect rect = area ? IntersectRects(*area, client) : client;
  if (!RectIsEmpty(rect)) {
    int t = ClientTopOffset(window);
    for (int row = rect.top; row <= rect.bottom; ++row) {
      int index = window->firstLine + row - t;
      if (index < window->lineCount) {
        drawLineIn(window, index, false, row, rect.left, rect.right);
      } else {
        fillRowIn(window, row, rect.left, rect.right);
      }
    }
  }
  refreshThumbs(window);
}

// Lines outside the view are ignored, so callers can pass an index without checking whether it
// shows.
void DrawTextLine(TextWindow* window, int index, bool highlighted) {
  int row = index - window->firstLine;
  if (index < 0 || index >= window->lineCount || row < 0 || row >= VisibleRows(window)) return;
  TextRect client = clientArea(window);
  drawLineIn(window, index, highlighted, row + ClientTopOffset(window), client.left, client.right);
}

// Passing null takes the class's own hook away, and the nearest ancestor's applies again.
void SetTextLineHook(int windowClass, const TextLineHook* hook) { lineHooks[windowClass] = hook; }

EventResult TextBoxProcedure(TextWindow* window, int event, EventArg a, EventArg b) {
  switch (event) {
    case EV_CREATE:
      // The position has to be corrected before the base class handles creation and before the
      // restore rectangle is taken from it.
      fitOnScreen(window);
      base(window, event, a, b);
      window->restore = WindowRect(window);
      window->verticalThumb = 1;
      window->horizontalThumb = 1;
      resetLineTable(window);
      return 0;
    case EV_CLOSE:
      // Closed in the middle of a drag: the pointer must not stay on the track.
      if (dragWindow == window) freeMouse(window);
      window->text.data()[0] = '\0';
      window->lineCount = 0;
      heapFree(window->lineTable);
      // With the pointer null, LineText answers with no text if the base class's closing still
      // leads to a request for a line.
      window->lineTable = nullptr;
      return base(window, event, a, b);
    case EV_DRAW:
      // A window without lines leaves its drawing to the base class.
      if (!IsShown(window) || window->lineCount == 0) break;
      DrawTextLines(window, reinterpret_cast<const TextRect*>(a));
      return 0;
    case EV_ADD_TEXT:
      addLine(window, reinterpret_cast<const char*>(a));
      return 0;
    case EV_CLEAR_TEXT:
      clearText(window);
      return 0;
    case EV_SET_TEXT:
      setText(window, reinterpret_cast<const char*>(a));
      return 0;
    case EV_KEY:
      if (TrackingInProgress() || !handleKey(window, KeyCodeOf(a))) break;
      return 0;
    case EV_LBUTTON_DOWN:
    case EV_LBUTTON_DBLCLK:
      // Presses that are not on a scroll bar go on to the base class, as do presses during
      // tracking.
      if (TrackingInProgress() ||
          !scrollBarClick(window, static_cast<int>(a), static_cast<int>(b))) {
        break;
      }
      return 0;
    case EV_MOUSE_MOVE:
      // Mouse moves matter here just for the window whose thumb is held; others pass through to
      // the base class.
      if (dragWindow != window) break;
      dragTo(window, static_cast<int>(a), static_cast<int>(b));
      return 0;
    case EV_LBUTTON_UP:
      if (dragWindow != window) break;
      endDrag(window);
      return 0;
    case EV_VSCROLL_LINE:
      ScrollLines(window, a != 0);
      return 0;
    case EV_HSCROLL_LINE:
      ScrollColumns(window, a != 0);
      return 0;
    case EV_VSCROLL_PAGE:
      ScrollPages(window, a != 0);
      return 0;
    case EV_HSCROLL_PAGE:
      ScrollColumnPages(window, a != 0);
      return 0;
    case EV_VTHUMB_MOVED:
    case EV_HTHUMB_MOVED:
      followThumb(window, event == EV_VTHUMB_MOVED);
      return 0;
    default:
      break;
  }
  return base(window, event, a, b);
}

void InstallTextBoxClass() { SetClassProcedure(CLASS_TEXT, TextBoxProcedure); }

}  // namespace zt
