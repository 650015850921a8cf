// The menu test fixture with the application's side of the interface: a
// registered class whose window procedure records every message, a
// recording "not rewritten." sink, and the bytes of dialog templates.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "adapter/dialog_template_bytes_test.h"
#include "adapter/text/not_rewritten.h"
#include "adapter/windows_interface.h"
#include "support/text_colours.h"
#include "textwin/menus/menu_test_fixture.h"

namespace zt::testing {

// Text colour `number` as the application asks for it, in red, green, blue.
inline COLORREF textColourRgb(int number) {
  TextColourRgb colour = TextColour(number);
  return RGB(colour.red, colour.green, colour.blue);
}

// The defaulted equality compares all four fields, so one EXPECT_EQ checks the receiving window
// and both parameters together with the message.
struct SeenMessage {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const SeenMessage&) const = default;
};

// The list lives in a function-local static, which lets the plain window procedure and the tests
// share it. Records pile up across windows until someone clears them.
inline std::vector<SeenMessage>& seenMessages() {
  static std::vector<SeenMessage> messages;
  return messages;
}

// The answer every message gets from the recording procedure.
inline LRESULT& applicationAnswer() {
  static LRESULT answer = 1;
  return answer;
}

inline void*& lastCreateParameter() {
  static void* parameter = nullptr;
  return parameter;
}

// WM_CREATE is recorded like the rest, but its lParam is kept only as a pointer value, so the
// create parameter is copied out while the message is still being handled.
inline LRESULT RecordingWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  seenMessages().push_back({window, message, wParam, lParam});
  if (message == WM_CREATE) {
    lastCreateParameter() = reinterpret_cast<const CREATESTRUCT*>(lParam)->lpCreateParams;
  }
  return applicationAnswer();
}

class RecordingSink final : public NotRewrittenSink {
 public:
  // Installs itself and remembers the sink it replaced; the destructor puts that one back. Nested
  // sinks therefore have to be destroyed in reverse order.
  RecordingSink() : before_(setNotRewrittenSink(this)) {}
  ~RecordingSink() override { setNotRewrittenSink(before_); }
  void write(const char* line) override { lines.emplace_back(line); }

  std::vector<std::string> lines;

 private:
  NotRewrittenSink* before_;
};

class AdapterTest : public MenuTest {
 protected:
  explicit AdapterTest(int rows = 25, int columns = 80) : MenuTest(rows, columns) {
    seenMessages().clear();
    applicationAnswer() = 1;
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = RecordingWindowProcedure;
    windowClass.cbWndExtra = sizeof(LONG_PTR);
    windowClass.lpszClassName = "ZtTest";
    windowClass.hbrBackground = CreateSolidBrush(textColourRgb(1));
    RegisterClass(&windowClass);
  }

  HWND frameWindow() {
    return CreateWindow("ZtTest", "Frame", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0,
                        nullptr, nullptr, nullptr, nullptr);
  }
  HWND documentWindow(HWND parent, int width, int height, DWORD style = WS_VSCROLL | WS_HSCROLL) {
    return CreateWindow("ZtTest", "Doc", style, 0, 0, width, height, parent, nullptr, nullptr,
                        nullptr);
  }

  // The messages seen since the last call that are `message`.
  std::vector<SeenMessage> messages(UINT message) {
    // Clears the whole list, not just the matches, so a second call for another message finds
    // nothing from before the first.
    std::vector<SeenMessage> out;
    for (const SeenMessage& m : seenMessages()) {
      if (m.message == message) out.push_back(m);
    }
    seenMessages().clear();
    return out;
  }

  // As a member it is installed before the constructor's body registers the class.
  RecordingSink sink_;
};

}  // namespace zt::testing
