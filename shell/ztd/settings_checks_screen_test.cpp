// The check marks of a view's settings menu on the terminal's screen:
// Follow's while following is on, gone again once a scroll ends it, and
// UTF-8's while the view shows its text as UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "testing/desktop/text_mode_test_desktop.h"
#include "viewer/view_layout_test_fixture.h"

namespace zt::testing {
namespace {

constexpr int kScreenRows = 25;

class SettingsChecksScreenTest : public ViewLayoutTest {
 protected:
  enum class Item { kMissing, kUnchecked, kChecked };
  // How "s&Ettings" shows an item while the menu is open: `checked` and
  // `unchecked` are the item's row as each shows it.
  Item settingsItem(const std::string& checked, const std::string& unchecked) {
    Item item = Item::kMissing;
    desktop_.altLetter('p');
    desktop_.type("e");
    screen_.whenReached([&] {
      for (int r = 0; r < kScreenRows; ++r) {
        const std::string row = screen_.rowText(r);
        if (row.find(checked) != std::string::npos) item = Item::kChecked;
        if (row.find(unchecked) != std::string::npos) item = Item::kUnchecked;
      }
    });
    desktop_.key(VK_ESCAPE);
    desktop_.key(VK_ESCAPE);
    desktop_.runUntilIdle();
    return item;
  }
  Item followItem() { return settingsItem("\u221AFollow", " Follow         Alt-B"); }
  Item utf8Item() { return settingsItem("\u221AUTF-8", " UTF-8          Alt-8"); }

  TextModeDesktop& screen_ = textModeDesktop(desktop_);
};

TEST_F(SettingsChecksScreenTest, TheFollowItemIsCheckedWhileFollowingIsOn) {
  std::string lines;
  for (int k = 1; k <= 100; ++k) lines += "line " + std::to_string(k) + "\n";
  ViewWindow* view = open(lines);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(followItem(), Item::kUnchecked);
  desktop_.altLetter('b');
  desktop_.runUntilIdle();
  ASSERT_TRUE(view->following());
  EXPECT_EQ(followItem(), Item::kChecked);
  desktop_.key(VK_UP);
  desktop_.runUntilIdle();
  ASSERT_FALSE(view->following());
  EXPECT_EQ(followItem(), Item::kUnchecked);
}

TEST_F(SettingsChecksScreenTest, TheUtf8ItemIsCheckedWhileTheViewShowsUtf8) {
  ViewWindow* view = open("Caf\xC3\xA9 cr\xC3\xA8me\n");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(utf8Item(), Item::kChecked);
  desktop_.altLetter('8');
  desktop_.runUntilIdle();
  EXPECT_EQ(utf8Item(), Item::kUnchecked);
  desktop_.altLetter('8');
  desktop_.runUntilIdle();
  EXPECT_EQ(utf8Item(), Item::kChecked);
}

TEST_F(SettingsChecksScreenTest, TheUtf8ItemIsUncheckedForAFileOfOtherBytes) {
  ViewWindow* view = open("Caf\x82 only code page 437\n");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(utf8Item(), Item::kUnchecked);
}

}  // namespace
}  // namespace zt::testing
