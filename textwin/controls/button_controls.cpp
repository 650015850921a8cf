/*
 * Implements three controls as event procedures that handle a few events themselves and leave the
 * rest to the text box. The button and the check box rebuild their text line from the item's label
 * at each draw, then paint the hot letter over it; the static text fills its lines once, at
 * creation. Presses and toggles reach the parent as posted events, not as direct calls.
 */
#include "textwin/controls/button_controls.h"

#include <algorithm>
#include <cstring>

#include "support/string_utils.h"
#include "textwin/controls/dialog.h"
#include "textwin/controls/text_box.h"
#include "textwin/input/keys.h"
#include "textwin/scheme/colour_scheme.h"
#include "textwin/screen/screen.h"
#include "textwin/windows/event_codes.h"
#include "textwin/windows/event_dispatch.h"
#include "textwin/windows/window_class_table.h"
#include "textwin/windows/window_drawing.h"
#include "textwin/windows/window_lists.h"
#include "textwin/windows/window_output.h"

namespace zt {
namespace {

constexpr std::uint8_t kLowerHalf = 220;
constexpr std::uint8_t kUpperHalf = 223;
// The mark is the second character of "[X] ", and the label starts after those four characters.
constexpr int kCheckMarkColumn = 1;
constexpr int kCheckLabelColumn = 4;

// Gives an empty string when the item or its label is missing, so callers can measure and search
// the result without a null check.
const char* labelOf(const TextWindow* control) {
  const DialogItem* item = ControlItem(control);
  return item && item->label ? item->label : "";
}

// The label without its "&" characters.
void stripAmpersands(CharBuf& out, const char* label, std::size_t length) {
  out.data()[0] = '\0';
  // Dropping characters can only shorten the copy, so the label's length is its upper bound. `p`
  // is taken after this call because growing a buffer can move it.
  ensureRoom(out, length);
  char* p = out.data();
  for (std::size_t i = 0; i < length; ++i) {
    if (label[i] != '&') *p++ = label[i];
  }
  *p = '\0';
}

void setLabelLine(TextWindow* control, const char* line) {
  // Without the clearing, each redraw would add another line.
  SendEvent(control, EV_CLEAR_TEXT);
  SendEvent(control, EV_ADD_TEXT, reinterpret_cast<EventArg>(line));
}

int parentNormalBackground(const TextWindow* control) {
  int parentClass = control->parent ? control->parent->windowClass : static_cast<int>(CLASS_BASE);
  return theColourScheme().colour(parentClass, kSlotNormalBg);
}

// The letter after the first "&" at client column `offset` + its position
// in the label, in the class's hot-letter colour on the background in use.
void drawHotLetter(TextWindow* control, const char* label, int offset) {
  const char* mark = std::strchr(label, '&');
  // An "&" at the very end marks no letter.
  if (!mark || !mark[1]) return;
  SetDrawColours(theColourScheme().colour(control->windowClass, kSlotHiliteBg), DrawBackground());
  // The "&" is not drawn, so its letter stands where the mark was: in "Sa&ve" the mark has index
  // 2, and "v" goes to offset + 2, less the columns scrolled off.
  ClientPutChar(control, static_cast<std::uint8_t>(mark[1]),
                offset + static_cast<int>(mark - label) - control->firstColumn, 0);
}

// The face is the label row alone, whatever the button's height: the shadow
// takes the row below it, where the pressed face moves to, so that buttons
// two rows high stacked two rows apart keep every label clear.
void drawButtonShadow(TextWindow* button) {
  if (!(button->style & TS_SHADOW)) return;
  SetDrawColours(0, parentNormalBackground(button));
  // The shadow lies one column to the right: at width 8 it fills columns 1 to 8 of row 1, and
  // column 8 of row 0, just past the face.
  for (int x = 1; x <= button->width; ++x) WindowPutChar(button, kUpperHalf, x, 1);
  WindowPutChar(button, kLowerHalf, button->width, 0);
}

void drawButton(TextWindow* button) {
  // The shadow comes first because it changes the drawing colours; drawHotLetter relies on the
  // background that DrawTextLine leaves set.
  drawButtonShadow(button);
  const char* label = labelOf(button);
  CharBuf line(1);
  stripAmpersands(line, label, std::strlen(label));
  setLabelLine(button, line.data());
  DrawTextLine(button, 0, ActiveWindow() == button);
  drawHotLetter(button, label, 0);
}

void drawPressed(TextWindow* button) {
  // The face's background serves as foreground here, since the half blocks below paint with the
  // foreground. Lower halves in row 0 and upper halves in row 1 form one bar, half a row down and
  // one column right.
  SetDrawColours(theColourScheme().colour(button->windowClass, kSlotNormalBg),
                 parentNormalBackground(button));
  WindowPutChar(button, ' ', 0, 0);
  for (int x = 1; x <= button->width; ++x) {
    WindowPutChar(button, kLowerHalf, x, 0);
    WindowPutChar(button, kUpperHalf, x, 1);
  }
}

bool pressKey(std::uint16_t key, EventArg shift) {
  return key == kKeyEnter && (shift & (kShiftEither | kShiftCtrl | kShiftAlt)) == 0;
}

// One text line per label line, as many as the item's height and the
// screen allow.
void fillStaticLines(TextWindow* control) {
  const DialogItem* item = ControlItem(control);
  if (!item || !item->label) return;
  int lines = 1;
  for (const char* p = item->label; *p; ++p) lines += *p == '\n';
  // The smallest limit wins: 5 label lines in an item 3 high on 25 rows give min(5, 15, 3) = 3.
  // Zero or less adds no line.
  lines = std::min({lines, ScreenRows() - 10, static_cast<int>(item->height)});
  const char* line = item->label;
  CharBuf buffer(1);
  for (int i = 0; i < lines; ++i) {
    const char* end = std::strchr(line, '\n');
    std::size_t length = end ? static_cast<std::size_t>(end - line) : std::strlen(line);
    // Used for centring: a line longer than the item keeps its own length, and a negative width
    // counts as 0. "Name" in width 20 gets (20 - 4) / 2 = 8 blanks before it.
    std::size_t size = std::max(length, static_cast<std::size_t>(std::max<int>(item->width, 0)));
    buffer.data()[0] = '\0';
    if (item->flags & kItemCentred) {
      ensureRoom(buffer, size);
      std::memset(buffer.data(), ' ', size);
      std::memcpy(buffer.data() + (size - length) / 2, line, length);
      buffer.data()[size] = '\0';
    } else if (item->flags & kItemLiteral) {
      ensureRoom(buffer, length);
      std::memcpy(buffer.data(), line, length);
      buffer.data()[length] = '\0';
    } else {
      stripAmpersands(buffer, line, length);
    }
    SendEvent(control, EV_ADD_TEXT, reinterpret_cast<EventArg>(buffer.data()));
    if (!end) break;
    line = end + 1;
  }
}

// A box without the focus hides the cursor when it is deactivated; moved,
// it leaves alone the cursor of the control that has the focus.
void placeCheckCursor(TextWindow* box, bool activation) {
  if (ActiveWindow() == box) {
    SendEvent(box, EV_SHOW_CURSOR, 0);
    SendEvent(box, EV_SET_CURSOR, kCheckMarkColumn, 0);
  } else if (activation) {
    SendEvent(box, EV_HIDE_CURSOR);
  }
}

void drawCheckBox(TextWindow* box) {
  const DialogItem* item = ControlItem(box);
  const char* label = labelOf(box);
  CharBuf line(1);
  std::size_t length = std::strlen(label);
  stripAmpersands(line, label, length);
  CharBuf text(1);
  text.data()[0] = '\0';
  appendText(text, item && item->value ? "[X] " : "[ ] ");
  appendText(text, line.data());
  setLabelLine(box, text.data());
  // Calls the text class directly; sending EV_DRAW to the box would come back here without end.
  CallClassProcedure(CLASS_TEXT, box, EV_DRAW, 0, 0);
  drawHotLetter(box, label, kCheckLabelColumn);
}

void toggleCheckBox(TextWindow* box) {
  DialogItem* item = ControlItem(box);
  if (!item) return;
  item->value = item->value ? 0 : 1;
  // The new value is stored and drawn before the command is posted, so the parent finds the item
  // already changed.
  SendEvent(box, EV_DRAW);
  PostEvent(box->parent, EV_COMMAND, item->id, 0);
}

EventResult textBox(TextWindow* window, int event, EventArg a, EventArg b) {
  return CallClassProcedure(CLASS_TEXT, window, event, a, b);
}

}  // namespace

void PressButton(TextWindow* button) {
  drawPressed(button);
  SendEvent(button, EV_WAIT_MOUSE_UP);
  // Redrawn before the check for a cancelled wait, so the button does not stay pushed in either
  // case.
  SendEvent(button, EV_DRAW);
  // Escape while the mouse still held it down: no press after all.
  if (MouseWaitCancelled()) return;
  const DialogItem* item = ControlItem(button);
  if (item && item->value == 1) {
    PostEvent(button->parent, EV_COMMAND, item->id, 0);
  } else {
    Beep();
  }
}

EventResult ButtonProcedure(TextWindow* window, int event, EventArg a, EventArg b) {
  switch (event) {
    case EV_ACTIVATE: {
      EventResult result = textBox(window, event, a, b);
      // The face's colours depend on ActiveWindow(), so the redraw has to follow the text box's
      // handling of the activation.
      SendEvent(window, EV_DRAW);
      return result;
    }
    case EV_DRAW:
      if (!IsShown(window)) break;
      drawButton(window);
      return 0;
    // Swallowed, so the text box does not scroll the label sideways.
    case EV_HSCROLL_LINE:
      return 0;
    case EV_KEY:
      if (!pressKey(KeyCodeOf(a), b)) break;
      PressButton(window);
      return 0;
    case EV_LBUTTON_DOWN:
      PressButton(window);
      return 0;
    default:
      break;
  }
  return textBox(window, event, a, b);
}

EventResult StaticProcedure(TextWindow* window, int event, EventArg a, EventArg b) {
  if (event != EV_CREATE) return textBox(window, event, a, b);
  EventResult result = textBox(window, event, a, b);
  // Lines are added by events to the window itself, so the text box must have finished its own
  // creation first.
  fillStaticLines(window);
  return result;
}

EventResult CheckBoxProcedure(TextWindow* window, int event, EventArg a, EventArg b) {
  switch (event) {
    case EV_ACTIVATE:
    case EV_MOVE: {
      EventResult result = textBox(window, event, a, b);
      placeCheckCursor(window, event == EV_ACTIVATE);
      return result;
    }
    case EV_DRAW:
      if (!IsShown(window)) break;
      drawCheckBox(window);
      return 0;
    case EV_KEY:
      if (KeyCodeOf(a) != kKeySpace || (b & kShiftAlt)) break;
      toggleCheckBox(window);
      return 0;
    case EV_LBUTTON_DOWN:
      toggleCheckBox(window);
      // A button held down repeats its press: one click, one toggle.
      SendEvent(window, EV_WAIT_MOUSE_UP);
      return 0;
    default:
      break;
  }
  return textBox(window, event, a, b);
}

}  // namespace zt
