// Writes relative to a window's top-left corner (its frame not taken into
// account: callers add it) in the current draw colours, and the one-line
// scroll.  Cells outside the window's visible rectangle (VisibleRect with
// its shadow) are not written, so a window confined to its parent never
// draws over the parent's frame and hiding it restores everything it drew.
#pragma once

#include <cstddef>
#include <cstdint>

#include "textwin/windows/text_window.h"

namespace zt {

void WindowPutChar(const TextWindow* window, std::uint8_t character, int x, int y);
// The characters up to the terminating zero, or at most `count` of them.
void WindowPutString(const TextWindow* window, const char* text, int x, int y);
void WindowPutString(const TextWindow* window, const char* text, int count, int x, int y);
// `count` bytes of UTF-8 text in at most `cells` cells (utf8_row.h lays
// them out, a tab as its glyph): a wide character in two, a mark on the
// cell before.  A wide character cut by the edge of the window's visible
// rectangle shows as a blank.
void WindowPutUtf8String(const TextWindow* window, const char* text, std::size_t count, int cells,
                         int x, int y);
// Scrolls the screen rectangle (absolute coordinates) by one line, up when
// `up` is 1, filling the freed line with blanks in the normal colours of
// the window's class.
void WindowScrollLine(const TextWindow* window, int left, int top, int right, int bottom, int up);

// Sets the draw colours from slots of the window's class in the scheme.
void SetClassColours(int windowClass, int foregroundSlot, int backgroundSlot);

}  // namespace zt
