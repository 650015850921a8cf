// The interface's names for the keys of the text-mode window system: the
// virtual key of a BIOS key code, and whether the code itself says that
// Ctrl was held (Ctrl+Left has a code of its own).
#pragma once

#include <cstdint>

#include "adapter/windows_interface.h"

namespace zt {

struct VirtualKey {
  WPARAM key;  // 0 for a key without a virtual key of its own here
  bool control;
};

VirtualKey virtualKeyOf(std::uint16_t key, std::uint8_t shift);

// lParam of a key message: a repeat count of 1 and the key's scan code in
// bits 16-23.
LPARAM keyMessageParameter(std::uint16_t key);

}  // namespace zt
