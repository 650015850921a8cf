// The base of every object whose member functions handle commands (window
// objects, dialog builders, the application), so that one member-handler
// type serves them all.
#pragma once

#include "adapter/windows_interface.h"
#include "memory/heap/heap_object.h"

namespace zt {

class CommandTarget : public HeapObject {
 protected:
  CommandTarget() = default;
  ~CommandTarget() = default;
};

// Handlers answer a 16-bit status; `message` is WM_COMMAND for a menu
// choice, shortcut or control notification and WM_INITDIALOG while a
// dialog fills its controls.  Handlers answer 0 to messages they do not
// expect.
using CommandHandler = WORD (*)(HWND window, WORD id, UINT message, LPARAM parameter);
using MemberHandler = WORD (CommandTarget::*)(HWND window, WORD id, UINT message, LPARAM parameter);

// A member function of a class derived from CommandTarget as a handler.
template <typename Target>
MemberHandler memberHandler(WORD (Target::*handler)(HWND, WORD, UINT, LPARAM)) {
  return static_cast<MemberHandler>(handler);
}

}  // namespace zt
