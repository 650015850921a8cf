/*
 * Makes dialogs from descriptions and handles their events. RunDialog creates the window, and on
 * EV_CREATE createControls makes a control window per item, which DialogControlProcedure links to
 * that item both ways. From then on a control reports focus changes to its parent and passes
 * window keys up, while DialogProcedure turns keys, clicks and list events into commands. The
 * focus item and modal flag live in the dialog window, the items and their values in the
 * description, so the description must outlive the window.
 */
#include "textwin/controls/dialog.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "support/string_utils.h"
#include "textwin/input/keys.h"
#include "textwin/screen/screen.h"
#include "textwin/windows/event_codes.h"
#include "textwin/windows/event_dispatch.h"
#include "textwin/windows/owned_text.h"
#include "textwin/windows/translate_key.h"
#include "textwin/windows/window_class_table.h"
#include "textwin/windows/window_life.h"
#include "textwin/windows/window_lists.h"

namespace zt {
namespace {

DialogDescription* descriptionOf(const TextWindow* dialog) {
  return static_cast<DialogDescription*>(dialog->descriptor);
}

DialogItem* focusItemOf(const TextWindow* dialog) { return DialogStateOf(dialog).focusItem; }

bool isModal(const TextWindow* dialog) { return DialogStateOf(dialog).modal; }

int labelLengthWithoutAmpersands(const char* label) {
  int length = 0;
  for (const char* p = label; *p; ++p) {
    if (*p != '&') ++length;
  }
  return length;
}

// A push button's label centred in a field of blanks of the button width.
char* centredButtonLabel(const char* label, int width) {
  // Ampersands do not count for centring but take up room in the stored text. "&OK" in a width of
  // 8 shows 2 letters, starts at (8 - 2) / 2 = 3 and is stored in 8 characters.
  int shown = labelLengthWithoutAmpersands(label);
  if (shown >= width) return CopyOwnedText(label);
  int at = (width - shown) / 2;
  int length = std::max(width, at + static_cast<int>(std::strlen(label)));
  CharBuf field(static_cast<std::uint16_t>(length + 1));
  std::memset(field.data(), ' ', static_cast<std::size_t>(length));
  field.data()[length] = '\0';
  std::memcpy(field.data() + at, label, std::strlen(label));
  return CopyOwnedText(field.data());
}

void createControls(TextWindow* dialog) {
  DialogDescription* description = descriptionOf(dialog);
  for (int i = 0; i < description->itemCount; ++i) {
    DialogItem& item = description->items[i];
    // Values start afresh from initialValue for each window made, so one description can be run
    // again.
    item.value = item.initialValue;
    bool framed = item.itemClass == CLASS_LIST || item.itemClass == CLASS_TEXT;
    std::uint16_t style = framed ? (TS_BORDER | TS_VISIBLE | TS_VSCROLL) : TS_VISIBLE;
    // The item travels as the descriptor. With a border one cell wide and the dialog at left 20,
    // column 8 lands on screen column 20 + 1 + 8 = 29.
    TextWindow* control =
        CreateTextWindow(item.itemClass, nullptr, dialog->left + BorderWidth(dialog) + item.column,
                         dialog->top + ClientTopOffset(dialog) + item.row, item.height, item.width,
                         &item, dialog, DialogControlProcedure, style, nullptr);
    if (item.itemClass == CLASS_EDIT && item.label) {
      SendEvent(control, EV_REPLACE_TEXT, reinterpret_cast<EventArg>(item.label));
    }
    // The first item that is not a static text is noted here without being activated; RunDialog
    // does that once the dialog is shown.
    if (!focusItemOf(dialog) && item.itemClass != CLASS_STATIC) {
      DialogStateOf(dialog).focusItem = &item;
    }
  }
}

int indexOf(const DialogDescription* description, const DialogItem* item) {
  return item ? static_cast<int>(item - description->items) : -1;
}

// Walks the items in a ring from the focus item, passing over static texts and items without a
// window. A step back is taken as count - step forward, which keeps the index from going negative:
// with 6 items and start 1, going back tries 0 and then 5. The start itself is not tried, so a
// lone control keeps the focus.
void moveFocus(TextWindow* dialog, bool forward) {
  DialogDescription* description = descriptionOf(dialog);
  int count = description->itemCount;
  int start = indexOf(description, focusItemOf(dialog));
  if (count == 0 || start < 0) return;
  for (int step = 1; step < count; ++step) {
    int index = (start + (forward ? step : count - step)) % count;
    DialogItem& item = description->items[index];
    if (item.itemClass == CLASS_STATIC || !item.control) continue;
    TextWindow* old = description->items[start].control;
    SendEvent(item.control, EV_ACTIVATE, 1);
    SendEvent(old, EV_DRAW);
    SendEvent(item.control, EV_DRAW);
    return;
  }
}

bool hasHotLetter(const char* label, int letter) {
  if (!label) return false;
  // Tries each ampersand in turn; one at the very end marks nothing. The letter must already be
  // lower case.
  for (const char* p = std::strchr(label, '&'); p && p[1]; p = std::strchr(p + 1, '&')) {
    if (std::tolower(static_cast<unsigned char>(p[1])) == letter) return true;
  }
  return false;
}

bool hotLetter(TextWindow* dialog, std::uint16_t key, std::uint8_t shift) {
  int letter = keyCharacter(key);
  if (letter == 0) letter = static_cast<unsigned char>(TranslateKey(key, shift));
  letter = std::tolower(letter);
  if (letter <= ' ') return false;
  DialogDescription* description = descriptionOf(dialog);
  for (int i = 0; i < description->itemCount; ++i) {
    DialogItem& item = description->items[i];
    if (!item.control || !hasHotLetter(item.label, letter)) continue;
    if (item.itemClass == CLASS_CHECK_BOX) {
      // Told as a click is, so that what the dialog keeps follows the box.
      item.value = item.value ? 0 : 1;
      SendEvent(item.control, EV_DRAW);
      PostEvent(dialog, EV_COMMAND, item.id, 0);
    } else {
      SendEvent(item.control, EV_ACTIVATE, 1);
      if (item.itemClass == CLASS_BUTTON) SendEvent(item.control, EV_KEY, kKeyEnter, 0);
    }
    return true;
  }
  return false;
}

bool dialogKey(TextWindow* dialog, std::uint16_t key, std::uint8_t shift) {
  switch (key) {
    case kKeyEsc:
    case kKeyCtrlF4:
      SendEvent(dialog, EV_COMMAND, kDialogCancel, 0);
      return true;
    case kKeyTab:
    case kKeyShiftTab:
      moveFocus(dialog, key == kKeyTab);
      return true;
    default:
      break;
  }
  if (key == kKeySpace && (shift & kShiftAlt)) {
    // The base procedure opens the system menu of a window with a system box.
    if (dialog->style & TS_SYSTEM_BOX) CallClassProcedure(CLASS_BASE, dialog, EV_KEY, key, shift);
    return true;
  }
  return hotLetter(dialog, key, shift);
}

// A modal dialog sets the active window itself and does not pass EV_ACTIVATE to the base class.
// When deactivated it clears the active window only if that is still this dialog.
void activateModal(TextWindow* dialog, bool activate) {
  if (!activate) {
    if (ActiveWindow() == dialog) SetActiveWindow(nullptr);
    return;
  }
  TextWindow* old = ActiveWindow();
  if (old && old != dialog) SendEvent(old, EV_ACTIVATE, 0);
  SetActiveWindow(dialog);
}

bool pressesDefault(const TextWindow* control) {
  return !IsOfClass(control, CLASS_BUTTON) && !IsOfClass(control, CLASS_LIST);
}

// Enter outside a button or list: the default push button's command, when
// it has one and is enabled.
void pressDefault(TextWindow* control) {
  TextWindow* dialog = control->parent;
  DialogDescription* description = descriptionOf(dialog);
  if (!description->defaultButton) return;
  TextWindow* button = DialogControl(dialog, description->defaultButton);
  DialogItem* item = button ? ControlItem(button) : nullptr;
  if (item && item->value != 1) {
    Beep();
    return;
  }
  SendEvent(dialog, EV_COMMAND, description->defaultButton, 0);
}

bool forwardedToDialog(std::uint16_t key, EventArg shift) {
  return (key == kKeySpace && (shift & kShiftAlt)) || key == kKeyCtrlF4 || key == kKeyAltF4 ||
         key == kKeyAltF6;
}

EventResult base(TextWindow* window, int event, EventArg a, EventArg b) {
  return CallClassProcedure(CLASS_BASE, window, event, a, b);
}

}  // namespace

DialogDescription* CreateDialogDescription(const char* title, int left, int top, int height,
                                           int width) {
  auto* description = new DialogDescription;
  if (title) description->title = CopyOwnedText(title);
  description->left = static_cast<std::int16_t>(left);
  description->top = static_cast<std::int16_t>(top);
  description->height = static_cast<std::int16_t>(height);
  description->width = static_cast<std::int16_t>(width);
  return description;
}

void DestroyDialogDescription(DialogDescription* description) {
  if (!description) return;
  FreeOwnedText(description->title);
  for (int i = 0; i < description->itemCount; ++i) FreeOwnedText(description->items[i].label);
  delete description;
}

DialogItem* AddDialogItem(DialogDescription* description, int itemClass, int column, int row,
                          int width, int height, const char* label, std::uint16_t id,
                          std::uint32_t flags) {
  if (description->itemCount >= kDialogMaxItems) return nullptr;
  DialogItem& item = description->items[description->itemCount++];
  bool button = itemClass == CLASS_BUTTON;
  item.column = static_cast<std::int16_t>(column);
  item.row = static_cast<std::int16_t>(row);
  item.height = static_cast<std::int16_t>(height);
  item.width = static_cast<std::int16_t>(width);
  item.itemClass = static_cast<std::int16_t>(itemClass);
  item.id = id;
  item.flags = flags;
  item.initialValue = button ? 1 : 0;
  if (flags & kItemDefaultButton) description->defaultButton = id;
  // A button takes one column beyond its width, and the frame takes two. A button 10 wide at
  // column 25 needs 36, so a dialog 30 wide grows to 38 and on an 80-column screen moves to left
  // (80 - 36 - 2) / 2 = 21.
  int needed = column + width + (button ? 1 : 0);
  if (description->width - 2 < needed) {
    description->width = static_cast<std::int16_t>(needed + 2);
    description->left = static_cast<std::int16_t>(std::max(0, (ScreenColumns() - needed - 2) / 2));
  }
  if (label) item.label = button ? centredButtonLabel(label, width) : CopyOwnedText(label);
  return &item;
}

TextWindow* RunDialog(TextWindow* parent, DialogDescription* description, int modal,
                      WindowProcedure procedure, void* createParameter) {
  // Kept for the end of a modal run, so that window must not be closed while the dialog is up.
  TextWindow* previous = ActiveWindow();
  std::uint16_t style = description->title ? TS_SYSTEM_BOX : 0;
  // Creation sends EV_CREATE, which makes the controls, so the focus item is known on return; the
  // modal flag is set only after that.
  TextWindow* dialog = CreateTextWindow(CLASS_DIALOG, description->title, description->left,
                                        description->top, description->height, description->width,
                                        description, parent, procedure, style, createParameter);
  DialogStateOf(dialog).modal = modal != 0;
  if (previous) SendEvent(previous, EV_ACTIVATE, 0);
  SetActiveWindow(dialog);
  SendEvent(dialog, EV_SHOW);
  DialogItem* focus = focusItemOf(dialog);
  if (description->itemCount > 0 && focus && focus->control) {
    SendEvent(focus->control, EV_ACTIVATE, 1);
  }
  SendEvent(dialog, EV_DIALOG_SHOWN);
  if (!modal) return dialog;

  SendEvent(dialog, EV_GRAB_MOUSE, 0, 0);
  SendEvent(dialog, EV_GRAB_KEYBOARD, 0, 0);
  // Runs until DispatchEvents answers 0, which the EV_END_MODAL posted by DialogProcedure brings
  // about; the window itself stays open until the EV_CLOSE below.
  while (DispatchEvents() != 0) {
  }
  SendEvent(dialog, EV_RELEASE_MOUSE, 0);
  SendEvent(dialog, EV_RELEASE_KEYBOARD, 0);
  // The control with the focus is told while the dialog still exists, so NOTIFY_FOCUS_LOST can
  // reach it.
  if (TextWindow* active = ActiveWindow()) SendEvent(active, EV_ACTIVATE, 0);
  SendEvent(dialog, EV_CLOSE, 1);
  if (previous) SendEvent(previous, EV_ACTIVATE, 1);
  return nullptr;
}

EventResult DialogProcedure(TextWindow* window, int event, EventArg a, EventArg b) {
  switch (event) {
    case EV_CREATE:
      base(window, event, a, b);
      createControls(window);
      return 0;
    case EV_COMMAND:
      if ((a == kDialogEnd || a == kDialogCancel) && b == 0) {
        // RunDialog still uses a modal dialog's window and closes it itself, so here the end is
        // just posted. A modeless dialog is gone when SendEvent returns.
        if (isModal(window)) {
          PostEvent(window, EV_END_MODAL);
        } else {
          SendEvent(window, EV_CLOSE, 1);
        }
        return 0;
      }
      break;
    case EV_CLOSE:
      // A close with 0 is a request and goes out as the cancel command, which a procedure given to
      // RunDialog sees first; a close with 1 goes on to the base class.
      if (a == 0) {
        SendEvent(window, EV_COMMAND, kDialogCancel, 0);
        return 0;
      }
      break;
    case EV_ACTIVATE:
      if (!isModal(window)) break;
      activateModal(window, a != 0);
      return 0;
    case EV_KEY:
      if (TrackingInProgress()) break;
      // The order matters: Esc can close a modeless dialog inside dialogKey, and the answer true
      // then keeps isModal from reading the closed window. A modal dialog uses up the keys it does
      // not know.
      if (dialogKey(window, KeyCodeOf(a), static_cast<std::uint8_t>(b)) || isModal(window)) {
        return 0;
      }
      break;
    case EV_LBUTTON_DOWN:
      // The system box is the third cell of the top row. A click there is posted as Alt+Space, so
      // mouse and key take the same way to the system menu.
      if ((window->style & TS_SYSTEM_BOX) && b == window->top && a == window->left + 2) {
        PostEvent(window, EV_KEY, kKeySpace, kShiftAlt);
        return 0;
      }
      break;
    case EV_SELECT_ITEM:
    case EV_ITEM_CHOSEN: {
      // The item reported is the one with the focus, not one read from the event; the event code
      // becomes the notification.
      DialogItem* focus = focusItemOf(window);
      if (focus && focus->control && !IsOfClass(focus->control, CLASS_POPUP_MENU)) {
        SendEvent(window, EV_COMMAND, focus->id, event);
      }
      return 0;
    }
    case EV_DRAW_ITEM:
      return 0;
    default:
      break;
  }
  return base(window, event, a, b);
}

EventResult DialogControlProcedure(TextWindow* window, int event, EventArg a, EventArg b) {
  int windowClass = window->windowClass;
  switch (event) {
    case EV_CREATE: {
      auto* item = static_cast<DialogItem*>(window->descriptor);
      // Moved out of the descriptor before the class procedure sees the event; ControlItem finds
      // it from here on.
      window->descriptor = nullptr;
      window->controls.dialogControl.item = item;
      if (item) item->control = window;
      break;
    }
    case EV_CLOSE:
      if (DialogItem* item = ControlItem(window)) item->control = nullptr;
      break;
    case EV_ACTIVATE: {
      DialogItem* item = ControlItem(window);
      if (!item || !window->parent) break;
      if (a) {
        // The class procedure goes first: it takes the focus from the old control, whose loss is
        // thus reported before this gain. The focus item is set before the command, so the
        // dialog's procedure already finds the new one.
        EventResult result = CallClassProcedure(windowClass, window, event, a, b);
        DialogStateOf(window->parent).focusItem = item;
        SendEvent(window->parent, EV_COMMAND, item->id, NOTIFY_FOCUS_GAINED);
        return result;
      }
      SendEvent(window->parent, EV_COMMAND, item->id, NOTIFY_FOCUS_LOST);
      break;
    }
    case EV_KEY: {
      std::uint16_t key = KeyCodeOf(a);
      if (forwardedToDialog(key, b)) {
        // Posted, not sent, because Ctrl+F4 can close a modeless dialog and this control with it.
        PostEvent(window->parent, EV_KEY, a, b);
        return 0;
      }
      if (key == kKeyEnter && pressesDefault(window) && window->parent &&
          IsOfClass(window->parent, CLASS_DIALOG)) {
        pressDefault(window);
        return 0;
      }
      break;
    }
    default:
      break;
  }
  return CallClassProcedure(windowClass, window, event, a, b);
}

DialogState& DialogStateOf(TextWindow* dialog) {
  // Ends the program for a window of another class. The reference points into the window and is
  // good until that window closes.
  RequireClass(dialog, CLASS_DIALOG, "Dialog");
  return dialog->controls.dialog;
}

const DialogState& DialogStateOf(const TextWindow* dialog) {
  return DialogStateOf(const_cast<TextWindow*>(dialog));
}

DialogItem* ControlItem(const TextWindow* control) {
  // A dialog opened over a dialog passes this test as well; it answers null because
  // dialogControl.item is set by DialogControlProcedure, which such a dialog does not run.
  if (!control || !control->parent || !IsOfClass(control->parent, CLASS_DIALOG)) return nullptr;
  return control->controls.dialogControl.item;
}

TextWindow* DialogControl(const TextWindow* dialog, std::uint16_t id) {
  const DialogDescription* description = descriptionOf(dialog);
  for (int i = 0; i < description->itemCount; ++i) {
    if (description->items[i].id == id) return description->items[i].control;
  }
  return nullptr;
}

}  // namespace zt
