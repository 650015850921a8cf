/*
 * Takes windows from creation to destruction by sending them events whose base handling is also
 * here, so a window's own procedure can step in at each stage. Creation fills in the fields, sends
 * EV_CREATE to link the window into the lists and then EV_SHOW if it counts as shown. A shown
 * window owns a save-under copy, unless its visible rectangle is empty; hiding puts the copy back
 * and frees it. Closing hides the window, closes or orphans its children, passes on the focus and
 * frees the window last.
 */
#include "textwin/windows/window_life.h"

#include <algorithm>

#include "textwin/scheme/colour_scheme.h"
#include "textwin/screen/screen.h"
#include "textwin/windows/event_clock.h"
#include "textwin/windows/event_codes.h"
#include "textwin/windows/event_dispatch.h"
#include "textwin/windows/owned_text.h"
#include "textwin/windows/save_under.h"
#include "textwin/windows/window_class_table.h"
#include "textwin/windows/window_focus.h"
#include "textwin/windows/window_lists.h"

namespace zt {
namespace {

// Both flags apply to all windows at once. Showing and hiding obey `suppressed`, while `tracking`
// is only kept here for others to ask about.
bool tracking = false;
bool suppressed = false;

void takeSaveUnder(TextWindow* window) {
  TextRect rect = VisibleRect(window, true);
  // With nothing visible there is nothing to save, and saveUnder stays null, which hiding accepts.
  if (!RectIsEmpty(rect)) window->saveUnder = new SaveUnder(rect);
}

// Compares `window` as a bare pointer and does not read through it, because after EV_CLOSE it may
// already be freed.
bool isChildOf(const TextWindow* parent, const TextWindow* window) {
  for (TextWindow* w = FirstChild(parent); w; w = NextChild(parent, w)) {
    if (w == window) return true;
  }
  return false;
}

bool castsSchemeShadow(int windowClass) {
  return windowClass == CLASS_DOCUMENT || windowClass == CLASS_POPUP_MENU ||
         windowClass == CLASS_DIALOG;
}

}  // namespace

TextWindow* CreateTextWindow(int windowClass, const char* title, int left, int top, int height,
                             int width, void* descriptor, TextWindow* parent,
                             WindowProcedure procedure, std::uint16_t style,
                             void* createParameter) {
  auto* window = new TextWindow;
  window->createParameter = createParameter;
  window->stamp = eventClock().now();
  if (height == -1) height = ScreenRows();
  if (width == -1) width = ScreenColumns();
  // The size is settled before this point, since centring needs the real width and height and not
  // -1.
  if (left == -1) left = (ScreenColumns() - width) / 2;
  if (top == -1) top = (ScreenRows() - height) / 2;
  if (title) style |= TS_TITLE;
  window->procedure = procedure ? procedure : WindowClassTable(windowClass).procedure;
  for (int k = windowClass; k >= 0; k = WindowClassTable(k).parent) {
    style |= WindowClassTable(k).defaultStyle;
  }
  if (castsSchemeShadow(windowClass)) {
    // Comes after the class defaults are gathered, so the scheme overrides both them and the
    // caller's style.
    style = theColourScheme().shadows() ? style | TS_SHADOW : style & ~TS_SHADOW;
  }
  window->style = style;
  // Tests the gathered style, so a class that is a popup by default also escapes the limits of its
  // parent.
  if (parent && !(style & TS_POPUP)) {
    left = std::max(left, parent->left + BorderWidth(parent));
    top = std::max(top, parent->top + ClientTopOffset(parent));
  }
  window->windowClass = static_cast<std::int16_t>(windowClass);
  window->descriptor = descriptor;
  window->left = static_cast<std::int16_t>(left);
  window->top = static_cast<std::int16_t>(top);
  window->right = static_cast<std::int16_t>(left + width - 1);
  window->bottom = static_cast<std::int16_t>(top + height - 1);
  window->height = static_cast<std::int16_t>(height);
  window->width = static_cast<std::int16_t>(width);
  if (title) window->title = CopyOwnedText(title);
  window->parent = parent;
  window->restore = WindowRect(window);
  // Sent once the fields are filled in: the base handling takes the save-under copy from the style
  // and the rectangle.
  SendEvent(window, EV_CREATE);
  if (IsShown(window)) SendEvent(window, EV_SHOW);
  return window;
}

void CreateWindowBase(TextWindow* window) {
  LinkWindow(window);
  if (IsShown(window)) takeSaveUnder(window);
}

void ShowWindowBase(TextWindow* window) {
  if (window->parent && !IsShown(window->parent)) return;
  if (suppressed) return;
  // A window created shown already has its copy. On a repeated show the old copy must stay, as a
  // new one would save the window's own picture as its background.
  if (!window->saveUnder) takeSaveUnder(window);
  window->style |= TS_VISIBLE;
  SendEvent(window, EV_DRAW);
  SendEvent(window, EV_DRAW_FRAME);
  // Goes from the bottom of the stack up, so higher children are drawn over lower ones.
  for (TextWindow* w = StackBottom(); w; w = w->zNext) {
    if (w->parent == window && w->state != kStateClosing && IsShown(w)) SendEvent(w, EV_SHOW);
  }
}

void HideWindowBase(TextWindow* window) {
  // A child of a hidden parent stops here and keeps its visible bit, which brings it back when the
  // parent is shown.
  if (!IsShown(window) || suppressed) return;
  window->style &= ~TS_VISIBLE;
  if (window->saveUnder) {
    window->saveUnder->restore();
    delete window->saveUnder;
    window->saveUnder = nullptr;
  }
}

void CloseWindowBase(TextWindow* window) {
  // Marked first, so that a parent shown during the close does not draw this window again.
  window->state = kStateClosing;
  if (window->savedMouseGrab) SendEvent(window, EV_RELEASE_MOUSE);
  if (window->savedKeyboardGrab) SendEvent(window, EV_RELEASE_KEYBOARD);
  SendEvent(window, EV_HIDE);
  TextWindow* w = window->cNext;
  while (w) {
    if (w->parent != window) {
      w = w->cNext;
      continue;
    }
    // The closing window takes over the child's focus and goes to the top, so the focus is passed
    // on once, after the loop, and not to a sibling that is about to close.
    if (w == ActiveWindow()) {
      MoveToTop(window);
      SetActiveWindow(window);
    }
    if (w->windowClass == CLASS_POPUP_MENU) {
      w->parent = nullptr;
      w = w->cNext;
    } else {
      SendEvent(w, EV_CLOSE);
      // A child that refused to close outlives its parent as an orphan,
      // never pointing at a freed window, and is not asked again.
      if (isChildOf(window, w)) {
        w->parent = nullptr;
        w = w->cNext;
      } else {
        // Starts over, because closing the child may also have freed windows further along the
        // list.
        w = window->cNext;
      }
    }
  }
  // Must come before UnlinkWindow, as the neighbour is found through the window's own stacking
  // links.
  if (window == ActiveWindow()) ActivatePrevious(window);
  ForgetWindowEvents(window);
  UnlinkWindow(window);
  delete window;
}

void SetTrackingInProgress(bool on) { tracking = on; }
bool TrackingInProgress() { return tracking; }
void SetShowHideSuppressed(bool on) { suppressed = on; }
bool ShowHideSuppressed() { return suppressed; }

}  // namespace zt
