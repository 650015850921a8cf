/*
 * Makes a one-line input field out of the text box class: EditBoxProcedure handles the cursor,
 * typing and sideways scrolling itself and passes the rest to CLASS_TEXT. The cursor is kept as an
 * index into window->text, and its screen column is that index less firstColumn. Handlers
 * therefore change the index and the scroll position first and call placeCursor last, which sends
 * EV_SET_CURSOR back to the window. Gaining the focus highlights the whole text, and the next
 * printable key then replaces it.
 */
#include "textwin/controls/edit_box.h"

#include <algorithm>
#include <cstring>

#include "memory/heap/segment_heap.h"
#include "support/string_utils.h"
#include "textwin/controls/dialog.h"
#include "textwin/controls/text_box.h"
#include "textwin/input/keys.h"
#include "textwin/screen/screen.h"
#include "textwin/windows/event_codes.h"
#include "textwin/windows/event_dispatch.h"
#include "textwin/windows/window_class_table.h"
#include "textwin/windows/window_life.h"
#include "textwin/windows/window_lists.h"

namespace zt {
namespace {

constexpr std::uint16_t kInitialCapacity = 256;

int cursorOf(const TextWindow* window) { return EditBoxStateOf(window).cursorColumn; }
// Guards only against negative values; keeping the index within the text is up to the caller.
void setCursorIndex(TextWindow* window, int index) {
  EditBoxStateOf(window).cursorColumn = static_cast<std::uint16_t>(std::max(index, 0));
}

// Length of the edited line, without its line end.
int lineLength(const TextWindow* window) {
  // Differs from textLength, which counts the line end: for "abc\n" this gives 3 and textLength 4.
  const char* text = window->text.data();
  const char* end = std::strchr(text, '\n');
  return end ? static_cast<int>(end - text) : static_cast<int>(std::strlen(text));
}

void placeCursor(TextWindow* window) {
  // setCursorEvent adds firstColumn again, so the index survives the round trip: index 90 with
  // firstColumn 60 is sent as 30 and stored as 90.
  SendEvent(window, EV_SET_CURSOR, cursorOf(window) - window->firstColumn,
            EditBoxStateOf(window).cursorRow);
}

void redraw(TextWindow* window) { SendEvent(window, EV_DRAW); }

// A new, shorter text would leave the view scrolled past it, the cursor
// and the first keys typed out of sight.
void scrollToCursor(TextWindow* window) {
  int columns = VisibleColumns(window);
  int column = cursorOf(window) - window->firstColumn;
  if (column >= 0 && column < columns) return;
  // Puts the cursor in the last visible column, or shows the line from its start if it fits: with
  // 20 columns, cursor 30 gives firstColumn 11 and cursor 5 gives 0. Nothing is drawn here.
  window->firstColumn = static_cast<std::uint16_t>(std::max(cursorOf(window) - columns + 1, 0));
}

// An empty field still shows (and edits) one empty line.
void rebuildLines(TextWindow* window) {
  // The line table is derived from the text, so this follows each change made to the text in these
  // functions.
  RebuildLineTable(window);
  if (window->lineCount == 0) {
    window->lineCount = 1;
    window->lineTable[1] = 1;
  }
}

void clearEdit(TextWindow* window) {
  // Calls the text box class directly; sending EV_CLEAR_TEXT to the window would lead back here
  // without end.
  CallClassProcedure(CLASS_TEXT, window, EV_CLEAR_TEXT, 0, 0);
  EditBoxState& edit = EditBoxStateOf(window);
  edit.cursorColumn = 0;
  edit.cursorLine = 0;
  edit.cursorRow = 0;
  rebuildLines(window);
  window->longestLine = 0;
}

// Appends and leaves the cursor behind the new text: "abc" added to an empty field puts it at 0 +
// 3 = 3. The text must be a NUL-terminated string, not null.
void addText(TextWindow* window, EventArg text) {
  int before = textLength(window->text);
  CallClassProcedure(CLASS_TEXT, window, EV_ADD_TEXT, text, 0);
  rebuildLines(window);
  EditBoxStateOf(window).cursorLine = 0;
  setCursorIndex(window,
                 before + static_cast<int>(std::strlen(reinterpret_cast<const char*>(text))));
  int columns = VisibleColumns(window);
  if (cursorOf(window) - window->firstColumn >= columns) {
    window->firstColumn = static_cast<std::uint16_t>(cursorOf(window) - columns + 1);
    redraw(window);
  }
  placeCursor(window);
}

// Hands out the line without its line end; a null buffer is ignored.
void copyText(const TextWindow* window, CharBuf* buffer) {
  if (!buffer) return;
  int length = lineLength(window);
  buffer->data()[0] = '\0';
  ensureRoom(*buffer, static_cast<std::size_t>(length));
  std::memcpy(buffer->data(), window->text.data(), static_cast<std::size_t>(length));
  buffer->data()[length] = '\0';
}

// Posted, so the parent handles it after the current key is done. The identifier is 0 when the
// window is not a control made by a dialog.
void notifyChanged(TextWindow* window) {
  const DialogItem* item = ControlItem(window);
  PostEvent(window->parent, EV_TEXT_CHANGED, item ? item->id : 0);
}

void moveLeft(TextWindow* window) {
  int cursor = cursorOf(window);
  if (cursor == 0) return;
  setCursorIndex(window, cursor - 1);
  // Compares the old index: if it was at the left edge of the view, the new one lies just outside
  // and the view must follow by one column.
  if (cursor <= window->firstColumn && window->firstColumn != 0) ScrollColumns(window, 0);
}

void deleteAtCursor(TextWindow* window) {
  char* text = window->text.data();
  int cursor = cursorOf(window);
  // The last character of the text is never removed, which keeps the closing line end: in "ab\n"
  // the cursor at 2 deletes nothing.
  if (cursor >= textLength(window->text) || text[cursor + 1] == '\0') return;
  bool lineEnd = text[cursor] == '\n';
  // The length is taken from the deleted character on, so it covers the rest and the terminator:
  // deleting 'b' in "ab\n" moves the two bytes "\n" and NUL.
  std::memmove(text + cursor, text + cursor + 1, std::strlen(text + cursor));
  rebuildLines(window);
  // Without its line end a line joins the next one, so more than the cursor's line has to be
  // drawn.
  if (lineEnd) {
    redraw(window);
  } else {
    DrawTextLine(window, EditBoxStateOf(window).cursorLine, false);
    if (window->state == kStateWholeTextHighlighted) redraw(window);
  }
}

// The text, its line end and its terminator fill at most one heap block.
bool roomForOneMore(const TextWindow* window) {
  return textLength(window->text) + 3 <= theHeap().largestRequest();
}

// Inserts one character at the cursor. Control characters are dropped silently, while a full field
// beeps.
void typeCharacter(TextWindow* window, char c) {
  if (static_cast<unsigned char>(c) < 32) return;
  if (!roomForOneMore(window)) {
    Beep();
    return;
  }
  int cursor = cursorOf(window);
  // A cursor at the end of the text has no line end after it. One is added and the cursor set just
  // before it, so typing 'a' into an empty field gives "a\n" with the insertion at 0.
  if (cursor >= textLength(window->text)) {
    appendText(window->text, "\n");
    cursor = textLength(window->text) - 1;
  }
  insertChar(window->text, cursor, c, true);
  rebuildLines(window);
  window->longestLine = static_cast<std::uint16_t>(textLength(window->text));
  redraw(window);
  // The cursor is about to step out of the last visible column: with 20 columns, firstColumn 0 and
  // cursor 19, the view scrolls one column first.
  if (cursor - window->firstColumn + 1 == VisibleColumns(window)) ScrollColumns(window, 1);
  setCursorIndex(window, cursor + 1);
  notifyChanged(window);
}

// Answers whether the key was used. Keys with Alt or Ctrl, Esc and Insert are refused, and
// EditBoxProcedure then passes them to the text box class. The caller places the cursor.
bool editKey(TextWindow* window, std::uint16_t key, EventArg shift) {
  if ((shift & (kShiftAlt | kShiftCtrl)) || key == kKeyEsc || key == kKeyInsert) return false;
  int columns = VisibleColumns(window);
  switch (key) {
    case kKeyHome:
      setCursorIndex(window, 0);
      if (window->firstColumn != 0) {
        window->firstColumn = 0;
        redraw(window);
      }
      break;
    case kKeyLeft:
      moveLeft(window);
      break;
    case kKeyRight:
      if (cursorOf(window) < lineLength(window)) {
        setCursorIndex(window, cursorOf(window) + 1);
        if (cursorOf(window) - window->firstColumn == columns) ScrollColumns(window, 1);
      }
      break;
    case kKeyEnd:
      setCursorIndex(window, lineLength(window));
      if (cursorOf(window) - window->firstColumn >= columns) {
        window->firstColumn = static_cast<std::uint16_t>(cursorOf(window) - columns + 1);
        redraw(window);
      }
      break;
    case kKeyBackspace:
      if (cursorOf(window) > 0) {
        // Backspace is a step left followed by a delete: with the cursor at 2 in "ab\n" it moves
        // to 1 and removes the 'b'.
        moveLeft(window);
        deleteAtCursor(window);
      }
      break;
    case kKeyDelete:
      deleteAtCursor(window);
      break;
    case kKeyTab:
    case kKeyShiftTab:
    case kKeyEnter:
      // These keys belong to the parent; in a dialog they move the focus or press the default
      // button.
      PostEvent(window->parent, EV_KEY, key, shift);
      break;
    default: {
      char c = static_cast<char>(keyCharacter(key));
      // Only a printable key replaces the highlighted text.
      if (static_cast<unsigned char>(c) < 32) break;
      if (window->state == kStateWholeTextHighlighted) {
        clearEdit(window);
        redraw(window);
      }
      typeCharacter(window, c);
      break;
    }
  }
  return true;
}

// Ends the whole-text highlight, if there is one. With post the redraw waits in the event queue;
// otherwise it happens at once.
void leaveWholeText(TextWindow* window, bool post) {
  if (window->state != kStateWholeTextHighlighted) return;
  window->state = kStateNormal;
  if (post) {
    PostEvent(window, EV_DRAW);
  } else {
    redraw(window);
  }
}

void activate(TextWindow* window, bool gaining) {
  if (gaining) {
    window->state = kStateWholeTextHighlighted;
    SendEvent(window, EV_SHOW_CURSOR, EditBoxStateOf(window).insert);
    placeCursor(window);
    redraw(window);
    return;
  }
  SendEvent(window, EV_HIDE_CURSOR);
  leaveWholeText(window, false);
}

// Takes a position relative to the view and stores it as an index into the text. The position is
// stored for an inactive window too, but only the active one shows or hides the cursor, hiding it
// when it lies outside the view.
void setCursorEvent(TextWindow* window, EventArg x, EventArg y) {
  EditBoxState& edit = EditBoxStateOf(window);
  edit.cursorColumn = static_cast<std::uint16_t>(x + window->firstColumn);
  edit.cursorRow = static_cast<std::uint16_t>(y);
  edit.cursorLine = static_cast<std::uint16_t>(y + window->firstLine);
  if (ActiveWindow() != window) return;
  bool inside = x >= 0 && x < VisibleColumns(window) && y >= 0 && y < VisibleRows(window);
  SendEvent(window, inside ? EV_SHOW_CURSOR : EV_HIDE_CURSOR, edit.insert);
}

void click(TextWindow* window, int column, int row) {
  leaveWholeText(window, false);
  if (RectContains(ClientRect(window), column, row)) {
    // Screen column to text index: with firstColumn 5, left 10 and a border of 1, a click at
    // column 14 gives 5 + 14 - 10 - 1 = 8. A click beyond the line's end leaves the index as it
    // was.
    int index = window->firstColumn + column - window->left - BorderWidth(window);
    if (index <= lineLength(window)) setCursorIndex(window, index);
  }
  placeCursor(window);
}

void hscrollLine(TextWindow* window, int right) {
  int cursor = cursorOf(window);
  // The cursor stands at the line's end in the first visible column; another scroll to the right
  // would push it past the text.
  if (right && cursor == window->firstColumn && cursor == lineLength(window)) return;
  if (ScrollColumns(window, right)) {
    int columns = VisibleColumns(window);
    // The cursor is carried along when the scroll moves its column out of view, by one at either
    // edge.
    if (cursor < window->firstColumn) setCursorIndex(window, cursor + 1);
    if (cursor == window->firstColumn + columns) setCursorIndex(window, cursor - 1);
  }
  placeCursor(window);
}

void hscrollPage(TextWindow* window, int right) {
  ScrollColumnPages(window, right);
  // After a page the cursor may be far outside, so it is brought to the nearest visible column.
  int last = window->firstColumn + VisibleColumns(window) - 1;
  if (cursorOf(window) > last) setCursorIndex(window, last);
  if (cursorOf(window) < window->firstColumn) setCursorIndex(window, window->firstColumn);
  placeCursor(window);
}

EventResult textBox(TextWindow* window, int event, EventArg a, EventArg b) {
  return CallClassProcedure(CLASS_TEXT, window, event, a, b);
}

}  // namespace

EditBoxState& EditBoxStateOf(TextWindow* window) {
  RequireClass(window, CLASS_EDIT, "Edit box");
  return window->controls.editBox;
}

const EditBoxState& EditBoxStateOf(const TextWindow* window) {
  return EditBoxStateOf(const_cast<TextWindow*>(window));
}

int EditCursor(const TextWindow* window) { return cursorOf(window); }

// A case that returns has dealt with the event; one that breaks lets the text box class handle it
// as well.
EventResult EditBoxProcedure(TextWindow* window, int event, EventArg a, EventArg b) {
  switch (event) {
    case EV_CREATE:
      // The text box class sets the window up first; the edit state is then laid over it, and
      // clearEdit leaves one empty line to type in.
      textBox(window, event, a, b);
      window->text.resize(kInitialCapacity);
      EditBoxStateOf(window).insert = true;
      window->state = kStateNormal;
      clearEdit(window);
      return 0;
    case EV_CLEAR_TEXT:
      clearEdit(window);
      return 0;
    case EV_ADD_TEXT:
      addText(window, a);
      return 0;
    case EV_SET_TEXT:
      textBox(window, event, a, b);
      rebuildLines(window);
      EditBoxStateOf(window).cursorLine = 0;
      // The new text may be shorter than the old cursor index. It is cut back before the view is
      // scrolled to it: index 40 with "abc" becomes 3, and the view follows that.
      setCursorIndex(window, std::min(cursorOf(window), lineLength(window)));
      scrollToCursor(window);
      return 0;
    case EV_REPLACE_TEXT:
      // Both steps are sent as events, so they pass through the window's own procedure.
      SendEvent(window, EV_CLEAR_TEXT);
      SendEvent(window, EV_ADD_TEXT, a);
      return 0;
    case EV_GET_TEXT:
      copyText(window, reinterpret_cast<CharBuf*>(a));
      return 0;
    case EV_ACTIVATE: {
      EventResult result = textBox(window, event, a, b);
      activate(window, a != 0);
      return result;
    }
    case EV_SET_CURSOR:
      setCursorEvent(window, a, b);
      return 1;
    case EV_DRAW:
    case EV_MOVE: {
      EventResult result = textBox(window, event, a, b);
      // Drawing or moving can leave the screen cursor in the wrong place, so it is set again
      // afterwards.
      if (event == EV_MOVE || IsShown(window)) placeCursor(window);
      return result;
    }
    case EV_CLOSE:
      SendEvent(window, EV_HIDE_CURSOR);
      break;
    case EV_KEY: {
      bool highlighted = window->state == kStateWholeTextHighlighted;
      if (TrackingInProgress() || !editKey(window, KeyCodeOf(a), b)) break;
      // The typed key has already replaced the text or moved the cursor; only the highlight is
      // left to remove.
      if (highlighted) leaveWholeText(window, true);
      placeCursor(window);
      return 0;
    }
    case EV_LBUTTON_DOWN:
      click(window, static_cast<int>(a), static_cast<int>(b));
      return 0;
    case EV_VSCROLL_LINE:
    case EV_VSCROLL_PAGE:
      // A single line has nothing to scroll vertically, so these events bypass the text box class.
      return CallClassProcedure(CLASS_BASE, window, event, a, b);
    case EV_HSCROLL_LINE:
      hscrollLine(window, a != 0);
      return 0;
    case EV_HSCROLL_PAGE:
      hscrollPage(window, a != 0);
      return 0;
    default:
      break;
  }
  return textBox(window, event, a, b);
}

}  // namespace zt
