// Watched descriptors on the offscreen desktop: a pipe's bytes and its end
// wake GetMessage with the window's message, once a watch; a watch ended
// with a message of 0 or by its window's end posts nothing.
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <chrono>
#include <thread>
#include <vector>

#include "adapter/qt/desktop_test_fixture.h"

namespace zt::testing {
namespace {

constexpr UINT kReadable = WM_USER + 5;
// Ends a GetMessage that the watch does not wake, instead of a hang.
constexpr UINT_PTR kPatienceTimer = 99;

class DescriptorWatchTest : public DesktopTest {
 protected:
  DescriptorWatchTest() { EXPECT_EQ(::pipe(ends_), 0); }
  ~DescriptorWatchTest() override {
    for (int end : ends_) {
      if (end >= 0) ::close(end);
    }
  }
  void closeWriter() {
    ::close(ends_[1]);
    ends_[1] = -1;
  }
  // The messages of either watch posted while Qt's loop runs for
  // `milliseconds`.
  std::vector<MSG> readableAfter(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    std::vector<MSG> readable;
    for (const MSG& message : drainQueue()) {
      if (message.message == kReadable || message.message == kReadable + 1)
        readable.push_back(message);
    }
    return readable;
  }

  int ends_[2] = {-1, -1};
};

// GetMessage sleeps in Qt's loop; the byte another thread writes wakes it.
TEST_F(DescriptorWatchTest, BytesThatComeWakeGetMessageOnceAWatch) {
  HWND main = frame();
  HWND child = view(main, 300, 200);
  drainQueue();
  ASSERT_TRUE(WatchDescriptor(child, ends_[0], kReadable));
  EXPECT_TRUE(readableAfter(50).empty());
  ASSERT_EQ(SetTimer(child, kPatienceTimer, 3000, nullptr), kPatienceTimer);
  std::thread writer([end = ends_[1]] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(::write(end, "x", 1), 1);
  });
  MSG message{};
  ASSERT_TRUE(GetMessage(&message, nullptr, 0, 0));
  writer.join();
  KillTimer(child, kPatienceTimer);
  EXPECT_EQ(message.message, kReadable);
  EXPECT_EQ(message.hwnd, child);
  EXPECT_EQ(message.wParam, static_cast<WPARAM>(ends_[0]));
  // The byte is still there, but the watch has ended.
  EXPECT_TRUE(readableAfter(50).empty());
  ASSERT_TRUE(WatchDescriptor(child, ends_[0], kReadable));
  EXPECT_EQ(readableAfter(50).size(), 1u);
}

TEST_F(DescriptorWatchTest, TheEndOfThePipeIsReadyToo) {
  HWND main = frame();
  HWND child = view(main, 300, 200);
  drainQueue();
  ASSERT_TRUE(WatchDescriptor(child, ends_[0], kReadable));
  closeWriter();
  EXPECT_EQ(readableAfter(50).size(), 1u);
}

TEST_F(DescriptorWatchTest, AWatchEndedOrOfAWindowThatEndedPostsNothing) {
  HWND main = frame();
  HWND child = view(main, 300, 200);
  HWND other = view(main, 300, 200);
  drainQueue();
  ASSERT_TRUE(WatchDescriptor(child, ends_[0], kReadable));
  ASSERT_TRUE(WatchDescriptor(other, ends_[0], kReadable + 1));
  EXPECT_TRUE(WatchDescriptor(child, ends_[0], 0));
  DestroyWindow(other);
  ASSERT_EQ(::write(ends_[1], "x", 1), 1);
  EXPECT_TRUE(readableAfter(50).empty());
  EXPECT_FALSE(WatchDescriptor(child, -1, kReadable));
  EXPECT_FALSE(WatchDescriptor(nullptr, ends_[0], kReadable));
}

}  // namespace
}  // namespace zt::testing
