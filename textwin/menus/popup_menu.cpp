/*
 * Draws a menu as list-box lines and turns key and mouse events into a selected item, a chosen
 * item or a closed pull-down. OpenPopupMenu creates the window, hands it the menu, adds scrolling
 * if needed and then activates it; from there events arrive at PopupMenuProcedure, which passes to
 * the list box what it does not handle itself. Hot letters, clicks and EV_ITEM_CHOSEN meet in
 * choose(), which opens a sub-menu or closes the chain of pull-downs and posts the command. Check
 * marks and the last selection live in the MenuObject, not in the window, so they outlast the
 * pull-down.
 */
#include "textwin/menus/popup_menu.h"

#include <cctype>
#include <cstring>

#include "support/string_utils.h"
#include "textwin/controls/text_box.h"
#include "textwin/input/keys.h"
#include "textwin/scheme/colour_scheme.h"
#include "textwin/screen/screen.h"
#include "textwin/windows/event_codes.h"
#include "textwin/windows/event_dispatch.h"
#include "textwin/windows/input_poll.h"
#include "textwin/windows/translate_key.h"
#include "textwin/windows/window_class_table.h"
#include "textwin/windows/window_drawing.h"
#include "textwin/windows/window_life.h"
#include "textwin/windows/window_lists.h"
#include "textwin/windows/window_output.h"

namespace zt {
namespace {

constexpr unsigned char kSeparatorLeft = 195;
constexpr unsigned char kSeparatorRight = 180;
// A frame round one item.
constexpr int kMinimumHeight = 3;

// Answers null for an index outside the menu, so callers may pass a selection of -1 or a row below
// the last item without testing it first.
const MenuItem* itemAt(const TextWindow* window, int index) {
  const MenuObject* menu = PopupMenuOf(window);
  if (!menu || index < 0 || index >= menu->count) return nullptr;
  return &menu->items[index];
}

bool isSeparator(const MenuItem* item) {
  return item && item->text && item->text[0] == kMenuSeparator;
}

// One line per item: a separator across the whole width, or the check
// column, the text without its "&" (up to a line end) and two blanks.
void buildLines(TextWindow* window) {
  // The menu is used without a null test; callers must make sure the window has one.
  const MenuObject* menu = PopupMenuOf(window);
  int longest = LongestItemText(menu);
  CharBuf& text = window->text;
  text.data()[0] = '\0';
  for (std::uint16_t i = 0; i < menu->count; ++i) {
    const MenuItem& item = menu->items[i];
    std::size_t at = std::strlen(text.data());
    if (isSeparator(&item)) {
      // The 3 stands for the check column and the two trailing blanks, so a separator is as long
      // as the widest line. With a longest text of 10 it takes 13 cells, and the window, made 10 +
      // 5 wide, has one more at each side for the frame.
      std::size_t n = static_cast<std::size_t>(longest) + 3;
      ensureRoom(text, n + 1);
      std::memset(text.data() + at, kMenuSeparator, n);
      std::strcpy(text.data() + at + n, "\n");
      continue;
    }
    const char* label = item.text ? item.text : "";
    // The 4 covers the check column, two blanks and the line feed. The write pointer is taken
    // after this call, because making room may move the buffer.
    ensureRoom(text, std::strlen(label) + 4);
    char* out = text.data() + at;
    *out++ = (item.flags & kMenuItemChecked) ? static_cast<char>(CheckMarkChar()) : ' ';
    for (const char* p = label; *p && *p != '\n'; ++p) {
      if (*p != '&') *out++ = *p;
    }
    std::strcpy(out, "  \n");
  }
  RebuildLineTable(window);
}

void lineColours(const TextWindow* window, int index, bool, int* foreground, int*) {
  const MenuItem* item = itemAt(window, index);
  if (item && (item->flags & kMenuItemDisabled)) {
    *foreground = theColourScheme().colour(window->windowClass, kSlotHiliteFg);
  }
}

void hotLetterOverlay(const TextWindow* window, int index, bool highlighted, int row) {
  const MenuItem* item = itemAt(window, index);
  // The highlighted line keeps one colour throughout, so its hot letter is not painted over.
  if (highlighted || !item || !item->text || isSeparator(item)) return;
  const char* mark = std::strchr(item->text, '&');
  if (!mark || !mark[1]) return;
  SetClassColours(window->windowClass, kSlotHiliteBg, kSlotNormalBg);
  // Column 0 is the frame and column 1 the check mark, so text starts at column 2. In "E&xit" the
  // mark is at offset 1, and the x, which moves into its place once the "&" is dropped, is at
  // column 3.
  WindowPutChar(window, static_cast<std::uint8_t>(mark[1]), static_cast<int>(mark - item->text) + 2,
                row);
}

const TextLineHook kLineHook{lineColours, hotLetterOverlay};

EventResult listBox(TextWindow* window, int event, EventArg a, EventArg b) {
  return CallClassProcedure(CLASS_LIST, window, event, a, b);
}

bool isPopup(const TextWindow* window) { return window && IsOfClass(window, CLASS_POPUP_MENU); }

// Drawn as if it never had the focus: a single-line box whatever the
// active window; separator rows join the box at both ends.
void drawFrame(TextWindow* window, const TextRect* rect) {
  // The active window is cleared just for the drawing call and must be put back straight after it,
  // or the focus would be lost.
  TextWindow* active = ActiveWindow();
  SetActiveWindow(nullptr);
  DrawWindowFrame(window, rect);
  SetActiveWindow(active);
  const MenuObject* menu = PopupMenuOf(window);
  if (!menu) return;
  SetClassColours(window->windowClass, kSlotFrameFg, kSlotFrameBg);
  int t = ClientTopOffset(window);
  for (int row = t; row < window->height - BorderWidth(window); ++row) {
    // Maps a screen row to an item, allowing for scrolling: with firstLine 3 and the client area
    // starting at row 1, row 2 shows item 4.
    if (!isSeparator(itemAt(window, window->firstLine + row - t))) continue;
    WindowPutChar(window, kSeparatorLeft, 0, row);
    if (!(window->style & TS_VSCROLL))
      WindowPutChar(window, kSeparatorRight, window->width - 1, row);
  }
}

void choose(TextWindow* window, int index) {
  MenuObject* menu = PopupMenuOf(window);
  if (!menu || index < 0 || index >= menu->count) return;
  // Stored even for a disabled item, so the next opening of this menu starts on it.
  menu->selected = static_cast<std::int16_t>(index);
  MenuItem& item = menu->items[index];
  if (item.flags & kMenuItemDisabled) {
    Beep();
    return;
  }
  // Toggled before the command is posted, so whoever handles the command finds the new state in
  // the menu.
  if (item.flags & kMenuItemToggles) item.flags ^= kMenuItemChecked;
  if (item.subMenu) {
    // The pull-downs stay open behind the nested one. Item 2 of an unscrolled pull-down with top 5
    // and right 20 opens its sub-menu at column 21, row 7, which puts the first sub-item level
    // with item 2 on row 8.
    OpenPopupMenu(window, item.subMenu, window->right + 1, window->top + index);
    return;
  }
  std::uint16_t command = item.commandId;
  TextWindow* target = window;
  while (isPopup(target)) {
    // The parent is read before EV_CLOSE, since the window may be gone afterwards. For the same
    // reason the code after this loop uses the target and not the window.
    TextWindow* up = target->parent;
    SendEvent(target, EV_CLOSE);
    target = up;
  }
  PostEvent(target, EV_COMMAND, command, index);
}

// Answers the first match, disabled items included. The letter must be in lower case and not 0:
// HotLetter gives 0 for an item without a mark, so a 0 would match such an item.
int itemWithLetter(const MenuObject* menu, char letter) {
  for (std::uint16_t i = 0; i < menu->count; ++i) {
    const MenuItem& item = menu->items[i];
    if (HotLetter(item.text) == letter || (item.keyChar && item.keyChar == letter)) return i;
  }
  return -1;
}

// The letter a key stands for: its character, or for Alt+letter the
// character of its scan code.
char keyLetter(std::uint16_t key) {
  char c = static_cast<char>(keyCharacter(key));
  if (c == 0) c = TranslateKey(key, 0);
  // The cast keeps characters above 127 from reaching tolower as negative numbers, which is
  // undefined.
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

EventResult key(TextWindow* window, EventArg a, EventArg b) {
  MenuObject* menu = PopupMenuOf(window);
  std::uint16_t code = KeyCodeOf(a);
  // Wrapping round is limited to menus that show whole; in a scrolling one Up and Down at the ends
  // are left to the list box.
  bool fits = window->lineCount <= VisibleRows(window);
  switch (code) {
    case kKeyEsc:
      SendEvent(window, EV_CLOSE);
      return 0;
    case kKeyUp:
      if (window->selection == 0 && fits) {
        SendEvent(window, EV_SELECT_ITEM, window->lineCount - 1);
        return 0;
      }
      return listBox(window, EV_KEY, a, b);
    case kKeyDown:
      if (window->selection == window->lineCount - 1 && fits) {
        SendEvent(window, EV_SELECT_ITEM, 0);
        return 0;
      }
      return listBox(window, EV_KEY, a, b);
    // A pull-down taller than the screen pages like a list.
    case kKeyEnter:
    case kKeyPgUp:
    case kKeyPgDn:
    case kKeyHome:
    case kKeyEnd:
      return listBox(window, EV_KEY, a, b);
    case kKeyLeft:
    case kKeyRight:
      // In a nested pull-down, whose parent is another pull-down, Left and Right do nothing.
      if (window->parent && IsOfClass(window->parent, CLASS_MENU_BAR)) {
        PostEvent(window->parent, EV_KEY, a, b);
      }
      return 0;
    default:
      break;
  }
  char letter = keyLetter(code);
  int index = (menu && letter) ? itemWithLetter(menu, letter) : -1;
  if (index >= 0) {
    // Selected first so that the highlight is right if the pull-down stays open, as it does for a
    // disabled item or a sub-menu. Nothing may touch the window after choose(), which may have
    // closed it.
    SendEvent(window, EV_SELECT_ITEM, index);
    choose(window, index);
  }
  return 0;
}

void buttonDown(TextWindow* window, int column, int row) {
  // Acting on the repeats of a held button would close and reopen a
  // sub-menu over and over.
  if (MousePressIsRepeat()) return;
  if (RectContains(ClientRect(window), column, row)) {
    if (window->lineCount == 0) return;
    // With the window's top at 4, a client offset of 1 and no scrolling, a press on row 7 gives
    // item 2.
    int index = window->firstLine + row - (window->top + ClientTopOffset(window));
    // A press below the last line counts as one on the last item. The empty list has already
    // returned, so the index cannot become -1.
    if (index >= window->lineCount) index = window->lineCount - 1;
    SendEvent(window, EV_SELECT_ITEM, index);
    // choose() does not test for separators; without this check a press on one would close the
    // menu and post its command id.
    if (!isSeparator(itemAt(window, index))) choose(window, index);
    return;
  }
  if (RectContains(WindowRect(window), column, row)) {
    // The scroll bar of a pull-down taller than the screen.
    if (window->style & TS_VSCROLL)
      CallClassProcedure(CLASS_TEXT, window, EV_LBUTTON_DOWN, column, row);
    return;
  }
  // What is needed of the parent is worked out before EV_CLOSE, after which the window must not be
  // read.
  TextWindow* parent = window->parent;
  bool toBar = parent && IsOfClass(parent, CLASS_MENU_BAR);
  bool toPopup = isPopup(parent);
  bool onParentTop = parent && row == parent->top;
  SendEvent(window, EV_CLOSE);
  if (toBar) {
    SendEvent(parent, EV_LBUTTON_DOWN, column, row);
  } else if (!onParentTop) {
    // A parent pull-down gets the press and decides in its turn, so a press outside can close a
    // whole chain. Otherwise the cell is looked up after closing, so that the closed pull-down is
    // not what it finds. A press on the top row of a parent that is no menu bar just closes the
    // pull-down.
    TextWindow* target = toPopup ? parent : HitTestAt(column, row);
    if (target) SendEvent(target, EV_LBUTTON_DOWN, column, row);
  }
}

}  // namespace

PopupMenuState& PopupMenuStateOf(TextWindow* window) {
  RequireClass(window, CLASS_POPUP_MENU, "Pull-down menu");
  return window->controls.popupMenu;
}

const PopupMenuState& PopupMenuStateOf(const TextWindow* window) {
  return PopupMenuStateOf(const_cast<TextWindow*>(window));
}

MenuObject* PopupMenuOf(const TextWindow* window) { return PopupMenuStateOf(window).menu; }

unsigned char CheckMarkChar() { return ScreenRows() >= 43 ? 4 : 251; }

char HotLetter(const char* text) {
  const char* mark = text ? std::strchr(text, '&') : nullptr;
  if (!mark || !mark[1]) return 0;
  return static_cast<char>(std::tolower(static_cast<unsigned char>(mark[1])));
}

// A pull-down taller than the screen stops at its foot (or, when that
// leaves it no room for an item, runs from the top) and scrolls, with a
// scroll bar.  One that fits the screen is moved up to fit when created.
TextWindow* OpenPopupMenu(TextWindow* parent, MenuObject* menu, int left, int top) {
  if (!menu || menu->count == 0) return nullptr;
  int room = ScreenRows() - (theColourScheme().shadows() ? 1 : 0);
  int height = menu->count + 2;
  // On 25 rows with shadows the room is 24. A menu of 30 items opened at row 1 gets 23 rows; at
  // row 22 just 2 would be left, less than the minimum, so it gets all 24.
  if (height > room) height = room - top >= kMinimumHeight ? room - top : room;
  TextWindow* popup =
      CreateTextWindow(CLASS_POPUP_MENU, nullptr, left, top, height, LongestItemText(menu) + 5,
                       nullptr, parent, nullptr, TS_SHADOW, nullptr);
  SendEvent(popup, EV_SET_POPUP_MENU, reinterpret_cast<EventArg>(menu));
  if (popup->lineCount > VisibleRows(popup)) {
    // Set here and not at creation, because EV_CREATE clears the scroll bar style.
    popup->style |= TS_VSCROLL;
    int rows = VisibleRows(popup);
    // Scrolls the remembered item onto the last visible row: selection 30 with 21 rows gives a
    // first line of 10, showing items 10 to 30.
    if (popup->selection >= rows)
      popup->firstLine = static_cast<std::uint16_t>(popup->selection - rows + 1);
  }
  SendEvent(popup, EV_ACTIVATE, 1);
  return popup;
}

EventResult PopupMenuProcedure(TextWindow* window, int event, EventArg a, EventArg b) {
  switch (event) {
    case EV_CREATE:
      window->style &= ~(TS_TITLE | TS_VSCROLL | TS_HSCROLL | TS_MOVABLE | TS_SIZABLE);
      listBox(window, event, a, b);
      // The two grabs and the pushed cursor are undone in EV_CLOSE; a change to one side needs the
      // same change to the other.
      SendEvent(window, EV_GRAB_MOUSE);
      SendEvent(window, EV_GRAB_KEYBOARD);
      PushCursor();
      HideCursor();
      return 0;
    case EV_SET_POPUP_MENU: {
      auto* menu = reinterpret_cast<MenuObject*>(a);
      // Just the pointer is kept, so the menu must outlive the pull-down.
      PopupMenuStateOf(window).menu = menu;
      if (menu) {
        buildLines(window);
        window->selection = menu->selected < menu->count ? menu->selected : -1;
      }
      return 0;
    }
    case EV_DRAW:
      // Rebuilt at each drawing, so that changed check marks and texts show.
      if (PopupMenuOf(window)) buildLines(window);
      return listBox(window, event, a, b);
    case EV_DRAW_FRAME:
      drawFrame(window, reinterpret_cast<const TextRect*>(a));
      return 0;
    case EV_SELECT_ITEM: {
      const MenuItem* item = itemAt(window, static_cast<int>(a));
      // Refusing separators and bad indexes here keeps the menu's remembered item and the list box
      // selection in step.
      if (!item || isSeparator(item)) return 0;
      PopupMenuOf(window)->selected = static_cast<std::int16_t>(a);
      return listBox(window, event, a, b);
    }
    case EV_ITEM_CHOSEN:
      choose(window, static_cast<int>(a));
      return 0;
    case EV_KEY:
      return key(window, a, b);
    case EV_LBUTTON_DOWN:
      buttonDown(window, static_cast<int>(a), static_cast<int>(b));
      return 0;
    case EV_LBUTTON_DBLCLK:
      return 0;
    case EV_CLOSE: {
      TextWindow* parent = window->parent;
      SendEvent(window, EV_RELEASE_MOUSE);
      SendEvent(window, EV_RELEASE_KEYBOARD);
      PopCursor();
      EventResult result = listBox(window, event, a, b);
      // Sent last, when the grabs are released and the list box has closed the window, through the
      // parent pointer saved above.
      SendEvent(parent, EV_POPUP_CLOSED);
      return result;
    }
    default:
      return listBox(window, event, a, b);
  }
}

void InstallPopupMenuClass() {
  SetClassProcedure(CLASS_POPUP_MENU, PopupMenuProcedure);
  // The hook is registered by address, so it has to be an object that lasts as long as the
  // program.
  SetTextLineHook(CLASS_POPUP_MENU, &kLineHook);
}

}  // namespace zt
