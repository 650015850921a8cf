// The keys of a view that start a command instead of moving it: the dialog
// each opens, and the search that "/"
// asks for, whose text keeps every letter typed into it.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "viewer/view_layout_test_fixture.h"

namespace zt::testing {
namespace {

constexpr std::int64_t kTop = 40;

struct CommandKeyCase {
  const char* name;
  const char* typed;  // typed as characters; null: the key F1
  const char* shows;  // a text of the dialog the key opens
};

constexpr CommandKeyCase kCommandKeys[] = {
    {"/", "/", "Search Text"},
    {"F1", nullptr, "Keys and Menus"},
};

// `count` lines "line <k>", with `special` in place of the lines named.
std::string linesWith(int count, const std::string& special, std::initializer_list<int> at) {
  std::string text;
  for (int k = 0; k < count; ++k) {
    bool replaced = std::find(at.begin(), at.end(), k) != at.end();
    text += (replaced ? special : "line " + std::to_string(k)) + "\n";
  }
  return text;
}

class ViewKeyCommandsTest : public ViewLayoutTest {};

TEST_F(ViewKeyCommandsTest, EachKeyOpensItsDialogAndEscLeavesTheViewWhereItWas) {
  ViewWindow* view = open(linesWith(200, "", {}));
  ASSERT_NE(view, nullptr);
  for (const CommandKeyCase& c : kCommandKeys) {
    SCOPED_TRACE(c.name);
    view->goToLine(kTop);
    bool shown = false;
    if (c.typed) {
      desktop_.type(c.typed);
    } else {
      desktop_.key(VK_F1);
    }
    desktop_.whenReached([&] { shown = desktop_.shows(c.shows); });
    desktop_.key(VK_ESCAPE);
    desktop_.runUntilIdle();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(desktop_.shows(c.shows));
    EXPECT_EQ(view->topLine(), kTop);
    EXPECT_EQ(GetFocus(), view->window());
  }
}

// The text holds every key a view takes as a pager's, Space included: in
// the dialog's field each is only a character.
TEST_F(ViewKeyCommandsTest, TheTextTypedAfterSlashIsSearchedForAndNFindsTheNextHit) {
  const std::string text = "a quick bug jumps over G/n";
  ViewWindow* view = open(linesWith(200, text, {120, 150}));
  ASSERT_NE(view, nullptr);
  view->position().caseSensitive = 1;
  view->position().regularExpression = 0;
  desktop_.type("/");
  desktop_.type(text.c_str());
  desktop_.key(VK_RETURN);
  desktop_.runUntilIdle();
  EXPECT_EQ(view->position().searchText.data(), text);
  EXPECT_EQ(view->topLine(), 120);
  desktop_.type("n");
  desktop_.runUntilIdle();
  EXPECT_EQ(view->topLine(), 150);
}

}  // namespace
}  // namespace zt::testing
