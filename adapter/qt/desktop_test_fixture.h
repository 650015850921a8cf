// The offscreen desktop for the layer's tests: Qt's application object for
// the whole test program, a registered class whose procedure records what
// it hears, and helpers that make a frame, a view and a dialog.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>
#include <functional>
#include <vector>

#include "adapter/dialog_template_bytes_test.h"
#include "adapter/qt/desktop_session.h"
#include "adapter/qt/window_record.h"
#include "adapter/windows_interface.h"

namespace zt::testing {

// Qt keeps references to argc and argv for as long as its application object lives, so they are
// static here and not locals of SetUp.
class OffscreenDesktop : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "zt_qt_adapter_tests";
    static char* argv[] = {name, nullptr};
    ASSERT_TRUE(qt::StartDesktop(name, argc, argv));
  }
  void TearDown() override { qt::StopDesktop(); }
};

// The initializer runs before main and registers the environment; being inline, the variable is
// initialized once however many test files include this header. GoogleTest owns and deletes the
// object.
inline const bool kDesktopRegistered =
    (::testing::AddGlobalTestEnvironment(new OffscreenDesktop), true);

struct Heard {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

inline std::vector<Heard>& heard() {
  static std::vector<Heard> messages;
  return messages;
}

// What the procedure does beyond recording, per test.
inline std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>& reaction() {
  static std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)> react;
  return react;
}

// The message is recorded before anything reacts to it, so messages sent during the reaction come
// after it in the list. A reaction replaces DefWindowProc: one that wants the default handling has
// to call it itself.
inline LRESULT RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  heard().push_back({window, message, wParam, lParam});
  if (reaction()) return reaction()(window, message, wParam, lParam);
  return DefWindowProc(window, message, wParam, lParam);
}

inline BOOL RecordingDialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  heard().push_back({window, message, wParam, lParam});
  if (reaction()) return static_cast<BOOL>(reaction()(window, message, wParam, lParam));
  // Without a reaction only WM_INITDIALOG is answered with 1; the rest count as not handled.
  return message == WM_INITDIALOG ? 1 : 0;
}

// Lets Qt deliver what it has: paints, sizes, posted events.
inline void settleDesktop() {
  // Events handled in one round may post new ones, so a few rounds are run.
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

inline constexpr char kTestClass[] = "ZtQtTest";

class DesktopTest : public ::testing::Test {
 protected:
  DesktopTest() {
    // Cleared here because the windows ended by the previous test's destructor were still
    // recorded.
    heard().clear();
    reaction() = nullptr;
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = RecordingProcedure;
    // Room for one pointer-sized value per window.
    windowClass.cbWndExtra = sizeof(LONG_PTR);
    windowClass.lpszClassName = kTestClass;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    RegisterClass(&windowClass);
  }
  ~DesktopTest() override {
    // Dropped before the windows end: the reaction may refer to locals of the test body, which are
    // gone by now, and DestroyWindow still sends messages.
    reaction() = nullptr;
    for (HWND window : made_) DestroyWindow(window);
    settle();
  }

  HWND frame(int width = 800, int height = 600) {
    HWND made = CreateWindow(kTestClass, "Frame", WS_OVERLAPPEDWINDOW, 0, 0, width, height, nullptr,
                             nullptr, nullptr, nullptr);
    made_.push_back(made);
    ShowWindow(made, SW_SHOW);
    settle();
    return made;
  }
  // Not added to `made_`: a view is a child and ends with its parent.
  HWND view(HWND parent, int width, int height, DWORD style = WS_VSCROLL | WS_HSCROLL,
            void* parameter = nullptr) {
    HWND made = CreateWindow(kTestClass, "View", WS_CHILD | style, 0, 0, width, height, parent,
                             nullptr, nullptr, parameter);
    ShowWindow(made, SW_SHOW);
    settle();
    return made;
  }

  static void settle() { settleDesktop(); }

  static QWidget* clientOf(HWND window) {
    qt::WindowRecord* record = qt::liveRecord(window);
    return record ? record->client.data() : nullptr;
  }

  // Returns copies, so messages heard later do not change the result.
  static std::vector<Heard> heardOf(UINT message) {
    std::vector<Heard> out;
    for (const Heard& h : heard()) {
      if (h.message == message) out.push_back(h);
    }
    return out;
  }

  // Takes what the queue holds, as a message loop would, without waiting.
  static std::vector<MSG> drainQueue() {
    std::vector<MSG> taken;
    MSG message{};
    // A WM_QUIT is taken off the queue and ends the draining, but is not in the result.
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) break;
      taken.push_back(message);
    }
    return taken;
  }

 private:
  std::vector<HWND> made_;
};

}  // namespace zt::testing
