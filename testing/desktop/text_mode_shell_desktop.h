// The application shell on the text build's test desktop, for the text
// build's own tests of what the shell shows: the screen cells, BIOS keys
// and colours of the text-mode desktop under it.
#pragma once

#include "testing/desktop/shell_desktop.h"
#include "testing/desktop/text_mode_test_desktop.h"

namespace zt::testing {

class TextModeShellTest : public ShellDesktopTest {
 protected:
  TextModeDesktop& screen_ = textModeDesktop(desktop_);
};

}  // namespace zt::testing
