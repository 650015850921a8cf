// The keys of a view, one table of keys and the places they leave the
// view at: sent as the key messages of the interface, and pressed on the
// test desktop, whose window system sends those messages for the view's
// window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewer/view_layout_test_fixture.h"

namespace zt::testing {
namespace {

constexpr int kLines = 200;
constexpr std::int64_t kTop = 50;
constexpr int kLeft = 20;

struct KeyCase {
  const char* name;
  UINT message;  // WM_KEYDOWN or WM_CHAR
  WPARAM wParam;
  unsigned held;
  bool handled;
  std::int64_t top;
  int left;
};

// `page` is the view's rows, a partly shown last one included; the last
// page starts `wholeRows` lines before the end.
std::vector<KeyCase> keyCases(std::int64_t page, std::int64_t wholeRows) {
  const std::int64_t lastPage = kLines - wholeRows;
  return {
      {"Up", WM_KEYDOWN, VK_UP, 0, true, kTop - 1, kLeft},
      {"Down", WM_KEYDOWN, VK_DOWN, 0, true, kTop + 1, kLeft},
      {"Shift+Down", WM_KEYDOWN, VK_DOWN, kShiftHeld, true, kTop + 1, kLeft},
      {"Page Up", WM_KEYDOWN, VK_PRIOR, 0, true, kTop - page, kLeft},
      {"Page Down", WM_KEYDOWN, VK_NEXT, 0, true, kTop + page, kLeft},
      {"Left", WM_KEYDOWN, VK_LEFT, 0, true, kTop, kLeft - 1},
      {"Right", WM_KEYDOWN, VK_RIGHT, 0, true, kTop, kLeft + 1},
      {"Ctrl+Left", WM_KEYDOWN, VK_LEFT, kControlHeld, true, kTop, kLeft - 8},
      {"Ctrl+Right", WM_KEYDOWN, VK_RIGHT, kControlHeld, true, kTop, kLeft + 8},
      {"Home", WM_KEYDOWN, VK_HOME, 0, true, 0, 0},
      {"End", WM_KEYDOWN, VK_END, 0, true, lastPage, 0},
      {"Ctrl+Page Up", WM_KEYDOWN, VK_PRIOR, kControlHeld, true, 0, 0},
      {"Ctrl+Page Down", WM_KEYDOWN, VK_NEXT, kControlHeld, true, lastPage, 0},
      {"Ctrl+Up", WM_KEYDOWN, VK_UP, kControlHeld, false, kTop, kLeft},
      {"Ctrl+Down", WM_KEYDOWN, VK_DOWN, kControlHeld, false, kTop, kLeft},
      {"Ctrl+Home", WM_KEYDOWN, VK_HOME, kControlHeld, false, kTop, kLeft},
      {"Ctrl+End", WM_KEYDOWN, VK_END, kControlHeld, false, kTop, kLeft},
      {"j", WM_CHAR, 'j', 0, true, kTop + 1, kLeft},
      {"k", WM_CHAR, 'k', 0, true, kTop - 1, kLeft},
      {"Space", WM_CHAR, ' ', 0, true, kTop + page, kLeft},
      {"b", WM_CHAR, 'b', 0, true, kTop - page, kLeft},
      {"g", WM_CHAR, 'g', 0, true, 0, 0},
      {"G", WM_CHAR, 'G', kShiftHeld, true, lastPage, 0},
      {"J", WM_CHAR, 'J', kShiftHeld, false, kTop, kLeft},
      {"x", WM_CHAR, 'x', 0, false, kTop, kLeft},
  };
}

std::string numberedLines() {
  std::string text;
  for (int n = 1; n <= kLines; ++n) text += "line " + std::to_string(n) + "\n";
  return text;
}

class ViewKeysTest : public ViewLayoutTest {
 protected:
  void SetUp() override {
    view_ = open(numberedLines());
    ASSERT_NE(view_, nullptr);
    ASSERT_GT(view_->visibleRows(), 3);
    ASSERT_LT(view_->visibleRows(), kTop);
  }
  void TearDown() override { holdKeys(0); }

  void standAtTheStart() {
    view_->goToLine(kTop);
    SendMessage(view_->window(), WM_HSCROLL, SB_THUMBPOSITION, kLeft / 10);
    ASSERT_EQ(view_->topLine(), kTop);
    ASSERT_EQ(view_->leftColumn(), kLeft);
    // Drawn before the key, as a user sees it: a desktop that paints
    // later drops a scroll while a paint is pending.
    desktop_.runUntilIdle();
  }
  static void holdKeys(unsigned held) {
    BYTE states[256] = {};
    states[VK_CONTROL] = (held & kControlHeld) ? 0x80 : 0;
    states[VK_SHIFT] = (held & kShiftHeld) ? 0x80 : 0;
    SetKeyboardState(states);
  }
  // The view's outer height made to hold `rows` text rows.
  void showRows(int rows) {
    HDC dc = GetDC(view_->window());
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    ReleaseDC(view_->window(), dc);
    RECT client{};
    GetClientRect(view_->window(), &client);
    const int width = client.right + 2 * metrics.tmAveCharWidth;
    int height = (rows + 4) * metrics.tmHeight;
    SetWindowPos(view_->window(), nullptr, 0, 0, width, height, 0);
    height += (rows - view_->visibleRows()) * metrics.tmHeight;
    SetWindowPos(view_->window(), nullptr, 0, 0, width, height, 0);
    desktop_.runUntilIdle();
  }

  ViewWindow* view_ = nullptr;
};

TEST_F(ViewKeysTest, KeyMessagesMoveTheView) {
  for (const KeyCase& key : keyCases(view_->visibleRows(), view_->wholeRows())) {
    SCOPED_TRACE(key.name);
    standAtTheStart();
    holdKeys(key.held);
    LRESULT answer = SendMessage(view_->window(), key.message, key.wParam, 0);
    holdKeys(0);
    EXPECT_EQ(answer == 0, key.handled);
    EXPECT_EQ(view_->topLine(), key.top);
    EXPECT_EQ(view_->leftColumn(), key.left);
  }
}

TEST_F(ViewKeysTest, KeysPressedOnTheDesktopMoveTheViewAlike) {
  for (const KeyCase& key : keyCases(view_->visibleRows(), view_->wholeRows())) {
    SCOPED_TRACE(key.name);
    standAtTheStart();
    if (key.message == WM_CHAR) {
      const char typed[] = {static_cast<char>(key.wParam), '\0'};
      desktop_.type(typed);
    } else {
      desktop_.key(key.wParam, key.held);
    }
    desktop_.runUntilIdle();
    EXPECT_EQ(view_->topLine(), key.top);
    EXPECT_EQ(view_->leftColumn(), key.left);
  }
}

// End shows the last page however few rows the view has.
TEST_F(ViewKeysTest, EndInAViewOfThreeRowsShowsTheLastPage) {
  showRows(3);
  ASSERT_EQ(view_->visibleRows(), 3);
  desktop_.key(VK_END);
  desktop_.runUntilIdle();
  EXPECT_EQ(view_->topLine(), kLines - 3);
  desktop_.key(VK_HOME);
  desktop_.runUntilIdle();
  EXPECT_EQ(view_->topLine(), 0);
}

}  // namespace
}  // namespace zt::testing
