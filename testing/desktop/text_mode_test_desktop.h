// The test desktop of the text build: the text-mode desktop behind the
// interface's test desktop, and the way the text build's own tests reach
// its screen cells, BIOS keys and colours under a test desktop.
#pragma once

#include "testing/desktop/test_desktop.h"
#include "testing/desktop/text_mode_desktop.h"

namespace zt::testing {

struct TestDesktop::Backend {
  TextModeDesktop desktop;
};

inline TextModeDesktop& textModeDesktop(TestDesktop& desktop) { return desktop.backend().desktop; }

}  // namespace zt::testing
