#include "textwin/windows/frame_procedure.h"

#include "textwin/input/keys.h"
#include "textwin/windows/event_codes.h"
#include "textwin/windows/event_dispatch.h"
#include "textwin/windows/window_class_table.h"
#include "textwin/windows/window_drawing.h"
#include "textwin/windows/window_focus.h"
#include "textwin/windows/window_life.h"
#include "textwin/windows/window_lists.h"

namespace zt {
namespace {

// Bounds the Alt+F6 loop, which would not end if there were only menu bars and frames to move to.
constexpr int kSkipAttempts = 3;

TextWindow* lastNonMenuChild(TextWindow* frame) {
  for (TextWindow* w = LastChild(frame); w; w = PreviousChild(frame, w)) {
    if (w->windowClass != CLASS_MENU_BAR) return w;
  }
  return nullptr;
}

void takeFocus(TextWindow* frame, bool on) {
  TextWindow* active = ActiveWindow();
  if (on == (active == frame)) return;
  if (on) {
    if (active) SendEvent(active, EV_ACTIVATE, 0);
    MoveToTop(frame);
    SetActiveWindow(frame);
  } else {
    MoveToBottom(frame);
    SetActiveWindow(nullptr);
  }
  SendEvent(frame, EV_DRAW_FRAME);
}

// The shown document window that was active last, or null.
TextWindow* lastActiveDocument(const TextWindow* frame) {
  TextWindow* newest = nullptr;
  for (TextWindow* w = FirstChild(frame); w; w = NextChild(frame, w)) {
    if (IsOfClass(w, CLASS_DOCUMENT) && IsShown(w) && (!newest || IsNewer(w, newest))) newest = w;
  }
  return newest;
}

// A frame with the focus hands its plain keys to its menu bar, none to a
// view: while a document window is shown, the one that had the focus last
// takes it instead, whether the frame was clicked or asked to take it.
void activate(TextWindow* frame, bool on) {
  if (on) {
    if (TextWindow* document = lastActiveDocument(frame)) {
      SendEvent(document, EV_ACTIVATE, 1);
      return;
    }
  }
  takeFocus(frame, on);
}

// Closes every child but the menu bars, last created first; the frame
// takes the focus itself first so that no closing child hands it to a
// sibling.
void closeChildren(TextWindow* frame) {
  takeFocus(frame, true);
  while (TextWindow* child = lastNonMenuChild(frame)) {
    child->style &= ~TS_VISIBLE;
    SendEvent(child, EV_CLOSE);
    if (lastNonMenuChild(frame) == child) break;
  }
  SendEvent(frame, EV_DRAW);
}

bool skippedByAltF6(const TextWindow* window) {
  return window && (window->windowClass == CLASS_MENU_BAR || window->windowClass == CLASS_FRAME);
}

EventResult frameKey(TextWindow* frame, EventArg a, EventArg b) {
  if (TrackingInProgress()) return 0;
  switch (KeyCodeOf(a)) {
    case kKeyAltF4:
      PostEvent(frame, EV_CLOSE);
      return 0;
    case kKeyAltF6:
      ActivateNext(ActiveWindow());
      for (int i = 0; i < kSkipAttempts && skippedByAltF6(ActiveWindow()); ++i) {
        ActivateNext(ActiveWindow());
      }
      return 0;
    default:
      if (frame->menuBar) PostEvent(frame->menuBar, EV_KEY, a, b);
      return 0;
  }
}

// The frame covers the screen: once it has its new size, everything is
// drawn and painted anew.
EventResult frameSize(TextWindow* frame, EventArg a, EventArg b) {
  if (a < frame->left + kFrameMinimumWidth - 1) a = frame->left + kFrameMinimumWidth - 1;
  bool shown = IsShown(frame);
  SendEvent(frame, EV_HIDE);
  EventResult result = CallClassProcedure(CLASS_BASE, frame, EV_SIZE, a, b);
  if (shown) {
    frame->style |= TS_VISIBLE;
    RedrawLostScreen();
  }
  return result;
}

}  // namespace

EventResult FrameProcedure(TextWindow* window, int event, EventArg a, EventArg b) {
  switch (event) {
    case EV_CREATE: {
      EventResult result = CallClassProcedure(CLASS_BASE, window, event, a, b);
      SendEvent(window, EV_SHOW_MOUSE);
      return result;
    }
    case EV_CLOSE:
      closeChildren(window);
      CallClassProcedure(CLASS_BASE, window, event, a, b);
      // Sent to no window because the frame is closed by now; it is the counterpart of
      // EV_SHOW_MOUSE in EV_CREATE.
      SendEvent(nullptr, EV_HIDE_MOUSE);
      return 0;
    case EV_DRAW:
      FillClient(window, reinterpret_cast<const TextRect*>(a), kCharDesktop);
      return 0;
    case EV_SIZE:
      return frameSize(window, a, b);
    case EV_ACTIVATE:
      activate(window, a != 0);
      return 0;
    case EV_COMMAND:
      if (a == kCommandClose) {
        PostEvent(window, EV_CLOSE);
        return 0;
      }
      return CallClassProcedure(CLASS_BASE, window, event, a, b);
    case EV_KEY:
      return frameKey(window, a, b);
    default:
      return CallClassProcedure(CLASS_BASE, window, event, a, b);
  }
}

EventResult DocumentProcedure(TextWindow* window, int event, EventArg a, EventArg b) {
  if (event == EV_CREATE) StampActivation(window);
  return CallClassProcedure(CLASS_TEXT, window, event, a, b);
}

}  // namespace zt
