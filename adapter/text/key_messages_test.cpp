/*
 * Pushes keys into the fixture's input and checks what PeekMessage makes of them. One test removes
 * each key as it is read and compares the whole message; the other looks without removing, asks
 * for ranges that leave a key waiting, and asks for ranges that are refused. Refusals are reported
 * to sink_, so its lines are checked in both.
 */
#include <gtest/gtest.h>

#include "adapter/text/adapter_test_fixture.h"
#include "textwin/input/keys.h"
#include "textwin/windows/event_codes.h"
#include "textwin/windows/event_dispatch.h"

namespace zt::testing {
namespace {

using KeyMessagesTest = AdapterTest;

TEST_F(KeyMessagesTest, EachKeyWaitingIsAKeyDownMessage) {
  const struct {
    std::uint16_t key;
    std::uint8_t shift;
    UINT message;
    WPARAM virtualKey;
  } cases[] = {
      {kKeyEsc, 0, WM_KEYDOWN, VK_ESCAPE},
      {0x1E61, 0, WM_KEYDOWN, 'A'},           // a
      {0x1E41, kShiftLeft, WM_KEYDOWN, 'A'},  // A
      {0x0837, 0, WM_KEYDOWN, '7'},
      {zt::altKey(0x2D), kShiftAlt, WM_SYSKEYDOWN, 'X'},
      {kKeyEnter, 0, WM_KEYDOWN, VK_RETURN},
      {kKeyDown, 0, WM_KEYDOWN, VK_DOWN},
      {kKeyPgUp, 0, WM_KEYDOWN, VK_PRIOR},
      {kKeyF1 + 4 * 0x100, 0, WM_KEYDOWN, VK_F1 + 4},
      {kKeyF12, 0, WM_KEYDOWN, VK_F1 + 11},
      {0x332C, 0, WM_KEYDOWN, 0},  // a comma has no virtual key of its own
  };
  // The message carries the handle of the active window, so the frame needs the focus before the
  // hwnd check below can hold.
  HWND frame = frameWindow();
  SetFocus(frame);
  ASSERT_EQ(GetFocus(), frame);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    input_.pushKey(c.key, c.shift);
    MSG message{};
    ASSERT_TRUE(PeekMessage(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
    EXPECT_EQ(message.message, c.message);
    EXPECT_EQ(message.wParam, c.virtualKey);
    // The low word is always 1 and the scan code starts at bit 16.
    EXPECT_EQ(message.lParam, static_cast<LPARAM>(1 | (keyScanCode(c.key) << 16)));
    EXPECT_EQ(message.hwnd, frame);
    // The first call must have taken the key, or the next case would read this one again.
    EXPECT_FALSE(PeekMessage(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
  }
  EXPECT_TRUE(sink_.lines.empty());
}

TEST_F(KeyMessagesTest, OnlyRemoveTakesTheKeyAndOtherMessagesAreNotOffered) {
  frameWindow();
  input_.pushKey(kKeyEsc);
  input_.pushKey(0x1E61);
  MSG message{};
  for (int look = 0; look < 2; ++look) {
    ASSERT_TRUE(PeekMessage(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE));
    EXPECT_EQ(message.wParam, VK_ESCAPE);
  }
  // An Alt combination is no WM_KEYDOWN: the oldest key stays.
  ASSERT_TRUE(PeekMessage(&message, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
  ASSERT_TRUE(PeekMessage(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
  EXPECT_EQ(message.wParam, 'A');
  input_.pushKey(zt::altKey(0x2D), kShiftAlt);
  // The range is tested before anything is removed, so the Alt key is still there for the next
  // call.
  EXPECT_FALSE(PeekMessage(&message, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
  EXPECT_TRUE(PeekMessage(&message, nullptr, WM_SYSKEYDOWN, WM_SYSKEYDOWN, PM_REMOVE));

  input_.pushKey(kKeyEsc);
  // A range that starts below WM_KEYFIRST or ends above WM_KEYLAST is refused before the input is
  // looked at. Each of the two calls reports one line, and Esc stays waiting.
  EXPECT_FALSE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_FALSE(PeekMessage(&message, nullptr, WM_KEYFIRST, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(sink_.lines, (std::vector<std::string>{"PeekMessage not rewritten.\n",
                                                   "PeekMessage not rewritten.\n"}));
  // The key stays for the dispatcher.
  std::uint16_t key = 0;
  std::uint8_t shift = 0;
  EXPECT_TRUE(PeekKey(key, shift, false));
  EXPECT_EQ(key, kKeyEsc);
}

}  // namespace
}  // namespace zt::testing
