// Key codes as the PC keyboard BIOS reports them (scan code * 256 +
// character) and the BIOS shift-flag bits that come with every key.
#pragma once

#include <cstdint>

namespace zt {

// Shift flags.
inline constexpr std::uint8_t kShiftRight = 0x01;
inline constexpr std::uint8_t kShiftLeft = 0x02;
inline constexpr std::uint8_t kShiftEither = kShiftRight | kShiftLeft;
inline constexpr std::uint8_t kShiftCtrl = 0x04;
inline constexpr std::uint8_t kShiftAlt = 0x08;

constexpr std::uint8_t keyScanCode(std::uint16_t key) {
  return static_cast<std::uint8_t>(key >> 8);
}
constexpr std::uint8_t keyCharacter(std::uint16_t key) { return static_cast<std::uint8_t>(key); }

inline constexpr std::uint16_t kKeyEsc = 0x011B;
inline constexpr std::uint16_t kKeyBackspace = 0x0E08;
inline constexpr std::uint16_t kKeyTab = 0x0F09;
inline constexpr std::uint16_t kKeyShiftTab = 0x0F00;
inline constexpr std::uint16_t kKeyEnter = 0x1C0D;
// Space; with kShiftAlt in the flags it is Alt+Space.
inline constexpr std::uint16_t kKeySpace = 0x3920;

inline constexpr std::uint16_t kKeyF1 = 0x3B00;  // F1-F10: kKeyF1 + (n - 1) * 0x100
inline constexpr std::uint16_t kKeyF10 = 0x4400;
inline constexpr std::uint16_t kKeyShiftF1 = 0x5400;
inline constexpr std::uint16_t kKeyCtrlF1 = 0x5E00;
inline constexpr std::uint16_t kKeyAltF1 = 0x6800;
inline constexpr std::uint16_t kKeyF11 = 0x8500;
inline constexpr std::uint16_t kKeyF12 = 0x8600;

inline constexpr std::uint16_t kKeyHome = 0x4700;
inline constexpr std::uint16_t kKeyUp = 0x4800;
inline constexpr std::uint16_t kKeyPgUp = 0x4900;
inline constexpr std::uint16_t kKeyLeft = 0x4B00;
inline constexpr std::uint16_t kKeyRight = 0x4D00;
inline constexpr std::uint16_t kKeyEnd = 0x4F00;
inline constexpr std::uint16_t kKeyDown = 0x5000;
inline constexpr std::uint16_t kKeyPgDn = 0x5100;
inline constexpr std::uint16_t kKeyInsert = 0x5200;
inline constexpr std::uint16_t kKeyDelete = 0x5300;

inline constexpr std::uint16_t kKeyShiftF8 = 0x5B00;
inline constexpr std::uint16_t kKeyCtrlF4 = 0x6100;
inline constexpr std::uint16_t kKeyAltF4 = 0x6B00;
inline constexpr std::uint16_t kKeyAltF6 = 0x6D00;
inline constexpr std::uint16_t kKeyCtrlLeft = 0x7300;
inline constexpr std::uint16_t kKeyCtrlRight = 0x7400;
inline constexpr std::uint16_t kKeyCtrlEnd = 0x7500;
inline constexpr std::uint16_t kKeyCtrlPgDn = 0x7600;
inline constexpr std::uint16_t kKeyCtrlHome = 0x7700;
inline constexpr std::uint16_t kKeyAlt1 = 0x7800;  // Alt+1-9, Alt+0: 0x7800-0x8100
inline constexpr std::uint16_t kKeyAltMinus = 0x8200;
inline constexpr std::uint16_t kKeyAltEquals = 0x8300;
inline constexpr std::uint16_t kKeyCtrlPgUp = 0x8400;
inline constexpr std::uint16_t kKeyCtrlUp = 0x8D00;
inline constexpr std::uint16_t kKeyCtrlDown = 0x9100;

// The scan code of a character's key on the US layout (0 for none): 'a'
// and 'A' both give 0x1E.  Alt+letter is reported as scan code * 256 with
// character 0, e.g. Alt+X is 0x2D00.
std::uint8_t usScanCode(char character);
constexpr std::uint16_t altKey(std::uint8_t scanCode) {
  return static_cast<std::uint16_t>(scanCode << 8);
}

}  // namespace zt
