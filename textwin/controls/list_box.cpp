/*
 * Adds a selected line to the text box: keys and the mouse pick an item, the highlight is drawn
 * over the text, and the parent is told of the choice. Input ends in EV_SELECT_ITEM, which moves
 * the selection and informs the parent, while EV_SET_SELECTION moves it silently. The selection is
 * -1 when no item is selected. The mouse state is shared by all list boxes and is reset when the
 * button is released.
 */
#include "textwin/controls/list_box.h"

#include <cctype>
#include <cstring>

#include "support/string_utils.h"
#include "textwin/controls/text_box.h"
#include "textwin/input/keys.h"
#include "textwin/windows/event_codes.h"
#include "textwin/windows/event_dispatch.h"
#include "textwin/windows/owned_text.h"
#include "textwin/windows/window_class_table.h"
#include "textwin/windows/window_life.h"
#include "textwin/windows/window_lists.h"

namespace zt {
namespace {

// The leading space belongs to the mark, so cutting the title at the mark restores it exactly.
constexpr char kAddModeMark[] = " (Add)";

// The window row of the last mouse selection while the button is held.
int lastClickedRow = -1;
// A second press held down is reported as a double click on every poll
// until the double-click time is over: it chooses once.
bool doubleClickChosen = false;

// True for a popup menu itself and for a list placed directly in one. Such lists skip the letter
// search and do not report selection changes to the parent.
bool inPulldown(const TextWindow* window) {
  return IsOfClass(window, CLASS_POPUP_MENU) ||
         (window->parent && IsOfClass(window->parent, CLASS_POPUP_MENU));
}

bool isSeparator(const TextWindow* window, int index) {
  int length = 0;
  const char* text = LineText(window, index, &length);
  // The cast keeps a character code above 127 from comparing as a negative number.
  return text && length > 0 && static_cast<unsigned char>(text[0]) == kSeparatorChar;
}

bool fitsWindow(const TextWindow* window) { return window->lineCount <= VisibleRows(window); }

int bottomVisible(const TextWindow* window) {
  int bottom = window->firstLine + VisibleRows(window) - 1;
  return bottom < window->lineCount ? bottom : window->lineCount - 1;
}

// Strips the mark and adds it again if add mode is on, so repeated calls do not pile up marks.
// "Files (Add)" becomes "Files" and then "Files (Add)" again, which compares equal and ends the
// call.
void rebuildParentTitle(TextWindow* window) {
  TextWindow* parent = window->parent;
  if (!parent || !(parent->style & TS_TITLE) || !parent->title) return;
  CharBuf title(1);
  title.data()[0] = '\0';
  appendText(title, parent->title);
  if (char* mark = std::strstr(title.data(), kAddModeMark)) *mark = '\0';
  if (ListAddMode(window)) appendText(title, kAddModeMark);
  // Unchanged, the parent's frame needs no drawing.
  if (std::strcmp(title.data(), parent->title) == 0) return;
  // The old title can be freed now because the new one was built in a separate buffer.
  FreeOwnedText(parent->title);
  parent->title = CopyOwnedText(title.data());
  if (parent != window) SendEvent(parent, EV_DRAW_FRAME);
}

// Posts the new selection, so window->selection keeps its old value until that event is handled.
// At the top row the old line loses its highlight before the view scrolls.
void moveUp(TextWindow* window) {
  int selection = window->selection;
  if (selection <= 0) return;
  int next = selection - 1;
  if (selection == window->firstLine) {
    DrawTextLine(window, selection, false);
    SendEvent(window, EV_VSCROLL_LINE, 0);
  } else if (fitsWindow(window)) {
    while (next > 0 && isSeparator(window, next)) --next;
  }
  PostEvent(window, EV_SELECT_ITEM, next);
}

void moveDown(TextWindow* window) {
  int selection = window->selection;
  if (selection >= window->lineCount - 1) return;
  int next = selection + 1;
  // With no selection, -1, the next item is 0 and no scrolling is wanted, hence the first test.
  if (selection >= 0 && selection == window->firstLine + VisibleRows(window) - 1) {
    DrawTextLine(window, selection, false);
    SendEvent(window, EV_VSCROLL_LINE, 1);
  } else if (fitsWindow(window)) {
    while (next < window->lineCount - 1 && isSeparator(window, next)) ++next;
  }
  PostEvent(window, EV_SELECT_ITEM, next);
}

// The letter an item is found by: its first character after any "[".
int searchLetter(const TextWindow* window, int index) {
  int length = 0;
  const char* text = LineText(window, index, &length);
  int at = (length > 0 && text[0] == '[') ? 1 : 0;
  // An empty item, or one holding just "[", gives -1, which no typed letter equals.
  if (at >= length) return -1;
  return std::tolower(static_cast<unsigned char>(text[at]));
}

// The next item after the selection, wrapping round, found by `letter`.
bool searchItem(TextWindow* window, char letter) {
  int count = window->lineCount;
  if (count == 0) return false;
  int wanted = std::tolower(static_cast<unsigned char>(letter));
  // Starts behind the selection and ends on it, so a lone match that is already selected is still
  // found. With 5 items and item 3 selected the order is 4, 0, 1, 2, 3.
  for (int step = 1; step <= count; ++step) {
    int index = (window->selection + step) % count;
    if (index < 0) index += count;
    if (searchLetter(window, index) != wanted) continue;
    int rows = VisibleRows(window);
    if (index > window->firstLine + rows - 1) {
      // Scrolls just far enough to put the item in the last row: item 12 in 5 rows gives firstLine
      // 8.
      window->firstLine = static_cast<std::uint16_t>(index - rows + 1);
      SendEvent(window, EV_DRAW);
    } else if (index < window->firstLine) {
      window->firstLine = static_cast<std::uint16_t>(index);
      SendEvent(window, EV_DRAW);
    }
    PostEvent(window, EV_SELECT_ITEM, index);
    return true;
  }
  return false;
}

// Returns true if the key is used up; false sends it on to the text box procedure.
bool handleKey(TextWindow* window, std::uint16_t key, EventArg shift) {
  switch (key) {
    case kKeyUp:
      moveUp(window);
      return true;
    case kKeyDown:
      moveDown(window);
      return true;
    // An empty list has no visible line to select.
    case kKeyHome:
    case kKeyPgUp:
      // The text box scrolls first, because the item to select is read from the new firstLine.
      // Calling its procedure directly keeps the key from coming back here.
      TextBoxProcedure(window, EV_KEY, key, shift);
      if (window->lineCount > 0) PostEvent(window, EV_SELECT_ITEM, window->firstLine);
      return true;
    case kKeyEnd:
    case kKeyPgDn:
      TextBoxProcedure(window, EV_KEY, key, shift);
      if (window->lineCount > 0) PostEvent(window, EV_SELECT_ITEM, bottomVisible(window));
      return true;
    case kKeyEnter:
      // Enter repeats the selection before choosing, so the parent gets the index even when it has
      // not changed. Without a selection the key is used up with no effect.
      if (window->selection >= 0) {
        SendEvent(window, EV_SELECT_ITEM, window->selection);
        SendEvent(window, EV_SELECTION_CHANGED, window->selection);
        SendEvent(window, EV_ITEM_CHOSEN, window->selection);
      }
      return true;
    case kKeyShiftF8:
      // Flips the flag without drawing; the parent's title follows at the next EV_DRAW_FRAME.
      ListBoxStateOf(window).addMode = !ListBoxStateOf(window).addMode;
      return true;
    case kKeySpace:
      SendEvent(window, EV_DRAW);
      return true;
    default:
      break;
  }
  char character = static_cast<char>(keyCharacter(key));
  if ((shift & (kShiftAlt | kShiftCtrl)) || !std::isalnum(static_cast<unsigned char>(character)) ||
      inPulldown(window)) {
    return false;
  }
  return searchItem(window, character);
}

bool inClient(const TextWindow* window, int column, int row) {
  return RectContains(ClientRect(window), column, row);
}

void mouseSelect(TextWindow* window, int row) {
  if (window->lineCount == 0) return;
  int windowRow = row - window->top - ClientTopOffset(window);
  int index = window->firstLine + windowRow;
  // A click below the last item selects that item: with 3 items, row 6 gives index 2.
  if (index >= window->lineCount) index = window->lineCount - 1;
  // A release outside the list leaves the row remembered: only a report
  // on the row whose item is still the selection is the held button.
  if (windowRow == lastClickedRow && index == window->selection) return;
  SendEvent(window, EV_SELECT_ITEM, index);
  // Reads the selection back after the event instead of reusing index, so it reports what was
  // really selected.
  SendEvent(window, EV_SELECTION_CHANGED, window->selection);
  lastClickedRow = windowRow;
}

EventResult textBox(TextWindow* window, int event, EventArg a, EventArg b) {
  return CallClassProcedure(CLASS_TEXT, window, event, a, b);
}

}  // namespace

// Accepts -1 to clear the selection; an unchanged or out-of-range index is ignored. A hidden
// window just stores the value, and its highlight appears when it is next drawn.
void SelectListItem(TextWindow* window, int index) {
  if (index == window->selection || index < -1 || index >= window->lineCount) return;
  int old = window->selection;
  window->selection = static_cast<std::int16_t>(index);
  if (!IsShown(window)) return;
  DrawTextLine(window, old, false);
  DrawTextLine(window, index, true);
}

ListBoxState& ListBoxStateOf(TextWindow* window) {
  RequireClass(window, CLASS_LIST, "List box");
  return window->controls.listBox;
}

const ListBoxState& ListBoxStateOf(const TextWindow* window) {
  return ListBoxStateOf(const_cast<TextWindow*>(window));
}

int ListAddMode(const TextWindow* window) { return ListBoxStateOf(window).addMode ? 1 : 0; }

EventResult ListBoxProcedure(TextWindow* window, int event, EventArg a, EventArg b) {
  switch (event) {
    case EV_CREATE:
      textBox(window, event, a, b);
      // Set after the text box has created the window, so that item 0 does not count as selected
      // in a new list.
      window->selection = -1;
      return 0;
    case EV_CLOSE:
      ListBoxStateOf(window).addMode = false;
      break;
    case EV_DRAW:
      if (!IsShown(window) || window->lineCount == 0) break;
      textBox(window, event, a, b);
      // The text box draws the lines first, and the selected one is then drawn over them with its
      // highlight.
      DrawTextLine(window, window->selection, true);
      return 0;
    case EV_DRAW_FRAME:
      if (!IsOfClass(window, CLASS_POPUP_MENU)) rebuildParentTitle(window);
      break;
    case EV_ADD_TEXT:
      textBox(window, event, a, b);
      // The first item added becomes the selection without the parent hearing of it.
      if (window->selection == -1) SendEvent(window, EV_SET_SELECTION, 0);
      return 0;
    case EV_CLEAR_TEXT:
      window->selection = -1;
      break;
    case EV_VSCROLL_LINE:
      textBox(window, event, a, b);
      DrawTextLine(window, window->selection, true);
      return 0;
    case EV_HSCROLL_LINE:
      return 0;
    case EV_SELECT_ITEM:
      SelectListItem(window, static_cast<int>(a));
      // Sends the stored selection and not the requested index, so after a refused index the
      // parent still learns the real one.
      if (!inPulldown(window)) SendEvent(window->parent, EV_SELECT_ITEM, window->selection, b);
      return 0;
    case EV_SET_SELECTION:
      SelectListItem(window, static_cast<int>(a));
      return 0;
    case EV_SELECTION_CHANGED:
      if (!inPulldown(window)) SendEvent(window->parent, EV_SELECTION_CHANGED, window->selection);
      return 0;
    case EV_ITEM_CHOSEN:
      SendEvent(window->parent, EV_ITEM_CHOSEN, a);
      break;
    case EV_GET_SELECTION:
      return window->selection;
    case EV_GET_ITEM_TEXT: {
      auto* buffer = reinterpret_cast<CharBuf*>(a);
      int length = 0;
      const char* text = LineText(window, static_cast<int>(b), &length);
      // A missing buffer or item returns before anything is written, so the caller's buffer keeps
      // its content.
      if (!buffer || !text) return 0;
      buffer->data()[0] = '\0';
      ensureRoom(*buffer, static_cast<std::size_t>(length));
      std::memcpy(buffer->data(), text, static_cast<std::size_t>(length));
      buffer->data()[length] = '\0';
      return 0;
    }
    case EV_KEY:
      if (TrackingInProgress() || !handleKey(window, KeyCodeOf(a), b)) break;
      return 0;
    case EV_LBUTTON_DOWN:
      // Reset before the position is tested, so a press outside the list also ends an earlier
      // double click.
      doubleClickChosen = false;
      if (TrackingInProgress() || !inClient(window, static_cast<int>(a), static_cast<int>(b))) {
        break;
      }
      mouseSelect(window, static_cast<int>(b));
      return 0;
    case EV_LBUTTON_DBLCLK: {
      EventResult result = textBox(window, event, a, b);
      if (inClient(window, static_cast<int>(a), static_cast<int>(b)) && window->selection >= 0) {
        // Further reports of the same held press return 0 without choosing again.
        if (!doubleClickChosen) SendEvent(window, EV_ITEM_CHOSEN, window->selection);
        doubleClickChosen = true;
        return 0;
      }
      return result;
    }
    case EV_LBUTTON_UP:
      lastClickedRow = -1;
      doubleClickChosen = false;
      break;
    default:
      break;
  }
  return textBox(window, event, a, b);
}

void InstallListBoxClass() {
  // The text box class goes in first, because this procedure passes its unfinished events to
  // CLASS_TEXT.
  InstallTextBoxClass();
  SetClassProcedure(CLASS_LIST, ListBoxProcedure);
}

}  // namespace zt
