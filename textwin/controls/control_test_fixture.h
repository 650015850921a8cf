// The window-system test fixture with the control classes installed, and
// helpers to run the dispatcher until scripted input is used up.
#pragma once

#include <string>

#include "textwin/controls/control_classes.h"
#include "textwin/input/keys.h"
#include "textwin/windows/input_poll.h"
#include "textwin/windows/window_test_fixture.h"

namespace zt::testing {

class ControlTest : public WindowTest {
 protected:
  explicit ControlTest(int rows = 25, int columns = 80) : WindowTest(rows, columns) {
    InstallControlClasses();
  }

  // Dispatcher passes until the script is used up and nothing is posted.
  void pump() {
    for (int pass = 0; pass < 1000; ++pass) {
      DispatchEvents();
      if (input_.waiting() == 0 && !InputWaiting()) break;
    }
    DispatchEvents();
  }

  // One key per pump, so that each key's effect is drawn before the next.
  void keys(std::initializer_list<std::uint16_t> codes, std::uint8_t shift = 0) {
    for (std::uint16_t code : codes) {
      input_.pushKey(code, shift);
      pump();
    }
  }

  void type(const char* text) {
    for (const char* p = text; *p; ++p) {
      auto c = static_cast<std::uint8_t>(*p);
      input_.pushKey(static_cast<std::uint16_t>(usScanCode(*p) << 8 | c));
      pump();
    }
  }

  // The window's cells, its shadow left out.
  std::string cells(const TextWindow* w, bool colours = false) const {
    return dump(w->left, w->top, w->right, w->bottom, colours);
  }
};

}  // namespace zt::testing
