#include "testing/desktop/bios_keys.h"

#include <cctype>

#include "testing/desktop/test_desktop.h"
#include "textwin/input/keys.h"

namespace zt::testing {
namespace {

struct NamedKey {
  WPARAM virtualKey;
  std::uint16_t plain;
  std::uint16_t withControl;  // 0: Ctrl makes no code of its own
};

constexpr NamedKey kNamedKeys[] = {
    {VK_ESCAPE, kKeyEsc, 0},
    {VK_BACK, kKeyBackspace, 0},
    {VK_TAB, kKeyTab, 0},
    {VK_RETURN, kKeyEnter, 0},
    {VK_SPACE, kKeySpace, 0},
    {VK_PRIOR, kKeyPgUp, kKeyCtrlPgUp},
    {VK_NEXT, kKeyPgDn, kKeyCtrlPgDn},
    {VK_END, kKeyEnd, kKeyCtrlEnd},
    {VK_HOME, kKeyHome, kKeyCtrlHome},
    {VK_LEFT, kKeyLeft, kKeyCtrlLeft},
    {VK_UP, kKeyUp, kKeyCtrlUp},
    {VK_RIGHT, kKeyRight, kKeyCtrlRight},
    {VK_DOWN, kKeyDown, kKeyCtrlDown},
    {VK_INSERT, kKeyInsert, 0},
    {VK_DELETE, kKeyDelete, 0},
    {VK_F1 + 10, kKeyF11, 0},
    {VK_F1 + 11, kKeyF12, 0},
};

constexpr std::uint16_t kFunctionKeyStep = 0x100;

std::uint8_t shiftFlags(unsigned held) {
  std::uint8_t flags = 0;
  if (held & kShiftHeld) flags |= kShiftLeft;
  if (held & kControlHeld) flags |= kShiftCtrl;
  if (held & kAltHeld) flags |= kShiftAlt;
  return flags;
}

std::optional<std::uint16_t> namedCode(WPARAM virtualKey, unsigned held) {
  for (const NamedKey& named : kNamedKeys) {
    if (named.virtualKey != virtualKey) continue;
    if (virtualKey == VK_TAB && (held & kShiftHeld)) return kKeyShiftTab;
    if (!(held & kControlHeld)) return named.plain;
    if (named.withControl) return named.withControl;
    return std::nullopt;
  }
  return std::nullopt;
}

// F1 to F10, each with one code per key held.
std::optional<std::uint16_t> functionKeyCode(WPARAM virtualKey, unsigned held) {
  if (virtualKey < VK_F1 || virtualKey >= VK_F1 + 10) return std::nullopt;
  auto step = static_cast<std::uint16_t>((virtualKey - VK_F1) * kFunctionKeyStep);
  switch (held) {
    case 0:
      return static_cast<std::uint16_t>(kKeyF1 + step);
    case kShiftHeld:
      return static_cast<std::uint16_t>(kKeyShiftF1 + step);
    case kControlHeld:
      return static_cast<std::uint16_t>(kKeyCtrlF1 + step);
    case kAltHeld:
      return static_cast<std::uint16_t>(kKeyAltF1 + step);
    default:
      return std::nullopt;
  }
}

// Alt+1's scan code 0x78 less 1's 0x02.
constexpr std::uint8_t kAltDigitRow = 0x76;

// A letter or digit: Alt sends the scan code alone (a digit's of its own,
// 0x78 for 1 to 0x81 for 0, as the keyboard sends it), Ctrl a letter's
// control code, Shift the upper-case letter.
std::optional<std::uint16_t> characterKeyCode(WPARAM virtualKey, unsigned held) {
  if (virtualKey > 0x7F || !std::isalnum(static_cast<int>(virtualKey))) return std::nullopt;
  auto upper = static_cast<char>(virtualKey);
  if (std::islower(static_cast<unsigned char>(upper))) return std::nullopt;
  std::uint8_t scan = usScanCode(upper);
  if (held & kAltHeld)
    return altKey(std::isdigit(upper) ? static_cast<std::uint8_t>(scan + kAltDigitRow) : scan);
  std::uint8_t character = 0;
  if (held & kControlHeld) {
    if (!std::isalpha(static_cast<unsigned char>(upper))) return std::nullopt;
    character = static_cast<std::uint8_t>(upper - 'A' + 1);
  } else if (held & kShiftHeld) {
    character = static_cast<std::uint8_t>(upper);
  } else {
    character = static_cast<std::uint8_t>(std::tolower(static_cast<unsigned char>(upper)));
  }
  return static_cast<std::uint16_t>(scan << 8 | character);
}

}  // namespace

std::optional<BiosKey> biosKeyOf(WPARAM virtualKey, unsigned held) {
  std::optional<std::uint16_t> code = functionKeyCode(virtualKey, held);
  if (!code) code = characterKeyCode(virtualKey, held);
  // Among the named keys only Space makes a code of its own with Alt.
  if (!code && (!(held & kAltHeld) || virtualKey == VK_SPACE)) code = namedCode(virtualKey, held);
  if (!code) return std::nullopt;
  return BiosKey{*code, shiftFlags(held)};
}

}  // namespace zt::testing
