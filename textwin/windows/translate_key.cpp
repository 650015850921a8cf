/*
 * Turns a key code into a character by using its scan code to index one of two 256-entry tables
 * built at compile time; the shift flags only choose which table.
 */
#include "textwin/windows/translate_key.h"

#include <array>

#include "textwin/input/keys.h"

namespace zt {
namespace {

using KeyTable = std::array<char, 256>;

// Scan codes 00h-39h; '\0' marks keys without a character (Tab, Ctrl, the
// back-quote key, the shift keys, keypad '*' and Alt).
constexpr char kPlainRow[] =
    "\0\x1b"
    "1234567890-=\b\0"
    "qwertyuiop[]\r\0"
    "asdfghjkl;'\0\0\\"
    "zxcvbnm,./\0\0\0 ";
constexpr char kShiftedRow[] =
    "\0\x1b"
    "!@#$%^&*()_+\b\0"
    "QWERTYUIOP{}\r\0"
    "ASDFGHJKL:\"\0\0|"
    "ZXCVBNM<>?\0\0\0 ";
// 58 characters for scan codes 00h-39h plus the literal's terminator: a key left out would
// otherwise move every later key down by one scan code.
static_assert(sizeof(kPlainRow) == 0x3A + 1 && sizeof(kShiftedRow) == 0x3A + 1);

constexpr KeyTable makeTable(const char* row, char minus, char equals) {
  KeyTable table{};
  for (int scan = 0; scan <= 0x39; ++scan) table[scan] = row[scan];
  table[keyScanCode(kKeyAltMinus)] = minus;
  table[keyScanCode(kKeyAltEquals)] = equals;
  return table;
}

constexpr KeyTable kPlain = makeTable(kPlainRow, '-', '=');
constexpr KeyTable kShifted = makeTable(kShiftedRow, '_', '+');

}  // namespace

char TranslateKey(std::uint16_t keyCode, std::uint8_t shiftFlags) {
  const KeyTable& table = (shiftFlags & kShiftEither) ? kShifted : kPlain;
  return table[keyScanCode(keyCode)];
}

}  // namespace zt
