// The menu test fixture with the application's side of the interface: a
// registered class whose window procedure records every message, a
// recording "not rewritten." sink, and helpers for dialog templates.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

struct SeenMessage {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const SeenMessage&) const = default;
};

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

inline LRESULT RecordingWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  seenMessages().push_back({window, message, wParam, lParam});
  if (message == WM_CREATE) {
    lastCreateParameter() = reinterpret_cast<const CREATESTRUCT*>(lParam)->lpCreateParams;
  }
  return applicationAnswer();
}

class RecordingSink final : public NotRewrittenSink {
 public:
  RecordingSink() : before_(setNotRewrittenSink(this)) {}
  ~RecordingSink() override { setNotRewrittenSink(before_); }
  void write(const char* line) override { lines.emplace_back(line); }

  std::vector<std::string> lines;

 private:
  NotRewrittenSink* before_;
};

// Little-endian template bytes, written as the dialog builder writes them.
class TemplateBytes {
 public:
  TemplateBytes& byte(int value) {
    bytes_.push_back(static_cast<std::uint8_t>(value));
    return *this;
  }
  TemplateBytes& word(int value) { return byte(value & 0xFF).byte((value >> 8) & 0xFF); }
  TemplateBytes& dword(std::uint32_t value) {
    return word(static_cast<int>(value & 0xFFFF)).word(static_cast<int>(value >> 16));
  }
  TemplateBytes& text(const std::string& value) {
    for (char c : value) byte(static_cast<unsigned char>(c));
    return byte(0);
  }
  TemplateBytes& header(std::uint32_t style, int count, int x, int y, int cx, int cy,
                        const std::string& caption) {
    return dword(style).byte(count).word(x).word(y).word(cx).word(cy).byte(0).byte(0).text(caption);
  }
  TemplateBytes& control(int x, int y, int cx, int cy, int id, std::uint32_t style,
                         const std::string& className, const std::string& label) {
    return word(x).word(y).word(cx).word(cy).word(id).dword(style).text(className).text(label).byte(
        0);
  }

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  // A global block holding the bytes; the caller frees it.
  HGLOBAL block() const {
    HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes_.size()));
    auto* data = static_cast<std::uint8_t*>(GlobalLock(handle));
    for (std::size_t i = 0; i < bytes_.size(); ++i) data[i] = bytes_[i];
    GlobalUnlock(handle);
    return handle;
  }

 private:
  std::vector<std::uint8_t> bytes_;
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
    std::vector<SeenMessage> out;
    for (const SeenMessage& m : seenMessages()) {
      if (m.message == message) out.push_back(m);
    }
    seenMessages().clear();
    return out;
  }

  RecordingSink sink_;
};

}  // namespace zt::testing
