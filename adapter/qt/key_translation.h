// A key press as the window procedure hears it: the virtual key of
// WM_KEYDOWN (WM_SYSKEYDOWN with Alt) and the bytes of the WM_CHAR (or,
// with Alt, WM_SYSCHAR) messages that follow it.
#pragma once

#include <QString>
#include <Qt>
#include <string>

#include "adapter/windows_interface.h"

namespace zt::qt {

struct KeyMessages {
  UINT keyMessage = 0;  // 0: none (a key without a virtual key)
  WPARAM virtualKey = 0;
  UINT characterMessage = WM_CHAR;
  std::string characters;
};

// `text` is what the key types, as Qt reports it.  A modifier on its own
// gives nothing at all.
KeyMessages translateKey(int key, Qt::KeyboardModifiers modifiers, const QString& text);

}  // namespace zt::qt
