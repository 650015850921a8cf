/*
 * Checks that a pull-down answers to both its own state accessor and the list box's, while a plain
 * list box is refused.
 */
#include "textwin/menus/popup_menu.h"

#include <gtest/gtest.h>

#include "textwin/controls/list_box.h"
#include "textwin/menus/menu_test_fixture.h"

namespace zt {
namespace {

using PopupMenuStateDeathTest = testing::MenuTest;

TEST_F(PopupMenuStateDeathTest, APulldownIsAListBoxButAListBoxIsNoPulldown) {
  MenuObject* file = menu();
  AppendMenuItem(file, "&Open", 101, 0, 0, nullptr);
  AppendMenuItem(file, "E&xit", 102, 0, 0, nullptr);
  TextWindow* owner = frame();
  TextWindow* pulldown = OpenPopupMenu(owner, file, 2, 1);
  ASSERT_NE(pulldown, nullptr);
  EXPECT_EQ(PopupMenuStateOf(pulldown).menu, file);
  // Derived from the list box, the pull-down has the list box's state too.
  EXPECT_FALSE(ListBoxStateOf(pulldown).addMode);

  TextWindow* list = CreateTextWindow(CLASS_LIST, nullptr, 10, 5, 4, 12, nullptr, owner, nullptr,
                                      TS_VISIBLE, nullptr);
  // The accessor is fatal here, so googletest runs it in a child process; the test itself goes on
  // and can still close the pull-down, which gives back its grabs.
  EXPECT_EXIT(PopupMenuStateOf(list), ::testing::ExitedWithCode(1),
              "Pull-down menu state asked of a window of class 3\\.");
  SendEvent(pulldown, EV_CLOSE);
}

}  // namespace
}  // namespace zt
