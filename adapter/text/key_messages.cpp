// PeekMessage of the text-mode build: the keys waiting in the input, as
// the key messages a long operation looks for between its steps.
#include "adapter/text/adapter_window.h"
#include "adapter/text/not_rewritten.h"
#include "adapter/text/virtual_keys.h"
#include "adapter/windows_interface.h"
#include "textwin/input/keys.h"
#include "textwin/windows/event_dispatch.h"
#include "textwin/windows/window_lists.h"

using namespace zt;

BOOL PeekMessage(MSG* message, HWND window, UINT first, UINT last, UINT remove) {
  if (first < WM_KEYFIRST || last > WM_KEYLAST || first > last) {
    reportNotRewritten("PeekMessage");
    return 0;
  }
  HWND focus = handleOf(ActiveWindow());
  if (window && window != focus) return 0;
  std::uint16_t key = 0;
  std::uint8_t shift = 0;
  if (!PeekKey(key, shift, false)) return 0;
  UINT kind = (shift & kShiftAlt) ? WM_SYSKEYDOWN : WM_KEYDOWN;
  if (kind < first || kind > last) return 0;
  if (remove & PM_REMOVE) PeekKey(key, shift, true);
  *message = MSG{};
  message->hwnd = focus;
  message->message = kind;
  message->wParam = virtualKeyOf(key, shift).key;
  message->lParam = keyMessageParameter(key);
  return 1;
}
