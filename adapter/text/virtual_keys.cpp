/*
 * Turns a BIOS key code and the shift state into a virtual key, and packs the scan code for a key
 * message. The lookup goes from the most specific rule to the most general: the table of named
 * keys, the plain function keys, Ctrl with a letter, then letters and digits. The first match
 * wins, and a key that fits none of them gets virtual key 0.
 */
#include "adapter/text/virtual_keys.h"

#include <cctype>

#include "textwin/input/keys.h"
#include "textwin/windows/translate_key.h"

namespace zt {
namespace {

struct KeyName {
  std::uint16_t key;
  WPARAM virtualKey;
  bool control;
};

// Shift+Tab gives the same virtual key as Tab, so a caller must take Shift from elsewhere. F11 and
// F12 are listed because the range test in virtualKeyOf stops at F10.
constexpr KeyName kNamedKeys[] = {
    {kKeyEsc, VK_ESCAPE, false},     {kKeyBackspace, VK_BACK, false},
    {kKeyTab, VK_TAB, false},        {kKeyShiftTab, VK_TAB, false},
    {kKeyEnter, VK_RETURN, false},   {kKeySpace, VK_SPACE, false},
    {kKeyPgUp, VK_PRIOR, false},     {kKeyPgDn, VK_NEXT, false},
    {kKeyEnd, VK_END, false},        {kKeyHome, VK_HOME, false},
    {kKeyLeft, VK_LEFT, false},      {kKeyUp, VK_UP, false},
    {kKeyRight, VK_RIGHT, false},    {kKeyDown, VK_DOWN, false},
    {kKeyInsert, VK_INSERT, false},  {kKeyDelete, VK_DELETE, false},
    {kKeyF11, VK_F1 + 10, false},    {kKeyF12, VK_F1 + 11, false},
    {kKeyCtrlPgUp, VK_PRIOR, true},  {kKeyCtrlPgDn, VK_NEXT, true},
    {kKeyCtrlEnd, VK_END, true},     {kKeyCtrlHome, VK_HOME, true},
    {kKeyCtrlLeft, VK_LEFT, true},   {kKeyCtrlUp, VK_UP, true},
    {kKeyCtrlRight, VK_RIGHT, true}, {kKeyCtrlDown, VK_DOWN, true},
};

constexpr char kControlCodes = 26;  // Ctrl+A to Ctrl+Z

}  // namespace

// Punctuation and the shifted and Ctrl forms of the function keys have no
// virtual key of their own here.
VirtualKey virtualKeyOf(std::uint16_t key, std::uint8_t shift) {
  for (const KeyName& named : kNamedKeys) {
    if (named.key == key) return {named.virtualKey, named.control};
  }
  // The range compares whole codes, so a key with a character could fall numerically between F1
  // and F10; the zero character rules it out. F3 lies two scan codes past F1 and becomes VK_F1 +
  // 2.
  if (key >= kKeyF1 && key <= kKeyF10 && keyCharacter(key) == 0)
    return {VK_F1 + (keyScanCode(key) - keyScanCode(kKeyF1)), false};
  std::uint8_t character = keyCharacter(key);
  // Ctrl+C arrives as character 3, and 'A' + 3 - 1 gives 'C'.
  if ((shift & kShiftCtrl) && character >= 1 && character <= kControlCodes)
    return {static_cast<WPARAM>('A' + character - 1), true};
  // An Alt combination comes without its character.
  auto c = static_cast<unsigned char>(character ? character : TranslateKey(key, 0));
  // Letters share one virtual key in both cases, the capital: 'a' and 'A' both give 'A'.
  if (std::isalnum(c)) return {static_cast<WPARAM>(std::toupper(c)), false};
  return {0, false};
}

LPARAM keyMessageParameter(std::uint16_t key) {
  // Scan code 30 gives 0x1E0001.
  return static_cast<LPARAM>(1 | (static_cast<DWORD>(keyScanCode(key)) << 16));
}

}  // namespace zt
