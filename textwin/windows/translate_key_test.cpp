/*
 * Runs TranslateKey over a table of key codes, shift flags and expected characters, one test for
 * each row.
 */
#include "textwin/windows/translate_key.h"

#include <gtest/gtest.h>

#include "textwin/input/keys.h"

namespace zt {
namespace {

struct KeyCase {
  std::uint16_t key;
  std::uint8_t shift;
  char expected;
};

class TranslateKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(TranslateKeyTest, GivesTheUsCharacterOfTheScanCode) {
  const KeyCase& c = GetParam();
  // Hexadecimal shows a failing key code in the form the table uses.
  EXPECT_EQ(TranslateKey(c.key, c.shift), c.expected) << std::hex << c.key;
}

// The codes 0x0231 and 0x0221 share scan code 02h and give '1' and '!' by the shift flag alone,
// while 0x2100 with Alt gives 'f' and needs a shift flag for 'F': Alt does not select the shifted
// table. 0xFF00 reaches the last entry of the table, so a scan code beyond the rows must give 0
// rather than read outside.
INSTANTIATE_TEST_SUITE_P(
    Keys, TranslateKeyTest,
    ::testing::Values(
        // Alt+letter carries no character: the scan code alone decides.
        KeyCase{0x2100, kShiftAlt, 'f'}, KeyCase{0x1E00, kShiftAlt, 'a'},
        KeyCase{0x2C00, kShiftAlt, 'z'}, KeyCase{0x1000, 0, 'q'}, KeyCase{0x3200, 0, 'm'},
        KeyCase{0x2100, kShiftLeft | kShiftAlt, 'F'}, KeyCase{0x2100, kShiftRight, 'F'},
        KeyCase{0x0231, 0, '1'}, KeyCase{0x0B30, 0, '0'}, KeyCase{0x0221, kShiftLeft, '!'},
        KeyCase{0x0C2D, 0, '-'}, KeyCase{0x0D3D, kShiftLeft, '+'}, KeyCase{0x1A00, 0, '['},
        KeyCase{0x1B00, kShiftLeft, '}'}, KeyCase{0x2700, 0, ';'}, KeyCase{0x2800, kShiftLeft, '"'},
        KeyCase{0x2B00, 0, '\\'}, KeyCase{0x2B00, kShiftLeft, '|'}, KeyCase{0x3500, 0, '/'},
        KeyCase{0x3300, kShiftLeft, '<'}, KeyCase{kKeyEsc, 0, '\x1b'},
        KeyCase{kKeyBackspace, 0, '\b'}, KeyCase{kKeyEnter, 0, '\r'}, KeyCase{kKeySpace, 0, ' '},
        KeyCase{kKeyAltMinus, 0, '-'}, KeyCase{kKeyAltMinus, kShiftLeft, '_'},
        KeyCase{kKeyAltEquals, 0, '='}, KeyCase{kKeyAltEquals, kShiftRight, '+'},
        // Keys without a character.
        KeyCase{kKeyTab, 0, 0}, KeyCase{0x2900, 0, 0}, KeyCase{0x2900, kShiftLeft, 0},
        KeyCase{0x3700, 0, 0}, KeyCase{kKeyF1, 0, 0}, KeyCase{kKeyUp, 0, 0},
        KeyCase{kKeyAlt1, 0, 0}, KeyCase{kKeyCtrlPgUp, 0, 0}, KeyCase{0xFF00, 0, 0}));

}  // namespace
}  // namespace zt
