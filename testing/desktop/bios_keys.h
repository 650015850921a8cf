// The BIOS key code and shift flags the text-mode input reads for a key of
// the interface: a virtual key with Shift, Ctrl and Alt held, as the
// terminal's decoder reports that key.
#pragma once

#include <cstdint>
#include <optional>

#include "adapter/windows_interface.h"

namespace zt::testing {

struct BiosKey {
  std::uint16_t code;
  std::uint8_t shift;
  bool operator==(const BiosKey&) const = default;
};

// `held` holds kShiftHeld, kControlHeld and kAltHeld of test_desktop.h.
// Nothing for a combination the text-mode keyboard has no code for.
std::optional<BiosKey> biosKeyOf(WPARAM virtualKey, unsigned held);

}  // namespace zt::testing
