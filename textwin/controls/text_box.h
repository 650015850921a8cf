// The text box, procedure of CLASS_TEXT: a window holding lines of text
// that draws the part of them that fits and scrolls them with keys, mouse
// and scroll bars.  Every control class derives from it (list box, edit
// box, button, static text, check box, and through the list box the
// pull-down menu), and so do the document windows.
//
// The text lives in the window's `text`, every line ended by "\n"; the
// line table holds the offset of each line start (entry 0 is 0) and one
// more entry, the text length, so line i spans lineTable[i] up to
// lineTable[i + 1] - 1.  first line and first column are the scroll
// position; the thumbs count their track positions from 1.
#pragma once

#include <cstdint>

#include "textwin/windows/text_window.h"

namespace zt {

EventResult TextBoxProcedure(TextWindow* window, int event, EventArg a, EventArg b);
// Makes TextBoxProcedure the procedure of CLASS_TEXT.
void InstallTextBoxClass();

// Rows and columns of text the window shows: R = height - t - b and
// C = width - 2b (t the client top offset, b the border width).
int VisibleRows(const TextWindow* window);
int VisibleColumns(const TextWindow* window);

// Recomputes the line table, line count and longest line (counting its
// line end) from the text.
void RebuildLineTable(TextWindow* window);
// Line `index` without its "\n"; null (length 0) for a line that does not
// exist.
const char* LineText(const TextWindow* window, int index, int* length);

// The thumb arithmetic of one scroll bar.  `total` is the line count (or
// the longest line), `visible` R (or C), `first` the first line (or
// column).  The track has visible - 2 positions, counted from 1.
int ThumbFromScroll(int total, int visible, int first);
// The first line (or column) a thumb dragged to `position` stands for.
int ScrollFromThumb(int total, int visible, int position);
// Recomputes both thumbs from the scroll position; true when one moved.
bool UpdateThumbs(TextWindow* window);

// Scroll operations as the scroll events do them (direction 1: down or
// right); each answers true when the position changed.  A line scroll of
// the focus window moves the screen by one row and draws only the new line.
bool ScrollLines(TextWindow* window, int down);
bool ScrollColumns(TextWindow* window, int right);
bool ScrollPages(TextWindow* window, int down);
bool ScrollColumnPages(TextWindow* window, int right);

// Draws the visible rows inside the window-relative rectangle (null: the
// client area), rows without a line as blanks, then refreshes the thumbs.
void DrawTextLines(TextWindow* window, const TextRect* area);
// Draws line `index` on its row across the client width; nothing when the
// line lies outside the view.  Highlighted lines use the selection colours.
void DrawTextLine(TextWindow* window, int index, bool highlighted);

// A class that colours its lines itself (the pull-down menu: disabled
// items, hot letters) registers a hook for its class; windows of classes
// derived from it use it too.  Either function may be null.
struct TextLineHook {
  // Before a line is drawn: may change the colours it is drawn in.
  void (*colours)(const TextWindow* window, int index, bool highlighted, int* foreground,
                  int* background);
  // After it is drawn: may draw over it (a hot letter).  `row` is the
  // window row of the line.
  void (*overlay)(const TextWindow* window, int index, bool highlighted, int row);
};
// Null removes the class's hook.  The hook must outlive its use.
void SetTextLineHook(int windowClass, const TextLineHook* hook);

// The state of an edit box whose whole text is highlighted.
inline constexpr std::uint16_t kStateWholeTextHighlighted = 4;

}  // namespace zt
