/*
 * Runs the window functions against real Qt widgets, from creation through placing, show states
 * and closing to destruction. A test typically takes a frame and a view from the fixture, clears
 * the heard messages so that those of creation do not count, makes the call and checks both the
 * answers and what the window procedure heard. Closing goes through the queue instead, and the
 * test dispatches the message by hand.
 */
#include <QMdiSubWindow>

#include "adapter/qt/desktop_test_fixture.h"

namespace zt::testing {
namespace {

using WindowFunctionsTest = DesktopTest;

TEST_F(WindowFunctionsTest, CreateWindowSendsWmCreateWithItsParameterBeforeItReturns) {
  HWND main = frame();
  int parameter = 0;
  HWND created = nullptr;
  // This runs inside CreateWindow, so the handle it stores shows that WM_CREATE came before the
  // call returned, and the 42 must still be there afterwards.
  reaction() = [&](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == WM_CREATE) {
      auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
      EXPECT_EQ(create->lpCreateParams, &parameter);
      EXPECT_EQ(create->hwndParent, main);
      created = window;
      // The window long is there to bind an object to during WM_CREATE.
      EXPECT_EQ(SetWindowLongPtr(window, 0, 42), 0);
    }
    return DefWindowProc(window, message, wParam, lParam);
  };
  HWND child = CreateWindow(kTestClass, "View", WS_CHILD, 0, 0, 200, 100, main, nullptr, nullptr,
                            &parameter);
  EXPECT_EQ(created, child);
  EXPECT_EQ(GetWindowLongPtr(child, 0), 42);
  EXPECT_EQ(GetParent(child), main);
  EXPECT_EQ(GetWindow(main, GW_CHILD), child);
}

TEST_F(WindowFunctionsTest, ClientRectanglesEndJustPastTheLastPixel) {
  HWND main = frame();
  HWND child = view(main, 300, 200, 0);
  RECT client{};
  GetClientRect(child, &client);
  QWidget* area = clientOf(child);
  EXPECT_EQ(client.left, 0);
  EXPECT_EQ(client.top, 0);
  EXPECT_EQ(client.right, area->width());
  EXPECT_EQ(client.bottom, area->height());
  // A view with bars gives them their room out of its client area.
  HWND barred = view(main, 300, 200);
  RECT smaller{};
  GetClientRect(barred, &smaller);
  // Both views are 300 by 200 outside, so the difference comes from the bars.
  EXPECT_LT(smaller.right, client.right);
  EXPECT_LT(smaller.bottom, client.bottom);
  RECT place{};
  GetWindowRect(child, &place);
  EXPECT_EQ(place.right - place.left, 300);
  EXPECT_EQ(place.bottom - place.top, 200);
}

TEST_F(WindowFunctionsTest, SetWindowPosPlacesAViewInTheFrameClientAndSendsWmSize) {
  HWND main = frame();
  HWND child = view(main, 300, 200);
  heard().clear();
  ASSERT_TRUE(SetWindowPos(child, nullptr, 40, 30, 360, 240, SWP_NOZORDER));
  settle();
  RECT place{};
  GetWindowRect(child, &place);
  POINT corner{place.left, place.top};
  // GetWindowRect answers in screen coordinates, but a child is placed in its parent's client
  // coordinates, so the corner is converted before it is compared with 40, 30.
  ScreenToClient(main, &corner);
  EXPECT_EQ(corner.x, 40);
  EXPECT_EQ(corner.y, 30);
  EXPECT_EQ(place.right - place.left, 360);
  auto sizes = heardOf(WM_SIZE);
  ASSERT_FALSE(sizes.empty());
  RECT client{};
  GetClientRect(child, &client);
  // A resize may send several WM_SIZE messages; the last holds the final size, width in the low
  // word and height in the high word.
  EXPECT_EQ(sizes.back().window, child);
  EXPECT_EQ(sizes.back().wParam, SIZE_RESTORED);
  EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(sizes.back().lParam)), client.right);
  EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(sizes.back().lParam)), client.bottom);
}

TEST_F(WindowFunctionsTest, MaximisingAndMinimisingAViewSayWhichInWmSize) {
  HWND main = frame();
  HWND child = view(main, 300, 200);
  heard().clear();
  ShowWindow(child, SW_SHOWMAXIMIZED);
  settle();
  EXPECT_TRUE(IsZoomed(child));
  auto sizes = heardOf(WM_SIZE);
  ASSERT_FALSE(sizes.empty());
  EXPECT_EQ(sizes.back().wParam, SIZE_MAXIMIZED);
  // Cleared again so that the messages of maximising cannot pass for those of minimising.
  heard().clear();
  ShowWindow(child, SW_MINIMIZE);
  settle();
  EXPECT_TRUE(IsIconic(child));
  sizes = heardOf(WM_SIZE);
  ASSERT_FALSE(sizes.empty());
  EXPECT_EQ(sizes.back().wParam, SIZE_MINIMIZED);
}

TEST_F(WindowFunctionsTest, ADestroyedWindowHearsWmDestroyAfterItsChildrenAndReachesNothing) {
  HWND main = CreateWindow(kTestClass, "Frame", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr,
                           nullptr, nullptr, nullptr);
  HWND first = view(main, 100, 100);
  HWND second = view(main, 100, 100);
  SetWindowText(second, "kept");
  heard().clear();
  EXPECT_TRUE(DestroyWindow(main));
  auto destroyed = heardOf(WM_DESTROY);
  // Two views and the frame: the children hear it in creation order, their parent last.
  ASSERT_EQ(destroyed.size(), 3u);
  EXPECT_EQ(destroyed[0].window, first);
  EXPECT_EQ(destroyed[1].window, second);
  EXPECT_EQ(destroyed[2].window, main);
  // Starts non-empty, so the empty string below proves that the call wrote a terminator even for a
  // dead handle.
  char text[8] = "x";
  EXPECT_EQ(GetWindowText(second, text, sizeof text), 0);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(GetParent(second), nullptr);
  EXPECT_FALSE(DestroyWindow(second));
  EXPECT_FALSE(PostMessage(second, WM_USER, 0, 0));
}

TEST_F(WindowFunctionsTest, TheCloseButtonPostsWmCloseAndItsDefaultDestroysTheWindow) {
  HWND main = frame();
  HWND child = view(main, 200, 100);
  auto* sub = qobject_cast<QMdiSubWindow*>(qt::liveRecord(child)->widget.data());
  ASSERT_NE(sub, nullptr);
  // The close event is refused and turned into a posted WM_CLOSE, so the view still stands.
  sub->close();
  std::vector<MSG> taken = drainQueue();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].hwnd, child);
  EXPECT_EQ(taken[0].message, UINT{WM_CLOSE});
  // Still there until the procedure answers.
  EXPECT_NE(qt::liveRecord(child), nullptr);
  DispatchMessage(&taken[0]);
  EXPECT_EQ(qt::liveRecord(child), nullptr);
  EXPECT_EQ(heardOf(WM_DESTROY).size(), 1u);
}

TEST_F(WindowFunctionsTest, WindowBytesBoundTheWindowLong) {
  WNDCLASS narrow{};
  narrow.lpfnWndProc = RecordingProcedure;
  narrow.cbWndExtra = 2;
  narrow.lpszClassName = "ZtQtNarrow";
  ASSERT_TRUE(RegisterClass(&narrow));
  HWND window = CreateWindow("ZtQtNarrow", "Narrow", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                             nullptr, nullptr, nullptr);
  // Two bytes cannot hold a LONG_PTR, so the 7 is not stored. A successful first call would also
  // return 0, the previous value; the read that follows tells the two apart.
  EXPECT_EQ(SetWindowLongPtr(window, 0, 7), 0);
  EXPECT_EQ(GetWindowLongPtr(window, 0), 0);
  DestroyWindow(window);
}

TEST_F(WindowFunctionsTest, CaptionsKeepTheBytesAndShowControlCharactersAsGlyphs) {
  HWND main = frame();
  HWND child = view(main, 200, 100);
  // The literal is split because a hex escape takes in every hex digit after it, and b is one.
  SetWindowText(child,
                "a\x01"
                "b\xE9");
  char text[16] = {};
  GetWindowText(child, text, sizeof text);
  EXPECT_STREQ(text,
               "a\x01"
               "b\xE9");
  // The title shows the glyphs of code page 437: byte 01 as U+263A and byte E9 as U+0398.
  EXPECT_EQ(qt::liveRecord(child)->widget->windowTitle(), QString::fromUtf16(u"a\u263Ab\u0398"));
}

}  // namespace
}  // namespace zt::testing
