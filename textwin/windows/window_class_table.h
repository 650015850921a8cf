// The window classes: for each class its parent class, its procedure and
// its default style.  A class procedure handles the events it knows and
// hands every other one, unchanged, to CallClassProcedure of its parent
// class; the base procedure answers 1 for what it does not act on.  The
// colour scheme is indexed by the same class numbers.
#pragma once

#include <cstdint>

#include "textwin/windows/text_window.h"

namespace zt {

enum WindowClass : std::int16_t {
  CLASS_BASE = 0,        // root of all classes
  CLASS_FRAME = 1,       // the program's main window
  CLASS_TEXT = 2,        // scrollable text lines
  CLASS_LIST = 3,        // list boxes
  CLASS_EDIT = 4,        // one-line edit fields
  CLASS_DOCUMENT = 5,    // document windows inside the frame
  CLASS_MENU_BAR = 6,    // menu bars
  CLASS_POPUP_MENU = 7,  // pull-down and system menus
  CLASS_DIALOG = 8,      // dialogs
  CLASS_BUTTON = 9,      // push buttons
  CLASS_STATIC = 10,     // static text
  CLASS_CHECK_BOX = 11,  // check boxes
  CLASS_TITLE_BAR = 12,  // colour slot of title rows; no window has it
  CLASS_TRACKER = 13,    // the outline drawn while moving or sizing
};

inline constexpr int kWindowClassCount = 14;

struct WindowClassRow {
  std::int16_t parent;        // -1 for none
  WindowProcedure procedure;  // null: the parent class's procedure serves
  std::uint16_t defaultStyle;
};

// The row of a class.
const WindowClassRow& WindowClassTable(int windowClass);
// Installs the procedure of a class whose procedure lives above this
// library (the controls, menus and dialogs).  Existing windows of the class
// that took no procedure of their own use it from then on.
void SetClassProcedure(int windowClass, WindowProcedure procedure);

// The class's procedure, or the nearest parent class's; 1 when none has one.
EventResult CallClassProcedure(int windowClass, TextWindow* window, int event, EventArg a,
                               EventArg b);
// 1 when the window's class or one of its parent classes is `windowClass`.
int IsOfClass(const TextWindow* window, int windowClass);

}  // namespace zt
