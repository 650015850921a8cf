/*
 * One table of 256 states, indexed by virtual key, serves everything here: HeldModifiers
 * overwrites three entries and restores them, SetKeyboardState replaces the whole table and
 * GetKeyState reads one entry.
 */
#include "adapter/text/keyboard_state.h"

#include <cstring>

#include "textwin/input/keys.h"

namespace zt {
namespace {

constexpr BYTE kDown = 0x80;
constexpr int kKeyCount = 256;
constexpr WPARAM kModifiers[] = {VK_SHIFT, VK_CONTROL, VK_MENU};

std::array<BYTE, kKeyCount> keyStates{};

}  // namespace

HeldModifiers::HeldModifiers(std::uint8_t shift) {
  // The order must match kModifiers, since both are walked with one index.
  const bool held[] = {(shift & kShiftEither) != 0, (shift & kShiftCtrl) != 0,
                       (shift & kShiftAlt) != 0};
  for (std::size_t i = 0; i < before_.size(); ++i) {
    before_[i] = keyStates[kModifiers[i]];
    keyStates[kModifiers[i]] = held[i] ? kDown : 0;
  }
}

HeldModifiers::~HeldModifiers() {
  for (std::size_t i = 0; i < before_.size(); ++i) keyStates[kModifiers[i]] = before_[i];
}

}  // namespace zt

SHORT GetKeyState(int virtualKey) {
  if (virtualKey < 0 || virtualKey >= zt::kKeyCount) return 0;
  // As a SHORT, -128 is 0xFF80: negative, with bit 0x8000 set and the low bit clear.
  return (zt::keyStates[static_cast<std::size_t>(virtualKey)] & zt::kDown) ? SHORT{-128} : SHORT{0};
}

BOOL SetKeyboardState(const BYTE* state) {
  if (!state) return 0;
  std::memcpy(zt::keyStates.data(), state, zt::keyStates.size());
  return 1;
}
