#include "textwin/menus/menu_bar.h"

#include <cctype>
#include <cstring>

#include "textwin/input/keys.h"
#include "textwin/menus/popup_menu.h"
#include "textwin/menus/system_menu.h"
#include "textwin/scheme/colour_scheme.h"
#include "textwin/windows/event_codes.h"
#include "textwin/windows/event_dispatch.h"
#include "textwin/windows/input_poll.h"
#include "textwin/windows/translate_key.h"
#include "textwin/windows/window_class_table.h"
#include "textwin/windows/window_life.h"
#include "textwin/windows/window_lists.h"
#include "textwin/windows/window_output.h"

namespace zt {
namespace {

constexpr int kFirstItemColumn = 3;

struct BarItem {
  std::int16_t start;  // first column of the item in the bar
  std::int16_t end;    // start + displayed length; the item covers start to end
  std::int16_t letterColumn;
  char letter;  // hot letter in lower case, 0 for none
};

struct BarLayout {
  TextWindow* bar = nullptr;
  MenuObject* menu = nullptr;  // its selected item is the bar's highlighted item
  int count = 0;
  TextWindow* popup = nullptr;  // the open pull-down
  bool switching = false;       // set while one pull-down replaces another
  int width = 0;                // the bar's width when its text was written
  BarItem items[kMenuBarItems] = {};
};

BarLayout layout;

EventResult base(TextWindow* bar, int event, EventArg a, EventArg b) {
  return CallClassProcedure(CLASS_BASE, bar, event, a, b);
}

// Negative when nothing is highlighted or the selection lies at or beyond count, as it can in a
// menu with more than kMenuBarItems items; other answers can index layout.items.
int highlighted() {
  int selected = layout.menu ? layout.menu->selected : -1;
  return selected < layout.count ? selected : -1;
}

// The text becomes width + 1 blanks with the item texts, without their
// "&", written in at their columns.
void writeItems(TextWindow* bar) {
  MenuObject* menu = layout.menu;
  int width = bar->width;
  layout.width = width;
  layout.count = 0;
  CharBuf& text = bar->text;
  text.resize(static_cast<std::uint16_t>(width + 2));
  std::memset(text.data(), ' ', static_cast<std::size_t>(width) + 1);
  text.data()[width + 1] = '\0';
  if (!menu) return;
  int column = kFirstItemColumn;
  for (std::uint16_t i = 0; i < menu->count && i < kMenuBarItems; ++i) {
    const char* label = menu->items[i].text ? menu->items[i].text : "";
    int shown = 0;
    for (const char* p = label; *p; ++p) {
      if (*p == '&') continue;
      if (column + shown <= width) text.data()[column + shown] = *p;
      ++shown;
    }
    const char* mark = std::strchr(label, '&');
    layout.items[i] = {static_cast<std::int16_t>(column), static_cast<std::int16_t>(column + shown),
                       static_cast<std::int16_t>(mark ? column + (mark - label) : -1),
                       HotLetter(label)};
    layout.count = i + 1;
    column += static_cast<int>(std::strlen(label)) + 2;
  }
}

void layOut(TextWindow* bar, MenuObject* menu) {
  layout = BarLayout{};
  layout.bar = bar;
  layout.menu = menu;
  writeItems(bar);
}

void drawBar(TextWindow* bar) {
  if (layout.bar != bar || !IsShown(bar)) return;
  // The frame's bar follows the terminal's width: items a narrower screen
  // cut off show again.
  if (layout.width != bar->width) writeItems(bar);
  const char* text = bar->text.data();
  SetClassColours(CLASS_MENU_BAR, kSlotNormalFg, kSlotNormalBg);
  WindowPutString(bar, text, bar->width, 0, 0);
  SetClassColours(CLASS_MENU_BAR, kSlotHiliteBg, kSlotNormalBg);
  for (int i = 0; i < layout.count; ++i) {
    const BarItem& item = layout.items[i];
    if (!item.letter) continue;
    WindowPutChar(bar,
                  static_cast<std::uint8_t>(std::toupper(static_cast<unsigned char>(item.letter))),
                  item.letterColumn, 0);
  }
  // The highlight stands while the bar has the focus or its pull-down is
  // open; it hides the item's hot letter.
  int selected = highlighted();
  if (selected < 0 || !(ActiveWindow() == bar || layout.switching || layout.popup)) return;
  const BarItem& item = layout.items[selected];
  SetClassColours(CLASS_MENU_BAR, kSlotSelectFg, kSlotSelectBg);
  WindowPutString(bar, text + item.start, item.end - item.start + 1, item.start, 0);
}

void activate(TextWindow* window) { SendEvent(window, EV_ACTIVATE, 1); }

// Opens the pull-down of an item in place of one already open. While switching is set, the
// EV_POPUP_CLOSED of the old pull-down neither gives the focus away nor clears the selection, and
// drawBar shows the highlight though no pull-down is recorded. The index must be below
// layout.count.
void openItem(TextWindow* bar, int index) {
  layout.switching = true;
  if (layout.popup) {
    activate(bar);
    SendEvent(layout.popup, EV_CLOSE);
  }
  layout.menu->selected = static_cast<std::int16_t>(index);
  drawBar(bar);
  const BarItem& item = layout.items[index];
  layout.popup =
      OpenPopupMenu(bar, layout.menu->items[index].subMenu, bar->left + item.start, bar->top + 1);
  if (!layout.popup) drawBar(bar);
  layout.switching = false;
}

// Expects a lower-case letter; of two items sharing one, the first wins.
int itemWithLetter(char letter) {
  for (int i = 0; i < layout.count; ++i) {
    if (layout.items[i].letter == letter) return i;
  }
  return -1;
}

EventResult key(TextWindow* bar, EventArg a, EventArg b) {
  std::uint16_t code = KeyCodeOf(a);
  if (code == kKeyAltMinus) {
    // The frame hands every key it does not know to its bar, its own
    // system-menu key included.
    if (!bar->parent || !(bar->parent->style & TS_SYSTEM_BOX)) return 1;
    OpenSystemMenu(bar->parent);
    return 0;
  }
  if (layout.bar != bar || layout.count == 0) return 1;
  bool focus = ActiveWindow() == bar;
  int selected = highlighted();
  switch (code) {
    case kKeyEsc:
      if (!focus || layout.popup) return 1;
      layout.menu->selected = -1;
      activate(MenuReturnWindow(bar));
      drawBar(bar);
      return 0;
    case kKeyEnter:
      if (selected < 0 || layout.popup) return 1;
      openItem(bar, selected);
      return 0;
    case kKeyF10:
      // The key goes on to the bar's window procedure all the same.
      if (!focus && !layout.popup) activate(bar);
      return 1;
    case kKeyLeft:
    case kKeyRight: {
      // Left adds count - 1 instead of subtracting 1, which keeps the remainder from going
      // negative: with three items, 0 goes to (0 + 2) % 3 = 2. No highlight counts as item 0, so
      // Right then goes to item 1.
      int step = code == kKeyLeft ? layout.count - 1 : 1;
      int next = ((selected < 0 ? 0 : selected) + step) % layout.count;
      if (layout.popup) {
        openItem(bar, next);
      } else {
        layout.menu->selected = static_cast<std::int16_t>(next);
        drawBar(bar);
      }
      return 0;
    }
    default:
      break;
  }
  if (layout.popup) return 1;
  char c = static_cast<char>(keyCharacter(code));
  // Alt+letter arrives with character 0 (Alt+X is 0x2D00), so TranslateKey has to supply the
  // letter. It works without the focus; a plain letter needs the focus and neither Alt nor Ctrl in
  // its flags.
  bool alt = c == 0;
  if (alt) c = TranslateKey(code, 0);
  if (!c || !(alt || focus) || (!alt && (b & (kShiftAlt | kShiftCtrl)))) return 1;
  int index = itemWithLetter(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  if (index < 0) return 1;
  openItem(bar, index);
  return 0;
}

void buttonDown(TextWindow* bar, int column) {
  // Acting on the repeats of a held button would close and reopen the
  // item's pull-down over and over.
  if (MousePressIsRepeat()) return;
  drawBar(bar);
  if (layout.bar != bar) return;
  int x = column - bar->left;
  for (int i = 0; i < layout.count; ++i) {
    if (x < layout.items[i].start || x > layout.items[i].end) continue;
    // A press on the item whose pull-down is open leaves it open; one between two items does
    // nothing.
    if (i != highlighted() || !layout.popup) openItem(bar, i);
    return;
  }
}

}  // namespace

EventResult MenuBarProcedure(TextWindow* window, int event, EventArg a, EventArg b) {
  switch (event) {
    case EV_CREATE:
      // A window freed without being closed may leave its record to a new
      // bar: the layout it had is not this bar's.
      if (layout.bar == window) layout = BarLayout{};
      return base(window, event, a, b);
    case EV_SET_MENU_BAR:
      layOut(window, reinterpret_cast<MenuObject*>(a));
      return 0;
    case EV_DRAW:
      drawBar(window);
      return 0;
    case EV_DRAW_FRAME:
      return 0;
    case EV_HITTEST:
      return RectContains(WindowRect(window), static_cast<int>(a), static_cast<int>(b)) ? 1 : 0;
    case EV_ACTIVATE: {
      EventResult result = base(window, event, a, b);
      if (a) {
        // A bar that gains the focus with nothing selected highlights its first item, so Enter
        // after F10 has an item to open.
        if (layout.bar == window && layout.menu && layout.menu->selected < 0 && layout.count > 0) {
          layout.menu->selected = 0;
        }
        if (ActiveWindow() == window) drawBar(window);
      } else if (!layout.switching) {
        drawBar(window);
      }
      return result;
    }
    case EV_KEY:
      return key(window, a, b);
    case EV_LBUTTON_DOWN:
      buttonDown(window, static_cast<int>(a));
      return 0;
    case EV_POPUP_CLOSED:
      if (layout.bar != window) return 0;
      layout.popup = nullptr;
      // During a switch openItem has already chosen what comes next, so focus and selection stay
      // as they are.
      if (!layout.switching) {
        activate(MenuReturnWindow(window));
        if (layout.menu) layout.menu->selected = -1;
      }
      drawBar(window);
      return 0;
    case EV_COMMAND:
      // The pull-down is closed and the focus handed back before the command is posted, so the
      // parent gets it with the menu already gone.
      if (layout.bar == window && layout.popup) SendEvent(layout.popup, EV_CLOSE);
      activate(MenuReturnWindow(window));
      PostEvent(window->parent, EV_COMMAND, a, b);
      return 0;
    case EV_CLOSE:
      // Clears the highlight and forgets the bar before the base class handles the close, so
      // layout keeps no pointer to it.
      if (layout.bar == window) {
        if (layout.menu) layout.menu->selected = -1;
        layout = BarLayout{};
      }
      return base(window, event, a, b);
    default:
      return base(window, event, a, b);
  }
}

TextWindow* CreateMenuBar(TextWindow* window, MenuObject* menu) {
  int b = BorderWidth(window);
  TextWindow* bar = CreateTextWindow(
      CLASS_MENU_BAR, nullptr, window->left + b, window->top + ClientTopOffset(window) - 1, 1,
      window->width - 2 * b, nullptr, window, nullptr, TS_VISIBLE, nullptr);
  window->menuBar = bar;
  // The menu must be set before the draw: drawBar ignores a bar that layout does not describe.
  SendEvent(bar, EV_SET_MENU_BAR, reinterpret_cast<EventArg>(menu));
  SendEvent(bar, EV_DRAW);
  return bar;
}

MenuObject* MenuBarMenu() { return layout.menu; }

// Replaces the pointer alone: columns, hot letters and count stay those of the menu laid out last,
// while highlighted() now reads the selection of the new one.
void SetMenuBarMenu(MenuObject* menu) { layout.menu = menu; }

TextWindow* MenuReturnWindow(const TextWindow* bar) {
  for (TextWindow* w = StackTop(); w; w = w->zPrev) {
    if (IsShown(w) && !IsOfClass(w, CLASS_FRAME) && !IsOfClass(w, CLASS_MENU_BAR) &&
        !IsOfClass(w, CLASS_POPUP_MENU)) {
      return w;
    }
  }
  return bar->parent;
}

}  // namespace zt
