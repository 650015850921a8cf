/*
 * Checks the conversions between bytes and shown text in both directions: tables of cases for
 * shownText and menuItemText, single characters for typedBytes, and a round trip through shownText
 * and typedBytes. Expected texts are UTF-16 literals, with glyphs written as escapes.
 */
#include "adapter/qt/display_text.h"

#include <gtest/gtest.h>

namespace zt::qt {
namespace {

struct ShownCase {
  const char* name;
  std::string bytes;
  Kept kept;
  const char16_t* shown;
};

class ShownTextTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownTextTest, ShowsValidUtf8AsItSpellsAndEveryOtherByteAsItsGlyph) {
  const ShownCase& c = GetParam();
  EXPECT_EQ(shownText(c.bytes, c.kept), QString::fromUtf16(c.shown)) << c.name;
}

// A refused sequence yields one glyph per byte: the cut E2 82 gives two and the surrogate ED A0 80
// gives three. The lone E9 announces three bytes at the end of the text, so it falls back to its
// glyph.
INSTANTIATE_TEST_SUITE_P(
    Bytes, ShownTextTest,
    ::testing::Values(ShownCase{"plain", "notes.txt", Kept::kNone, u"notes.txt"},
                      ShownCase{"utf8", "caf\xC3\xA9", Kept::kNone, u"caf\u00E9"},
                      ShownCase{"four byte utf8", "\xF0\x9F\x98\x80", Kept::kNone, u"\U0001F600"},
                      ShownCase{"lone upper byte", "caf\xE9", Kept::kNone, u"caf\u0398"},
                      ShownCase{"cut sequence", "a\xE2\x82", Kept::kNone, u"a\u0393\u00E9"},
                      ShownCase{"overlong", "\xC0\xAF", Kept::kNone, u"\u2514\u00BB"},
                      ShownCase{"surrogate", "\xED\xA0\x80", Kept::kNone, u"\u03C6\u00E1\u00C7"},
                      ShownCase{"controls", std::string("a\x01\x1B\x7F", 4), Kept::kNone,
                                u"a\u263A\u2190\u2302"},
                      ShownCase{"tab as glyph", "a\tb", Kept::kNone, u"a\u25CBb"},
                      ShownCase{"line feed kept", "one\ntwo", Kept::kLineFeed, u"one\ntwo"}),
    [](const ::testing::TestParamInfo<ShownCase>& test) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "cut sequence"
      // becomes cut_sequence.
      std::string name = test.param.name;
      for (char& c : name) {
        if (c == ' ') c = '_';
      }
      return name;
    });

struct MenuItemCase {
  std::string bytes;
  const char16_t* shown;
};

// The shortcut text after the last tab; a tab of a name is a glyph.
TEST(MenuItemTextTest, OnlyATabBeforeAKeyNameStartsTheShortcutText) {
  // The doubled tab must shrink to one. "Alt-" without a key and "F1x" must not count as
  // shortcuts, and with two tabs only the last one separates while the earlier one shows as a
  // glyph.
  const MenuItemCase cases[] = {
      {"&Open\tAlt-O", u"&Open\tAlt-O"},
      {"&Find\t\tAlt-S", u"&Find\tAlt-S"},
      {"&Close\tCtrl-F4", u"&Close\tCtrl-F4"},
      {"&Help\tF1", u"&Help\tF1"},
      {"/tmp/tab\tname", u"/tmp/tab\u25CBname"},
      {"/tmp/a\tAlt-", u"/tmp/a\u25CBAlt-"},
      {"/tmp/a\tF1x", u"/tmp/a\u25CBF1x"},
      {"/tmp/x\ty\tAlt-Y", u"/tmp/x\u25CBy\tAlt-Y"},
      {"ZT/Windows", u"ZT/Windows"},
  };
  for (const MenuItemCase& c : cases)
    EXPECT_EQ(menuItemText(c.bytes), QString::fromUtf16(c.shown)) << c.bytes;
}

TEST(TypedBytesTest, GivesCodePage437CodesWhereTheyExistAndUtf8Elsewhere) {
  EXPECT_EQ(typedBytes(QStringLiteral("abc")), "abc");
  // This character exists in code page 437, so one byte is expected and not its UTF-8 form C3 A9;
  // the euro sign below has no code there and keeps its three bytes.
  EXPECT_EQ(typedBytes(QString::fromUtf16(u"\u00E9")), "\x82");
  EXPECT_EQ(typedBytes(QString::fromUtf16(u"\u2588")), "\xDB");
  EXPECT_EQ(typedBytes(QString::fromUtf16(u"\u20AC")), "\xE2\x82\xAC");
}

TEST(TypedBytesTest, AnUpperHalfNameShownComesBackAsItsBytes) {
  std::string name;
  // In rising order these bytes never form valid UTF-8: 80 to BF cannot lead, and each lead from
  // C0 up is followed by another byte from C0 up, never a continuation. So all 128 pass through
  // their glyphs.
  for (int code = 0x80; code < 0x100; ++code) name.push_back(static_cast<char>(code));
  EXPECT_EQ(typedBytes(shownText(name)), name);
}

}  // namespace
}  // namespace zt::qt
