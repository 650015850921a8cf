// Timers on the offscreen desktop: WM_TIMER with the timer's id wakes
// GetMessage, a program that takes its messages late hears a timer once,
// and a killed timer or one of a window that ended posts nothing more.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <vector>

#include "adapter/qt/desktop_test_fixture.h"

namespace zt::testing {
namespace {

using TimerFunctionsTest = DesktopTest;

// Qt's loop runs for `milliseconds` and what it posted stays queued.
void runLoopFor(int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < milliseconds)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
}

std::vector<WPARAM> timersQueued(const std::vector<MSG>& taken, HWND window) {
  std::vector<WPARAM> ids;
  for (const MSG& message : taken) {
    if (message.message == WM_TIMER && message.hwnd == window) ids.push_back(message.wParam);
  }
  return ids;
}

TEST_F(TimerFunctionsTest, ATimerWakesGetMessageWithItsIdEachIntervalUntilKilled) {
  HWND main = frame();
  HWND child = view(main, 300, 200);
  drainQueue();
  ASSERT_EQ(SetTimer(child, 7, 20, nullptr), 7u);
  for (int tick = 0; tick < 2; ++tick) {
    MSG message{};
    ASSERT_TRUE(GetMessage(&message, nullptr, 0, 0));
    EXPECT_EQ(message.hwnd, child);
    EXPECT_EQ(message.message, UINT{WM_TIMER});
    EXPECT_EQ(message.wParam, 7u);
  }
  EXPECT_TRUE(KillTimer(child, 7));
  drainQueue();
  runLoopFor(100);
  EXPECT_TRUE(timersQueued(drainQueue(), child).empty());
  EXPECT_FALSE(KillTimer(child, 7));
}

TEST_F(TimerFunctionsTest, AProgramThatTakesItsMessagesLateHearsEachTimerOnce) {
  HWND main = frame();
  HWND child = view(main, 300, 200);
  drainQueue();
  ASSERT_EQ(SetTimer(child, 1, 5, nullptr), 1u);
  ASSERT_EQ(SetTimer(child, 2, 5, nullptr), 2u);
  runLoopFor(100);
  EXPECT_EQ(timersQueued(drainQueue(), child), (std::vector<WPARAM>{1, 2}));
  KillTimer(child, 1);
  KillTimer(child, 2);
}

TEST_F(TimerFunctionsTest, NoTimerIsSetWithACallbackOrForAWindowThatIsNotThere) {
  HWND main = frame();
  HWND child = view(main, 300, 200);
  EXPECT_EQ(SetTimer(child, 3, 10, [](HWND, UINT, UINT_PTR, DWORD) {}), 0u);
  EXPECT_EQ(SetTimer(nullptr, 3, 10, nullptr), 0u);
  EXPECT_FALSE(KillTimer(child, 3));
}

TEST_F(TimerFunctionsTest, ATimerEndsWithItsWindow) {
  HWND main = frame();
  HWND child = view(main, 300, 200);
  ASSERT_EQ(SetTimer(child, 4, 5, nullptr), 4u);
  ASSERT_EQ(SetTimer(main, 5, 5, nullptr), 5u);
  DestroyWindow(child);
  drainQueue();
  runLoopFor(60);
  std::vector<MSG> taken = drainQueue();
  EXPECT_TRUE(timersQueued(taken, child).empty());
  EXPECT_EQ(timersQueued(taken, main), std::vector<WPARAM>{5});
  EXPECT_FALSE(KillTimer(child, 4));
  EXPECT_TRUE(KillTimer(main, 5));
}

}  // namespace
}  // namespace zt::testing
