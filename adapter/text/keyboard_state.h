// The key states GetKeyState answers from.  The terminal reports Shift,
// Ctrl and Alt only with the key they modify, so they are down exactly
// while that key's messages are handled.
#pragma once

#include <array>
#include <cstdint>

#include "adapter/windows_interface.h"

namespace zt {

// Shift, Ctrl and Alt as the shift flags of a key say, from construction
// to destruction; what was set before comes back afterwards.
class HeldModifiers {
 public:
  explicit HeldModifiers(std::uint8_t shift);
  ~HeldModifiers();
  HeldModifiers(const HeldModifiers&) = delete;
  HeldModifiers& operator=(const HeldModifiers&) = delete;

 private:
  std::array<BYTE, 3> before_;
};

}  // namespace zt
