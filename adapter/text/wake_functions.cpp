// Timers and watched descriptors on the dispatcher's wake requests: each
// comes to the window procedure from the event the dispatcher posts
// (window_translation.cpp).
#include "adapter/text/adapter_window.h"
#include "adapter/text/not_rewritten.h"
#include "adapter/windows_interface.h"
#include "textwin/windows/wake_requests.h"

using namespace zt;

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC callback) {
  if (callback) {
    reportNotRewritten("SetTimer");
    return 0;
  }
  TextWindow* live = liveWindow(window);
  if (!live || id > UINT32_MAX) return 0;
  return SetWindowTimer(live, static_cast<std::uint32_t>(id), elapse) ? id : 0;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
  TextWindow* live = liveWindow(window);
  return live && id <= UINT32_MAX && KillWindowTimer(live, static_cast<std::uint32_t>(id));
}

BOOL WatchDescriptor(HWND window, int descriptor, UINT message) {
  TextWindow* live = liveWindow(window);
  if (!live) return 0;
  if (message == 0) {
    StopWatchingDescriptor(live, descriptor);
    return 1;
  }
  return WatchWindowDescriptor(live, descriptor, static_cast<EventArg>(message));
}
