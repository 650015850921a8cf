/*
 * Runs translateKey over a table of key presses and compares the messages, the virtual key and the
 * character bytes with the expected ones. Each KeyCase becomes one test, and the table covers
 * plain, Ctrl and Alt keys, characters without a virtual key, and a modifier pressed alone.
 */
#include "adapter/qt/key_translation.h"

#include <gtest/gtest.h>

namespace zt::qt {
namespace {

// The fields up to text are the input, the rest the expected result. The name becomes part of the
// test's name, so it must be unique and made of letters and digits.
struct KeyCase {
  const char* name;
  int key;
  Qt::KeyboardModifiers modifiers;
  const char16_t* text;
  UINT keyMessage;
  WPARAM virtualKey;
  UINT characterMessage;
  std::string characters;
};

class TranslateKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(TranslateKeyTest, GivesTheVirtualKeyAndTheCharactersTheViewExpects) {
  const KeyCase& c = GetParam();
  KeyMessages messages = translateKey(c.key, c.modifiers, QString::fromUtf16(c.text));
  EXPECT_EQ(messages.keyMessage, c.keyMessage) << c.name;
  EXPECT_EQ(messages.virtualKey, c.virtualKey) << c.name;
  EXPECT_EQ(messages.characters, c.characters) << c.name;
  // With no bytes expected no character message would be sent, so its kind doesn't matter.
  if (!c.characters.empty()) {
    EXPECT_EQ(messages.characterMessage, c.characterMessage) << c.name;
  }
}

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;

// A shifted digit arrives as Key_Exclam, outside the digit range, so it has text but no virtual
// key. The accented letter is expected as the single byte 0x82, the euro sign as its three UTF-8
// bytes.
INSTANTIATE_TEST_SUITE_P(
    Keys, TranslateKeyTest,
    ::testing::Values(
        KeyCase{"Down", Qt::Key_Down, kNone, u"", WM_KEYDOWN, VK_DOWN, WM_CHAR, ""},
        KeyCase{"CtrlEnd", Qt::Key_End, Qt::ControlModifier, u"", WM_KEYDOWN, VK_END, WM_CHAR, ""},
        KeyCase{"PageDown", Qt::Key_PageDown, kNone, u"", WM_KEYDOWN, VK_NEXT, WM_CHAR, ""},
        KeyCase{"Letter", Qt::Key_A, kNone, u"a", WM_KEYDOWN, 'A', WM_CHAR, "a"},
        KeyCase{"ShiftedDigit", Qt::Key_Exclam, Qt::ShiftModifier, u"!", 0, 0, WM_CHAR, "!"},
        KeyCase{"Enter", Qt::Key_Return, kNone, u"\r", WM_KEYDOWN, VK_RETURN, WM_CHAR, "\r"},
        KeyCase{"Escape", Qt::Key_Escape, kNone, u"\x1b", WM_KEYDOWN, VK_ESCAPE, WM_CHAR, "\x1b"},
        KeyCase{"Backspace", Qt::Key_Backspace, kNone, u"\b", WM_KEYDOWN, VK_BACK, WM_CHAR, "\b"},
        KeyCase{"CtrlC", Qt::Key_C, Qt::ControlModifier, u"\x03", WM_KEYDOWN, 'C', WM_CHAR, "\x03"},
        KeyCase{"AltS", Qt::Key_S, Qt::AltModifier, u"s", WM_SYSKEYDOWN, 'S', WM_SYSCHAR, "s"},
        KeyCase{"AltDigit", Qt::Key_3, Qt::AltModifier, u"", WM_SYSKEYDOWN, '3', WM_SYSCHAR, "3"},
        KeyCase{"AltF4", Qt::Key_F4, Qt::AltModifier, u"", WM_SYSKEYDOWN, VK_F1 + 3, WM_SYSCHAR,
                ""},
        KeyCase{"F10", Qt::Key_F10, kNone, u"", WM_KEYDOWN, VK_F1 + 9, WM_CHAR, ""},
        KeyCase{"AccentedLetter", Qt::Key_Eacute, kNone, u"\u00E9", 0, 0, WM_CHAR, "\x82"},
        KeyCase{"NoGlyphInTheCodePage", Qt::Key_unknown, kNone, u"\u20AC", 0, 0, WM_CHAR,
                "\xE2\x82\xAC"},
        KeyCase{"ShiftAlone", Qt::Key_Shift, Qt::ShiftModifier, u"", 0, 0, WM_CHAR, ""}),
    [](const ::testing::TestParamInfo<KeyCase>& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace zt::qt
