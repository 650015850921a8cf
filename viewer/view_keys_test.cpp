// The keys of a view, one table of keys and the places they leave the
// view at: sent as the key messages of the interface, and typed on the
// text-mode desktop, which sends those messages for the view's window.
#include <gtest/gtest.h>

#include <string>

#include "viewer/view_layout_test_fixture.h"

namespace zt::testing {
namespace {

constexpr int kLines = 200;
constexpr std::int64_t kTop = 50;
constexpr int kLeft = 20;
// The view's rows: the full screen less its title row and bottom border.
constexpr int kPage = 23;
constexpr std::int64_t kLastPage = kLines - kPage;

struct KeyCase {
  const char* name;
  UINT message;  // WM_KEYDOWN or WM_CHAR
  WPARAM wParam;
  bool control;
  bool shift;
  std::uint16_t typed;  // the same key on the text-mode desktop
  std::uint8_t typedShift;
  bool handled;
  std::int64_t top;
  int left;
};

constexpr KeyCase kKeys[] = {
    {"Up", WM_KEYDOWN, VK_UP, false, false, kKeyUp, 0, true, kTop - 1, kLeft},
    {"Down", WM_KEYDOWN, VK_DOWN, false, false, kKeyDown, 0, true, kTop + 1, kLeft},
    {"Shift+Down", WM_KEYDOWN, VK_DOWN, false, true, kKeyDown, kShiftLeft, true, kTop + 1, kLeft},
    {"Page Up", WM_KEYDOWN, VK_PRIOR, false, false, kKeyPgUp, 0, true, kTop - kPage, kLeft},
    {"Page Down", WM_KEYDOWN, VK_NEXT, false, false, kKeyPgDn, 0, true, kTop + kPage, kLeft},
    {"Left", WM_KEYDOWN, VK_LEFT, false, false, kKeyLeft, 0, true, kTop, kLeft - 1},
    {"Right", WM_KEYDOWN, VK_RIGHT, false, false, kKeyRight, 0, true, kTop, kLeft + 1},
    {"Ctrl+Left", WM_KEYDOWN, VK_LEFT, true, false, kKeyCtrlLeft, kShiftCtrl, true, kTop,
     kLeft - 8},
    {"Ctrl+Right", WM_KEYDOWN, VK_RIGHT, true, false, kKeyCtrlRight, kShiftCtrl, true, kTop,
     kLeft + 8},
    {"Home", WM_KEYDOWN, VK_HOME, false, false, kKeyHome, 0, true, 0, 0},
    {"End", WM_KEYDOWN, VK_END, false, false, kKeyEnd, 0, true, kLastPage, 0},
    {"Ctrl+Page Up", WM_KEYDOWN, VK_PRIOR, true, false, kKeyCtrlPgUp, kShiftCtrl, true, 0, 0},
    {"Ctrl+Page Down", WM_KEYDOWN, VK_NEXT, true, false, kKeyCtrlPgDn, kShiftCtrl, true, kLastPage,
     0},
    {"Ctrl+Up", WM_KEYDOWN, VK_UP, true, false, kKeyCtrlUp, kShiftCtrl, false, kTop, kLeft},
    {"Ctrl+Down", WM_KEYDOWN, VK_DOWN, true, false, kKeyCtrlDown, kShiftCtrl, false, kTop, kLeft},
    {"Ctrl+Home", WM_KEYDOWN, VK_HOME, true, false, kKeyCtrlHome, kShiftCtrl, false, kTop, kLeft},
    {"Ctrl+End", WM_KEYDOWN, VK_END, true, false, kKeyCtrlEnd, kShiftCtrl, false, kTop, kLeft},
    {"j", WM_CHAR, 'j', false, false, 0x246A, 0, true, kTop + 1, kLeft},
    {"k", WM_CHAR, 'k', false, false, 0x256B, 0, true, kTop - 1, kLeft},
    {"Space", WM_CHAR, ' ', false, false, kKeySpace, 0, true, kTop + kPage, kLeft},
    {"b", WM_CHAR, 'b', false, false, 0x3062, 0, true, kTop - kPage, kLeft},
    {"g", WM_CHAR, 'g', false, false, 0x2267, 0, true, 0, 0},
    {"G", WM_CHAR, 'G', false, true, 0x2247, kShiftLeft, true, kLastPage, 0},
    {"J", WM_CHAR, 'J', false, true, 0x244A, kShiftLeft, false, kTop, kLeft},
    {"x", WM_CHAR, 'x', false, false, 0x2D78, 0, false, kTop, kLeft},
};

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
    ASSERT_EQ(view_->visibleRows(), kPage);
  }
  void TearDown() override { holdKeys(false, false); }

  void standAtTheStart() {
    view_->goToLine(kTop);
    SendMessage(view_->window(), WM_HSCROLL, SB_THUMBPOSITION, kLeft / 10);
    ASSERT_EQ(view_->topLine(), kTop);
    ASSERT_EQ(view_->leftColumn(), kLeft);
  }
  static void holdKeys(bool control, bool shift) {
    BYTE states[256] = {};
    states[VK_CONTROL] = control ? 0x80 : 0;
    states[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(states);
  }

  ViewWindow* view_ = nullptr;
};

TEST_F(ViewKeysTest, KeyMessagesMoveTheView) {
  for (const KeyCase& key : kKeys) {
    SCOPED_TRACE(key.name);
    standAtTheStart();
    holdKeys(key.control, key.shift);
    LRESULT answer = SendMessage(view_->window(), key.message, key.wParam, 0);
    holdKeys(false, false);
    EXPECT_EQ(answer == 0, key.handled);
    EXPECT_EQ(view_->topLine(), key.top);
    EXPECT_EQ(view_->leftColumn(), key.left);
  }
}

TEST_F(ViewKeysTest, KeysTypedOnTheTextDesktopMoveTheViewAlike) {
  for (const KeyCase& key : kKeys) {
    SCOPED_TRACE(key.name);
    standAtTheStart();
    desktop_.key(key.typed, key.typedShift);
    desktop_.runUntilIdle();
    EXPECT_EQ(view_->topLine(), key.top);
    EXPECT_EQ(view_->leftColumn(), key.left);
  }
}

// End shows the last page however few rows the view has.
TEST_F(ViewKeysTest, EndInAViewOfThreeRowsShowsTheLastPage) {
  SetWindowPos(view_->window(), nullptr, 0, 0, 40 * 8, 5 * 8, 0);
  desktop_.runUntilIdle();
  ASSERT_EQ(view_->visibleRows(), 3);
  desktop_.key(kKeyEnd);
  desktop_.runUntilIdle();
  EXPECT_EQ(view_->topLine(), kLines - 3);
  desktop_.key(kKeyHome);
  desktop_.runUntilIdle();
  EXPECT_EQ(view_->topLine(), 0);
}

}  // namespace
}  // namespace zt::testing
