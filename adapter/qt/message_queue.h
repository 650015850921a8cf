// The layer's own queue of posted messages (keys, menu choices, closes,
// PostMessage) in arrival order.  GetMessage waits on Qt's event loop until
// one is there; nothing polls.  Painting, sizing and the controls'
// notifications are sent at once from Qt's events instead.
#pragma once

#include <string>

#include "adapter/windows_interface.h"

namespace zt::qt {

struct WindowRecord;

// Shift, Ctrl and Alt as GetKeyState tells them while a message is handled.
struct HeldKeys {
  bool shift = false;
  bool control = false;
  bool alt = false;
};

// Posts a key message; TranslateMessage turns `characters` into one
// `characterMessage` per byte, taken before anything posted since.
void postKey(WindowRecord* window, UINT message, WPARAM virtualKey, HeldKeys held,
             UINT characterMessage, const std::string& characters);
// Posts a message with the keys held at the time.
void postInput(WindowRecord* window, UINT message, WPARAM wParam, LPARAM lParam, HeldKeys held);

// Whether a message for the window with this wParam waits to be taken.
bool messageWaiting(const WindowRecord* window, UINT message, WPARAM wParam);
// Drops what waits for a window that is gone.
void dropMessagesFor(const WindowRecord* window);
// Empties the queue and forgets a quit, for a desktop that stops.
void clearMessages();

}  // namespace zt::qt
