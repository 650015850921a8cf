#include "adapter/text/window_translation.h"

#include "adapter/text/adapter_window.h"
#include "adapter/text/cell_units.h"
#include "adapter/text/keyboard_state.h"
#include "adapter/text/virtual_keys.h"
#include "textwin/input/keys.h"
#include "textwin/windows/event_codes.h"
#include "textwin/windows/event_dispatch.h"
#include "textwin/windows/translate_key.h"
#include "textwin/windows/window_class_table.h"
#include "textwin/windows/window_life.h"
#include "textwin/windows/window_lists.h"

namespace zt {
namespace {

// WM_SYSCHAR's character of a key with Alt: the digit row's keys have
// codes of their own then, Alt+1 to Alt+9 and Alt+0, with no character in
// the scan code table.
char systemCharacterOf(std::uint16_t key, std::uint8_t shiftFlags) {
  constexpr char kDigits[] = "1234567890";
  int digit = (key - kKeyAlt1) >> 8;
  if ((key & 0xFF) == 0 && digit >= 0 && digit < 10) return kDigits[digit];
  return TranslateKey(key, shiftFlags);
}

EventResult classProcedure(TextWindow* window, int event, EventArg a, EventArg b) {
  return CallClassProcedure(window->windowClass, window, event, a, b);
}

void created(TextWindow* window) {
  auto* creation = static_cast<WindowCreation*>(window->createParameter);
  // Cleared at once, because the structure sits on CreateWindow's stack and is gone when that call
  // returns.
  window->createParameter = nullptr;
  // Must precede WM_CREATE: callWindowProcedure finds the procedure through this record, and
  // SetWindowLongPtr stores into it.
  AdapterWindow& record = addAdapterWindow(window);
  record.procedure = creation ? creation->procedure : nullptr;
  // Zeroed apart from the application's parameter, so the other fields tell nothing about the
  // window.
  CREATESTRUCT block{};
  block.lpCreateParams = creation ? creation->parameter : nullptr;
  callWindowProcedure(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&block));
  if (TextWindow* active = ActiveWindow(); active && active != window) {
    // The old window is deactivated right away, while the new one's activation is posted, so that
    // the class procedure can first finish EV_CREATE.
    SendEvent(active, EV_ACTIVATE, 0);
  }
  PostEvent(window, EV_ACTIVATE, 1);
}

// The frame's class procedure closes every window and frees the frame; the
// application hears of it afterwards, through a handle that serves only as
// an identifier.
EventResult closeFrame(TextWindow* frame, EventArg a, EventArg b) {
  // Procedure and handle are saved up front, as the frame's memory must not be read after the
  // class procedure has freed it.
  AdapterWindow* record = adapterWindowOf(frame);
  WNDPROC procedure = record ? record->procedure : nullptr;
  HWND handle = handleOf(frame);
  classProcedure(frame, EV_CLOSE, a, b);
  // The frame is still alive, so it was not closed: the application gets no WM_DESTROY and the
  // record stays.
  if (liveWindow(handle)) return 1;
  // The record goes last: WM_DESTROY still finds the window long.
  if (procedure) procedure(handle, WM_DESTROY, 0, 0);
  dropAdapterWindow(frame);
  return 0;
}

EventResult closeWindow(TextWindow* window, EventArg a, EventArg b) {
  // Unlike the frame, the window is still whole when the application hears of its end, so the
  // procedure may go on using it here.
  callWindowProcedure(window, WM_DESTROY, 0, 0);
  HWND handle = handleOf(window);
  EventResult result = classProcedure(window, EV_CLOSE, a, b);
  // The record stays for as long as the window does.
  if (!liveWindow(handle)) dropAdapterWindow(window);
  return result;
}

// The argument is the address of a cell rectangle, or 0 for the whole client. The rectangle is
// copied into the record, so the sender's need not outlive the event.
void rememberPaintRect(TextWindow* window, EventArg a) {
  AdapterWindow* record = adapterWindowOf(window);
  if (!record) return;
  record->hasPaintRect = a != 0;
  if (a) record->paintRect = *reinterpret_cast<const TextRect*>(a);
}

LPARAM clickPoint(const TextWindow* window, EventArg column, EventArg row) {
  auto x = static_cast<WORD>(unitsOf(static_cast<int>(column) - window->left));
  auto y = static_cast<WORD>(unitsOf(static_cast<int>(row) - window->top));
  return MAKELPARAM(x, y);
}

void scroll(TextWindow* window, UINT message, WPARAM code) {
  callWindowProcedure(window, message, code, 0);
}

// A key without Alt, as a desktop sends it: WM_KEYDOWN with its virtual
// key, then WM_CHAR with its character (in code page 437); true when the
// application handled either.
bool keyToApplication(TextWindow* window, EventArg a, EventArg b) {
  std::uint16_t key = KeyCodeOf(a);
  auto shift = static_cast<std::uint8_t>(b);
  VirtualKey virtualKey = virtualKeyOf(key, shift);
  HeldModifiers held(virtualKey.control ? shift | kShiftCtrl : shift);
  HWND handle = handleOf(window);
  LPARAM parameter = keyMessageParameter(key);
  bool handled = false;
  if (virtualKey.key && callWindowProcedure(window, WM_KEYDOWN, virtualKey.key, parameter) == 0)
    handled = true;
  if (keyCharacter(key) && liveWindow(handle) &&
      callWindowProcedure(window, WM_CHAR, keyCharacter(key), parameter) == 0)
    handled = true;
  return handled;
}

// A key the application leaves goes on as any window's does, to its
// parent: the text box's scrolling keys are not for a window whose
// application scrolls it.
EventResult keyLeftByApplication(TextWindow* window, EventArg a, EventArg b) {
  if (IsOfClass(window, CLASS_TEXT)) return CallClassProcedure(CLASS_BASE, window, EV_KEY, a, b);
  return classProcedure(window, EV_KEY, a, b);
}

}  // namespace

int thumbPercent(int thumb, int trackCells) {
  // Narrowed before the zero test, so that the value tested is the very one divided by.
  auto divisor = static_cast<std::int16_t>(trackCells);
  if (divisor == 0) return 0;
  // The thumb counts from 1, hence the - 100: over 15 cells, thumb 1 gives 0, thumb 8 gives 700 /
  // 15 = 46 and thumb 16 gives 100. Up to thumb 328 the product fits 16 bits; from 329 on it wraps
  // to a negative number.
  auto dividend = static_cast<std::int16_t>(thumb * 100 - 100);
  return static_cast<std::int16_t>(dividend / divisor);
}

LRESULT callWindowProcedure(TextWindow* window, UINT message, WPARAM wParam, LPARAM lParam) {
  AdapterWindow* record = adapterWindowOf(window);
  if (!record || !record->procedure) return 1;
  return record->procedure(handleOf(window), message, wParam, lParam);
}

EventResult WindowTranslationProcedure(TextWindow* window, int event, EventArg a, EventArg b) {
  switch (event) {
    case EV_COMMAND:
      callWindowProcedure(window, WM_COMMAND, static_cast<WPARAM>(a), 0);
      break;
    case EV_CREATE:
      created(window);
      break;
    case EV_CLOSE:
      if (window->windowClass == CLASS_FRAME) return closeFrame(window, a, b);
      return closeWindow(window, a, b);
    case EV_PAINT:
      rememberPaintRect(window, a);
      callWindowProcedure(window, WM_PAINT, 0, 0);
      return 0;
    case EV_SIZE:
      PostEvent(window, EV_PAINT);
      break;
    case EV_KEY:
      if (!(b & kShiftAlt)) {
        // A window being moved or sized takes no keys.
        if (TrackingInProgress()) break;
        HWND handle = handleOf(window);
        if (keyToApplication(window, a, b)) return 0;
        return liveWindow(handle) ? keyLeftByApplication(window, a, b) : 0;
      }
      if (callWindowProcedure(window, WM_SYSCHAR,
                              static_cast<unsigned char>(
                                  systemCharacterOf(KeyCodeOf(a), static_cast<std::uint8_t>(b))),
                              0) == 0) {
        return 1;
      }
      break;
    case EV_RBUTTON:
      callWindowProcedure(window, WM_RBUTTONDOWN, 0, 0);
      callWindowProcedure(window, WM_RBUTTONUP, 0, clickPoint(window, a, b));
      break;
    // The application places the thumb (SetScrollPos) as it takes up the
    // move: the text box's own scrolling would put it back where its empty
    // text stands, at the top.
    case EV_HTHUMB_MOVED: {
      int track = window->width - 2 * BorderWidth(window) - 3;
      callWindowProcedure(window, WM_HSCROLL, SB_THUMBPOSITION,
                          thumbPercent(window->horizontalThumb, track));
      return 1;
    }
    case EV_VTHUMB_MOVED: {
      int track = window->height - ClientTopOffset(window) - BorderWidth(window) - 3;
      callWindowProcedure(window, WM_VSCROLL, SB_THUMBPOSITION,
                          thumbPercent(window->verticalThumb, track));
      return 1;
    }
    case EV_VSCROLL_LINE:
      scroll(window, WM_VSCROLL, a ? SB_LINEDOWN : SB_LINEUP);
      return 1;
    case EV_HSCROLL_LINE:
      scroll(window, WM_HSCROLL, a ? SB_LINEDOWN : SB_LINEUP);
      return 1;
    case EV_VSCROLL_PAGE:
      scroll(window, WM_VSCROLL, a ? SB_PAGEDOWN : SB_PAGEUP);
      return 1;
    case EV_HSCROLL_PAGE:
      scroll(window, WM_HSCROLL, a ? SB_PAGEDOWN : SB_PAGEUP);
      return 1;
    case EV_TIMER:
      callWindowProcedure(window, WM_TIMER, static_cast<WPARAM>(a), 0);
      return 0;
    case EV_DESCRIPTOR_READY:
      callWindowProcedure(window, static_cast<UINT>(b), static_cast<WPARAM>(a), 0);
      return 0;
    default:
      break;
  }
  return classProcedure(window, event, a, b);
}

}  // namespace zt
