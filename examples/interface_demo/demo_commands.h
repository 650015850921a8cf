// The demo's frame menu: every item and its Alt+letter shortcut reach a
// handler here through the command table.
#pragma once

#include "shell/window_object.h"

namespace zt {

// Builds the frame's menu bar and attaches it.
void AddDemoMenus(WindowObject* frame);

}  // namespace zt
