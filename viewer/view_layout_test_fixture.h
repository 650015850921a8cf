// A view on the test desktop for the tests of the commands that change
// its layout: a temporary directory that is the current one and holds the
// per-user data directory too, so that no data file of the user is read
// or written.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "shell/settings_table.h"
#include "support/keyed/keyed_strings.h"
#include "testing/desktop/shell_desktop.h"
#include "testing/recording_presenter.h"
#include "testing/temp_dir.h"
#include "viewer/view_window.h"
#include "viewer/window_list.h"

namespace zt::testing {

class UnlistedWindows : public WindowList {
 public:
  void listWindow(const char*) override {}
  int renameListedWindow(const char*, const char*) override { return -1; }
  int findListedWindow(const char*) override { return -1; }
  bool listedWindowAt(int, CharBuf&) override { return false; }
};

class ViewLayoutTest : public ShellDesktopTest {
 protected:
  ViewLayoutTest()
      : settings_(kTerminalSettings), startDirectory_(std::filesystem::current_path()) {
    if (const char* before = getenv("XDG_CONFIG_HOME")) configBefore_ = before;
    setenv("XDG_CONFIG_HOME", dir_.file("config").c_str(), 1);
    std::filesystem::current_path(dir_.file(""));
  }
  ~ViewLayoutTest() override {
    if (application_.frame()) DestroyWindow(frameWindow());
    std::filesystem::current_path(startDirectory_);
    if (configBefore_.empty()) {
      unsetenv("XDG_CONFIG_HOME");
    } else {
      setenv("XDG_CONFIG_HOME", configBefore_.c_str(), 1);
    }
  }

  // A view on a new file holding `bytes`, focused; null when none opened.
  ViewWindow* open(const std::string& bytes) {
    ViewContext context{&frame(), &windowList_, &environment_, &settings_};
    if (!ViewWindow::openInNewView(context, dir_.write("viewed", bytes).c_str())) return nullptr;
    desktop_.runUntilIdle();
    HWND focus = GetFocus();
    if (!focus || focus == frameWindow()) return nullptr;
    return reinterpret_cast<ViewWindow*>(GetWindowLongPtr(focus, 0));
  }
  // Client row `r` of the view, trailing blanks cut.
  std::string row(const ViewWindow& view, int r) { return desktop_.clientRow(view.window(), r); }

  TempDir dir_;
  RecordingPresenter reports_;
  KeyedStrings environment_;
  SettingsTable settings_;
  UnlistedWindows windowList_;

 private:
  std::filesystem::path startDirectory_;
  std::string configBefore_;
};

}  // namespace zt::testing
