// The whole program on the text-mode desktop, for tests of what
// it does from its start to its end: a home of its own under a temporary
// directory, started in work/, where the files it views are.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shell/application.h"
#include "shell/frame/frame_window.h"
#include "shell/program/program_session.h"
#include "support/keyed/keyed_strings.h"
#include "testing/desktop/build_row_scope.h"
#include "testing/desktop/text_mode_desktop.h"
#include "testing/temp_dir.h"
#include "testing/test_scopes.h"
#include "viewer/view_window.h"

namespace zt::testing {

class ProgramDesktopTest : public ::testing::Test {
 protected:
  ProgramDesktopTest() {
    std::filesystem::create_directories(root_.file("work"));
    std::filesystem::create_directories(root_.file("home/.config/zt"));
    std::filesystem::current_path(root_.file("work"));
  }
  ~ProgramDesktopTest() override { delete session_; }

  std::string write(const std::string& name, const std::string& bytes) const {
    return root_.write("work/" + name, bytes);
  }
  std::string userFile(const std::string& name) const {
    return root_.file("home/.config/zt/" + name);
  }
  void start(const std::vector<std::string>& arguments = {}) {
    delete session_;
    std::vector<const char*> names;
    for (const std::string& a : arguments) names.push_back(a.c_str());
    session_ = new ProgramSession;
    ASSERT_TRUE(session_->start(static_cast<int>(names.size()), names.data()));
    desktop_.runUntilIdle();
  }
  void exitConfirmed() {
    desktop_.altLetter('x');
    desktop_.key(kKeyEnter);
    desktop_.runUntilIdle();
    ASSERT_EQ(Application::current()->frame(), nullptr);
    session_->finish();
  }
  // The value kept in ztenv.dat under `key`, or "(none)".
  std::string recordOf(const std::string& key) const {
    KeyedStrings saved;
    saved.load(userFile("ztenv.dat").c_str());
    CharBuf* value = saved.lookup(key.c_str());
    return value ? value->data() : "(none)";
  }
  // The command of the "&Window" item at `position`, as choosing it sends.
  void chooseListed(int position) {
    HMENU menu = Application::current()->windowListMenu();
    SendMessage(Application::current()->frame()->window(), WM_COMMAND,
                GetMenuItemID(menu, position), 0);
    desktop_.runUntilIdle();
  }
  WindowMenu& windowMenu() const { return FrameWindow::current()->windowMenu(); }
  bool screenShows(const std::string& text) const {
    for (int row = 0; row < 25; ++row) {
      if (desktop_.rowText(row).find(text) != std::string::npos) return true;
    }
    return false;
  }
  ViewWindow* focusedView() const {
    return dynamic_cast<ViewWindow*>(
        reinterpret_cast<WindowObject*>(GetWindowLongPtr(GetFocus(), 0)));
  }

  TempDir root_;
  CurrentDirectoryScope directory_;
  EnvironmentScope home_{"HOME", root_.file("home")};
  EnvironmentScope config_{"XDG_CONFIG_HOME", root_.file("home/.config")};
  BuildRowScope build_{kTerminalBuild};
  TextModeDesktop desktop_{25, 80};
  ProgramSession* session_ = nullptr;
};

}  // namespace zt::testing
