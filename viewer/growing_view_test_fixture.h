// Views of files and streams that grow under them, on the headless
// desktop: a FIFO the test writes into stands in for a pipe, and the copies
// of the streams go into the test's own directory.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/stream/stream_copies.h"
#include "testing/test_scopes.h"
#include "viewer/view_layout_test_fixture.h"

namespace zt::testing {

class GrowingViewTest : public ViewLayoutTest {
 protected:
  GrowingViewTest() : temp_("TEMP", dir_.path()) {}
  // The views go before the copies they read.
  ~GrowingViewTest() override {
    if (application_.frame()) DestroyWindow(frameWindow());
    for (int writer : writers_) ::close(writer);
    dropStreamCopies();
  }

  ViewWindow* openNamed(const std::string& name) {
    ViewContext context{&frame(), &windowList_, &environment_, &settings_};
    if (!ViewWindow::openInNewView(context, name.c_str())) return nullptr;
    desktop_.runUntilIdle();
    HWND focus = GetFocus();
    if (!focus || focus == frameWindow()) return nullptr;
    return reinterpret_cast<ViewWindow*>(GetWindowLongPtr(focus, 0));
  }
  // A view on a new FIFO; `writer` receives its write end, opened once the
  // view reads it (without waiting when `blocking` is false).  Each FIFO
  // of a test takes a name of its own.
  ViewWindow* openFifo(int& writer, bool blocking = false, const char* name = "fifo") {
    fifo_ = dir_.file(name);
    if (::mkfifo(fifo_.c_str(), 0600) != 0) return nullptr;
    ViewWindow* view = openNamed(fifo_);
    writer = ::open(fifo_.c_str(), O_WRONLY | (blocking ? 0 : O_NONBLOCK));
    if (writer >= 0) writers_.push_back(writer);
    return view;
  }
  static bool put(int writer, const std::string& bytes) {
    return ::write(writer, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  }
  void closeWriter(int writer) {
    for (int& open : writers_) {
      if (open == writer) open = -1;
    }
    ::close(writer);
  }
  // The status line.
  static std::string title(const ViewWindow& view) {
    char text[512] = {};
    GetWindowText(view.window(), text, sizeof text);
    return text;
  }
  // The client row is all middle dots: a line not known yet.
  static bool unknown(const std::string& row) {
    return !row.empty() && row.find_first_not_of('\xFA') == std::string::npos;
  }

  EnvironmentScope temp_;
  std::string fifo_;
  std::vector<int> writers_;
};

}  // namespace zt::testing
