/*
 * Stops the program when a window is asked for control state its class lacks.
 */
#include "textwin/windows/control_state.h"

#include "support/error_report.h"
#include "textwin/windows/window_class_table.h"

namespace zt {

void RequireClass(const TextWindow* window, int windowClass, const char* family) {
  // Must come first: the check below reads the window.
  if (!window) fatalError("%s state asked of no window.", family);
  if (!IsOfClass(window, windowClass)) {
    fatalError("%s state asked of a window of class %d.", family, window->windowClass);
  }
}

}  // namespace zt
