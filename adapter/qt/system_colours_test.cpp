/*
 * Gives the application a palette of known colours and expects GetSysColor to return them at once.
 */
#include <QApplication>
#include <QPalette>

#include "adapter/qt/desktop_test_fixture.h"

namespace zt::testing {
namespace {

TEST(SystemColoursTest, TheSelectionIsThePalettesHighlight) {
  const QPalette before = QApplication::palette();
  QPalette palette = before;
  palette.setColor(QPalette::Active, QPalette::Highlight, QColor(12, 34, 56));
  palette.setColor(QPalette::Active, QPalette::HighlightedText, QColor(200, 190, 180));
  QApplication::setPalette(palette);
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(12, 34, 56));
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHTTEXT), RGB(200, 190, 180));
  // An index other than the two selection colours gives zero.
  EXPECT_EQ(GetSysColor(5), 0u);
  // The palette is shared by the whole application, so the earlier one is put back for later
  // tests.
  QApplication::setPalette(before);
}

}  // namespace
}  // namespace zt::testing
