/*
 * Checks the menu functions by building small menus with AppendMenuItem and then reading the item
 * records directly or through the lookups. Each test starts with two empty menus from the fixture;
 * some hang the second under an item of the first to reach the recursive search. Calls on missing
 * items are checked by what they leave unchanged, since they report nothing.
 */
#include "textwin/windows/menu_object.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "textwin/screen/memory_screen.h"
#include "textwin/screen/screen.h"

namespace zt {
namespace {

// Both menus are destroyed separately because destroying the outer one leaves an attached sub-menu
// alive. The screen is uninstalled in the destructor body, before the member it points to goes
// away.
class MenuObjectTest : public ::testing::Test {
 protected:
  MenuObjectTest() : screen_(25, 80) { installScreen(&screen_); }
  ~MenuObjectTest() override {
    DestroyMenu(menu_);
    DestroyMenu(sub_);
    installScreen(nullptr);
  }

  MemoryScreen screen_;
  MenuObject* menu_ = CreateMenu();
  MenuObject* sub_ = CreateMenu();
};

TEST_F(MenuObjectTest, FreshMenuSelectsNothing) {
  EXPECT_EQ(menu_->selected, -1);
  EXPECT_EQ(menu_->count, 0);
}

// More items than the 25 rows of the screen: a pull-down scrolls to them.
// Only the item records' one heap block bounds a menu.
TEST_F(MenuObjectTest, KeepsItemsPastTheScreensHeightUpToItsLimit) {
  for (int i = 0; i < 60; ++i) AppendMenuItem(menu_, "Item", 100 + i, 0, 0, nullptr);
  EXPECT_EQ(menu_->count, 60);
  // Ids start at 100, so the item at position 59 has 159.
  EXPECT_EQ(menu_->items[59].commandId, 159);
  const std::uint16_t limit = MenuItemLimit();
  while (menu_->count < limit) AppendMenuItem(menu_, "Item", 1, 0, 0, nullptr);
  // At the limit the append is dropped, so neither the count nor the last item changes.
  AppendMenuItem(menu_, "One too many", 2, 0, 0, nullptr);
  EXPECT_EQ(menu_->count, limit);
  EXPECT_STREQ(menu_->items[limit - 1].text, "Item");
}

TEST_F(MenuObjectTest, FindsDepthFirstIncludingSubMenus) {
  AppendMenuItem(sub_, "&Inner", 200, 0, 0, nullptr);
  AppendMenuItem(sub_, "&Twin", 300, 0, 0, nullptr);
  AppendMenuItem(menu_, "&File", 0, 0, 0, sub_);
  // Shares id 300 with an item of the sub-menu, so the search order decides which one is found.
  AppendMenuItem(menu_, "&Outer twin", 300, 0, 0, nullptr);

  ASSERT_NE(FindMenuItem(menu_, 200), nullptr);
  EXPECT_STREQ(FindMenuItem(menu_, 200)->text, "&Inner");
  // The sub-menu of the first item is searched before the second item.
  EXPECT_STREQ(FindMenuItem(menu_, 300)->text, "&Twin");
  EXPECT_EQ(FindMenuItem(menu_, 999), nullptr);
}

TEST_F(MenuObjectTest, CopiesTextsCutToTheBuffer) {
  AppendMenuItem(menu_, "&Open", 101, 0, 0, nullptr);
  char buffer[8];
  // Filled with non-zero bytes so that the terminator after "&Ope" must come from the call itself.
  std::memset(buffer, 'x', sizeof buffer);
  GetItemTextAt(menu_, 0, buffer, 5);
  EXPECT_STREQ(buffer, "&Ope");
  GetItemTextOf(menu_, 101, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "&Open");

  // Missing items and empty buffers leave the buffer alone.
  std::strcpy(buffer, "keep");
  // Position 1 equals the count, the first one past the end.
  GetItemTextAt(menu_, 1, buffer, sizeof buffer);
  GetItemTextOf(menu_, 999, buffer, sizeof buffer);
  GetItemTextAt(menu_, 0, buffer, 0);
  EXPECT_STREQ(buffer, "keep");
}

TEST_F(MenuObjectTest, SettingASubMenuClearsTheCommandId) {
  AppendMenuItem(menu_, "&View", 102, 'v', 0, nullptr);
  SetItemAt(menu_, 0, "&Tools", 't', kMenuItemChecked, sub_);
  // The reference holds across SetItemAt, which edits in place; an append could move the array.
  const MenuItem& item = menu_->items[0];
  EXPECT_STREQ(item.text, "&Tools");
  EXPECT_EQ(item.commandId, 0);
  EXPECT_EQ(item.keyChar, 't');
  EXPECT_EQ(item.flags, kMenuItemChecked);
  EXPECT_EQ(item.subMenu, sub_);

  SetItemAt(menu_, 5, "&Beyond", 0, 0, nullptr);
  SetItemOf(menu_, 999, "&Absent", 0, 0, nullptr);
  EXPECT_EQ(menu_->count, 1);
  EXPECT_STREQ(menu_->items[0].text, "&Tools");
}

TEST_F(MenuObjectTest, SetItemOfKeepsTheIdWithoutSubMenu) {
  AppendMenuItem(menu_, "&Find", 103, 0, 0, nullptr);
  SetItemOf(menu_, 103, "&Find again", 'a', kMenuItemToggles, nullptr);
  EXPECT_STREQ(menu_->items[0].text, "&Find again");
  EXPECT_EQ(menu_->items[0].commandId, 103);
}

// The item sits in the sub-menu, so both calls must find it through the outer menu, and the check
// mark must survive setting and clearing the other bit.
TEST_F(MenuObjectTest, EnablesAndDisablesByIdKeepingOtherFlags) {
  AppendMenuItem(sub_, "&Deep", 104, 0, kMenuItemChecked, nullptr);
  AppendMenuItem(menu_, "&Sub", 0, 0, 0, sub_);
  DisableMenuItemOf(menu_, 104);
  EXPECT_EQ(sub_->items[0].flags, kMenuItemChecked | kMenuItemDisabled);
  EnableMenuItemOf(menu_, 104);
  EXPECT_EQ(sub_->items[0].flags, kMenuItemChecked);
}

TEST_F(MenuObjectTest, LongestItemTextDiscountsTheHotKeyMark) {
  EXPECT_EQ(LongestItemText(menu_), 0);
  AppendMenuItem(menu_, "&Open", 1, 0, 0, nullptr);
  AppendMenuItem(menu_, "Save &as...", 2, 0, 0, nullptr);
  // A one-character text counts as 0. "&Open" counts as 4 and "Save &as..." has 11 characters,
  // which gives the 10 expected below.
  AppendMenuItem(menu_, std::string(1, kMenuSeparator).c_str(), 0, 0, 0, nullptr);
  EXPECT_EQ(LongestItemText(menu_), 10);
}

}  // namespace
}  // namespace zt
