// CheckMenuItem on the offscreen desktop: the item of a pull-down of the
// frame's bar shows its check mark while checked, by its id or its
// position, and the call answers the state before.
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "adapter/qt/desktop_test_fixture.h"

namespace zt::testing {
namespace {

using MenuCheckTest = DesktopTest;

TEST_F(MenuCheckTest, AnItemShowsItsCheckWhileCheckedAndTheCallAnswersTheStateBefore) {
  HWND main = frame();
  HMENU bar = CreateMenu();
  HMENU settings = CreatePopupMenu();
  ASSERT_TRUE(AppendMenu(settings, MF_STRING, 10, "&Hex toggle\tAlt-H"));
  ASSERT_TRUE(AppendMenu(settings, MF_STRING, 11, "&Follow\tAlt-B"));
  ASSERT_TRUE(AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(settings), "s&Ettings"));
  ASSERT_TRUE(SetMenu(main, bar));
  auto shownChecked = [&](int position) {
    QMenuBar* menuBar = static_cast<QMainWindow*>(qt::liveRecord(main)->widget.data())->menuBar();
    QAction* item = menuBar->actions().front()->menu()->actions().at(position);
    return item->isCheckable() && item->isChecked();
  };
  EXPECT_FALSE(shownChecked(1));

  EXPECT_EQ(CheckMenuItem(bar, 11, MF_BYCOMMAND | MF_CHECKED), DWORD{MF_UNCHECKED});
  EXPECT_TRUE(shownChecked(1));
  EXPECT_FALSE(shownChecked(0));
  EXPECT_EQ(CheckMenuItem(settings, 1, MF_BYPOSITION | MF_UNCHECKED), DWORD{MF_CHECKED});
  EXPECT_FALSE(shownChecked(1));
  EXPECT_EQ(CheckMenuItem(settings, 0, MF_BYPOSITION | MF_CHECKED), DWORD{MF_UNCHECKED});
  EXPECT_TRUE(shownChecked(0));
  EXPECT_EQ(CheckMenuItem(settings, 12, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(-1));
  SetMenu(main, nullptr);
  DestroyMenu(bar);
}

}  // namespace
}  // namespace zt::testing
