/*
 * Checks that timers and watched descriptors reach the window procedure as messages, and that
 * marking a menu item answers its earlier state. The wake tests set up a request, pump the
 * dispatcher and look at the messages the windows saw; time moves only when the test advances its
 * clock. The menu test needs no window or pump.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "adapter/text/adapter_test_fixture.h"
#include "adapter/text/adapter_window.h"

namespace zt::testing {
namespace {

using WakeFunctionsTest = AdapterTest;

constexpr UINT kReadable = WM_USER + 7;

TEST_F(WakeFunctionsTest, ATimerSendsWmTimerWithItsIdUntilKilled) {
  HWND frame = frameWindow();
  HWND document = documentWindow(frame, 200, 80);
  pump();
  // Messages from creating the windows are dropped, so what follows comes from the timer.
  seenMessages().clear();
  EXPECT_EQ(SetTimer(document, 3, 250, nullptr), 3u);
  pump();
  EXPECT_TRUE(messages(WM_TIMER).empty());
  clock_.advanceTicks(5);
  pump();
  EXPECT_EQ(messages(WM_TIMER), (std::vector<SeenMessage>{{document, WM_TIMER, 3, 0}}));
  EXPECT_TRUE(KillTimer(document, 3));
  // The second kill fails because the first one already removed the timer.
  EXPECT_FALSE(KillTimer(document, 3));
  clock_.advanceTicks(50);
  pump();
  EXPECT_TRUE(messages(WM_TIMER).empty());

  // A timer with a callback is refused with 0 and a reported line, as only timers that send
  // WM_TIMER are carried out.
  EXPECT_EQ(SetTimer(document, 4, 250, [](HWND, UINT, UINT_PTR, DWORD) {}), 0u);
  EXPECT_EQ(sink_.lines, std::vector<std::string>{"SetTimer not rewritten.\n"});
  // The timer is still pending when its window closes, and the pump below must not deliver it.
  SetTimer(document, 5, 0, nullptr);
  DestroyWindow(document);
  EXPECT_EQ(SetTimer(document, 5, 0, nullptr), 0u);  // a handle that reaches nothing
  pump();
  EXPECT_TRUE(messages(WM_TIMER).empty());
}

TEST_F(WakeFunctionsTest, AWatchedDescriptorSendsTheChosenMessageOnce) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  HWND frame = frameWindow();
  pump();
  seenMessages().clear();
  EXPECT_TRUE(WatchDescriptor(frame, ends[0], kReadable));
  EXPECT_FALSE(WatchDescriptor(frame, -1, kReadable));
  pump();
  EXPECT_TRUE(messages(kReadable).empty());
  ASSERT_EQ(::write(ends[1], "x", 1), 1);
  pump();
  const auto descriptor = static_cast<WPARAM>(ends[0]);
  EXPECT_EQ(messages(kReadable), (std::vector<SeenMessage>{{frame, kReadable, descriptor, 0}}));
  // The byte is still unread in the pipe, so silence here shows that the watch ended after one
  // message, not that the data ran out.
  pump();
  EXPECT_TRUE(messages(kReadable).empty());
  EXPECT_TRUE(WatchDescriptor(frame, ends[0], kReadable));
  // Message 0 ends a watch. With the byte still waiting, the renewed watch would otherwise send
  // its message at the next pump.
  EXPECT_TRUE(WatchDescriptor(frame, ends[0], 0));  // ended again
  pump();
  EXPECT_TRUE(messages(kReadable).empty());
  ::close(ends[0]);
  ::close(ends[1]);
}

TEST_F(WakeFunctionsTest, CheckMenuItemMarksTheItemAndAnswersItsStateBefore) {
  HMENU menu = CreatePopupMenu();
  HMENU settings = CreatePopupMenu();
  AppendMenu(settings, MF_STRING, 120, "&Hex toggle");
  AppendMenu(settings, MF_STRING, 121, "&Follow");
  AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(settings), "s&Ettings");
  // The search by command starts at the outer menu and finds item 121 inside its submenu; the
  // answer is the state before the call, so the same call repeated below answers checked.
  EXPECT_EQ(CheckMenuItem(menu, 121, MF_BYCOMMAND | MF_CHECKED), DWORD{MF_UNCHECKED});
  EXPECT_NE(menuOf(settings)->items[1].flags & kMenuItemChecked, 0);
  EXPECT_EQ(menuOf(settings)->items[0].flags & kMenuItemChecked, 0);
  EXPECT_EQ(CheckMenuItem(menu, 121, MF_BYCOMMAND | MF_CHECKED), DWORD{MF_CHECKED});
  // Positions count from 0, so 1 is the second item, the one with id 121.
  EXPECT_EQ(CheckMenuItem(settings, 1, MF_BYPOSITION | MF_UNCHECKED), DWORD{MF_CHECKED});
  EXPECT_EQ(menuOf(settings)->items[1].flags & kMenuItemChecked, 0);
  EXPECT_EQ(CheckMenuItem(menu, 999, MF_CHECKED), static_cast<DWORD>(-1));
  // The submenu has positions 0 and 1 only; position 2, like the unknown id 999, answers -1.
  EXPECT_EQ(CheckMenuItem(settings, 2, MF_BYPOSITION | MF_CHECKED), static_cast<DWORD>(-1));
  DestroyMenu(menu);
  DestroyMenu(settings);
}

}  // namespace
}  // namespace zt::testing
