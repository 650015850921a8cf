// The Follow item of a view's settings menu on the terminal's screen: its
// key in the item's text, and the check mark beside it while following is
// on, gone again once a scroll ends it.
#include <gtest/gtest.h>

#include <string>

#include "testing/desktop/text_mode_test_desktop.h"
#include "viewer/view_layout_test_fixture.h"

namespace zt::testing {
namespace {

constexpr int kScreenRows = 25;

class ViewFollowScreenTest : public ViewLayoutTest {
 protected:
  enum class Item { kMissing, kUnchecked, kChecked };
  // How "s&Ettings" shows "&Follow" while the menu is open.
  Item followItem() {
    Item item = Item::kMissing;
    desktop_.altLetter('p');
    desktop_.type("e");
    screen_.whenReached([&] {
      for (int r = 0; r < kScreenRows; ++r) {
        const std::string row = screen_.rowText(r);
        if (row.find("\u221AFollow") != std::string::npos) item = Item::kChecked;
        if (row.find(" Follow         Alt-B") != std::string::npos) item = Item::kUnchecked;
      }
    });
    desktop_.key(VK_ESCAPE);
    desktop_.key(VK_ESCAPE);
    desktop_.runUntilIdle();
    return item;
  }

  TextModeDesktop& screen_ = textModeDesktop(desktop_);
};

TEST_F(ViewFollowScreenTest, TheFollowItemIsCheckedWhileFollowingIsOn) {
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

}  // namespace
}  // namespace zt::testing
