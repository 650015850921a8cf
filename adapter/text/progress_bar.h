// The text build's progress bar, a window of PROGRESS_CLASS: over its
// dialog's client area it draws, in the dialog's colours, a track of 20
// cells of character 176 on row 1 from column 1, filled from its start
// with character 219 one cell for every 5 percent, and "0%" under the
// track's first cell and "100%" under its last four.
#pragma once

#include "textwin/windows/text_window.h"

namespace zt {

// A visible bar of `rows` × `columns` cells at the screen cell (left,
// top), inside `parent`, at position 0; null without a parent.
TextWindow* CreateProgressBar(TextWindow* parent, int left, int top, int rows, int columns,
                              bool visible);

}  // namespace zt
