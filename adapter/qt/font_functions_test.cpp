/*
 * Checks font listing and creation against the fonts of the desktop the tests run on. enumerate
 * gathers what EnumFonts reports through collect, while metricsOf measures a created font in a
 * device context. Since the installed families vary, the tests take the first family after
 * "System" and compare sizes instead of expecting fixed numbers.
 */
#include <QFontInfo>
#include <cstring>
#include <string>
#include <vector>

#include "adapter/qt/desktop_test_fixture.h"
#include "adapter/qt/device_context.h"

namespace zt::testing {
namespace {

struct Font {
  std::string face;
  int height;
};

// Checks the metrics of every record on the way. The vector's address travels in data, and the
// nonzero answer keeps the walk going; EnumFonts stops at 0.
int collect(const LOGFONT* font, const TEXTMETRIC* metrics, int, LPARAM data) {
  EXPECT_GT(metrics->tmHeight, 0);
  EXPECT_GT(metrics->tmAveCharWidth, 0);
  reinterpret_cast<std::vector<Font>*>(data)->push_back({font->lfFaceName, font->lfHeight});
  return 1;
}

std::vector<Font> enumerate(const char* face) {
  std::vector<Font> fonts;
  EnumFonts(nullptr, face, collect, reinterpret_cast<LPARAM>(&fonts));
  return fonts;
}

TEXTMETRIC metricsOf(HFONT font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ before = SelectObject(dc, font);
  TEXTMETRIC metrics{};
  GetTextMetrics(dc, &metrics);
  // Puts the earlier font back before the context is released, so the measured font is no longer
  // selected when the caller deletes it.
  SelectObject(dc, before);
  ReleaseDC(nullptr, dc);
  return metrics;
}

LOGFONT logicalFont(const char* face, int height) {
  LOGFONT font{};
  // The record starts zeroed and the copy stops one short of the field, so even a long name ends
  // in a zero.
  std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
  font.lfHeight = static_cast<std::int16_t>(height);
  return font;
}

// The font list's walk: one record per face, "System" first, then every
// size of each face; "System" has the one height of "System\t8".
TEST(FontFunctionsTest, FacesThenTheSizesOfEachWithSystemAtEight) {
  std::vector<Font> faces = enumerate(nullptr);
  // Has to stop the test on failure, because faces[1] is read below.
  ASSERT_GE(faces.size(), 2u) << "the desktop's fonts as well as System";
  EXPECT_EQ(faces[0].face, "System");
  for (std::size_t i = 1; i < faces.size(); ++i) EXPECT_NE(faces[i].face, "System");
  std::vector<Font> system = enumerate("System");
  ASSERT_EQ(system.size(), 1u);
  EXPECT_EQ(system[0].height, 8);
  std::vector<Font> sizes = enumerate(faces[1].face.c_str());
  ASSERT_FALSE(sizes.empty());
  for (const Font& size : sizes) EXPECT_EQ(size.face, faces[1].face);
  // An unknown family makes EnumFonts return before it calls the callback, so nothing is
  // collected.
  EXPECT_TRUE(enumerate("No Such Face At All").empty());
}

TEST(FontFunctionsTest, SystemAndAFaceThatMatchesNothingGiveTheFixedFont) {
  HFONT stock = static_cast<HFONT>(GetStockObject(SYSTEM_FIXED_FONT));
  TEXTMETRIC fixed = metricsOf(stock);
  for (const char* face : {"System", "No Such Face At All", ""}) {
    // The height plays no part for these three names: each falls back to the system font at its
    // own size, which is why the metrics must equal those of the stock font.
    LOGFONT record = logicalFont(face, 8);
    HFONT font = CreateFontIndirect(&record);
    TEXTMETRIC made = metricsOf(font);
    EXPECT_EQ(made.tmHeight, fixed.tmHeight) << face;
    EXPECT_EQ(made.tmAveCharWidth, fixed.tmAveCharWidth) << face;
    // QFontInfo describes the font Qt really found, not merely the one requested.
    EXPECT_TRUE(QFontInfo(qt::liveObject(font)->font).fixedPitch()) << face;
    EXPECT_TRUE(DeleteObject(font));
  }
  EXPECT_FALSE(DeleteObject(stock)) << "a stock font stays";
}

TEST(FontFunctionsTest, ALargerSizeOfAFaceHasLargerCells) {
  std::vector<Font> faces = enumerate(nullptr);
  ASSERT_GE(faces.size(), 2u);
  // The height is used as a point size here, as the face exists and the value is positive. The
  // sizes lie far apart, so that rounding to whole pixels cannot make the two cells equal.
  LOGFONT small = logicalFont(faces[1].face.c_str(), 8);
  LOGFONT large = logicalFont(faces[1].face.c_str(), 24);
  HFONT smallFont = CreateFontIndirect(&small);
  HFONT largeFont = CreateFontIndirect(&large);
  EXPECT_GT(metricsOf(largeFont).tmHeight, metricsOf(smallFont).tmHeight);
  DeleteObject(smallFont);
  DeleteObject(largeFont);
}

}  // namespace
}  // namespace zt::testing
