// Dialogs: a DialogDescription lists the dialog's rectangle, its title and
// up to 64 controls as DialogItems; RunDialog makes a CLASS_DIALOG window
// of it with one control window per item and runs it, modal (a nested
// event loop under both grabs) or modeless.
//
// Inside a dialog Tab and Shift+Tab move the focus over the controls that
// are not static texts, a letter (or Alt+letter) marked by "&" in a label
// goes to its control, Enter in a control other than a push button or a
// list box presses the default push button, and Esc or Ctrl+F4 send the
// dialog command kDialogCancel.  Every control reports gaining and losing
// the focus to the dialog as EV_COMMAND with its identifier and
// NOTIFY_FOCUS_GAINED or NOTIFY_FOCUS_LOST.
#pragma once

#include <cstdint>

#include "memory/heap/heap_object.h"
#include "textwin/windows/text_window.h"

namespace zt {

inline constexpr int kDialogMaxItems = 64;

// Commands that end a dialog (with notification 0).
inline constexpr std::uint16_t kDialogEnd = 0x7FFE;
inline constexpr std::uint16_t kDialogCancel = 0x7FFF;

// Item flags.
inline constexpr std::uint32_t kItemLiteral = 1;        // static text: "&" shown as it is
inline constexpr std::uint32_t kItemDefaultButton = 2;  // the dialog's default push button
inline constexpr std::uint32_t kItemCentred = 4;        // static text: centred in its width

struct DialogItem {
  std::int16_t column;  // within the dialog's client area
  std::int16_t row;
  std::int16_t height;
  std::int16_t width;
  std::int16_t itemClass;  // CLASS_LIST, CLASS_EDIT, CLASS_BUTTON, CLASS_STATIC, CLASS_CHECK_BOX
  char* label;             // owned, or null
  std::uint16_t id;
  std::int16_t initialValue;  // 1 for push buttons unless set otherwise
  // A check box's state (1 checked); a push button sends its command only
  // with 1.  Taken from initialValue when the dialog window is made.
  std::int16_t value;
  std::uint32_t flags;
  TextWindow* control;  // once created
};

// All zero when made; the slot after the last item stays zero.
struct DialogDescription : HeapObject {
  char* title = nullptr;  // owned, or null
  std::int16_t left = 0;
  std::int16_t top = 0;
  std::int16_t height = 0;
  std::int16_t width = 0;
  std::uint16_t itemCount = 0;
  std::uint16_t defaultButton = 0;  // identifier, 0 for none
  DialogItem items[kDialogMaxItems + 1] = {};
};

// A description with an owned copy of the title (null: none).
DialogDescription* CreateDialogDescription(const char* title, int left, int top, int height,
                                           int width);
// Frees the description, its title and its labels.
void DestroyDialogDescription(DialogDescription* description);

// Appends an item, widening the dialog (and centring it again) when the
// item does not fit; a push button's label is stored centred in the button
// width.  Answers the item, or null once 64 items are there.
DialogItem* AddDialogItem(DialogDescription* description, int itemClass, int column, int row,
                          int width, int height, const char* label, std::uint16_t id,
                          std::uint32_t flags);

// Makes the dialog window, shows it and gives the focus to its first
// control that is not a static text.  Modeless: answers the open dialog.
// Modal: runs DispatchEvents under both grabs until the dialog ends, closes
// it, gives the focus back to the window that had it and answers null.
// `procedure` (null: the dialog class's) sees every event first and passes
// what it does not handle to CallClassProcedure(CLASS_DIALOG, ...).
TextWindow* RunDialog(TextWindow* parent, DialogDescription* description, int modal,
                      WindowProcedure procedure, void* createParameter);

// The class procedure of CLASS_DIALOG.
EventResult DialogProcedure(TextWindow* window, int event, EventArg a, EventArg b);
// The modal flag and focus item of a window of CLASS_DIALOG (or a class
// derived from it); fatal for any other window.
DialogState& DialogStateOf(TextWindow* dialog);
const DialogState& DialogStateOf(const TextWindow* dialog);
// The window procedure of every control a dialog makes.
EventResult DialogControlProcedure(TextWindow* window, int event, EventArg a, EventArg b);

// The item of a control a dialog made; null for any other window (a
// dialog opened over a dialog included).
DialogItem* ControlItem(const TextWindow* control);
// The control of the dialog's item with that identifier, or null.
TextWindow* DialogControl(const TextWindow* dialog, std::uint16_t id);

}  // namespace zt
