/*
 * Draws a fixed set of numbered lines and scrolls them by changing first_, the index of the line
 * in the top row. The scroll handlers go through scrollTo, which clamps the index; a move returns
 * 1 with the area to repaint, no move returns 0. Painting ends by setting the thumb from first_.
 */
#include "examples/interface_demo/demo_document.h"

#include <algorithm>
#include <cstdio>

namespace zt {
namespace {

constexpr int kLineCount = 100;

// The keys move the document as its scroll bar does.
struct KeyScroll {
  WPARAM virtualKey;
  WPARAM code;
  // A percentage of the scroll range, used with SB_THUMBPOSITION: Home is 0, End is 100.
  WORD position;
};

constexpr KeyScroll kKeyScrolls[] = {
    {VK_UP, SB_LINEUP, 0},     {VK_DOWN, SB_LINEDOWN, 0},      {VK_PRIOR, SB_PAGEUP, 0},
    {VK_NEXT, SB_PAGEDOWN, 0}, {VK_HOME, SB_THUMBPOSITION, 0}, {VK_END, SB_THUMBPOSITION, 100},
};

}  // namespace

DemoDocument::DemoDocument(WindowObject* frame)
    : ChildWindow("Document", frame, WS_VSCROLL | WS_HSCROLL) {}

// Only the rows of the paint rectangle, whose bottom lies past its last.
WORD DemoDocument::paint() {
  // Rounds up so that a partly covered row is painted too: at height 8, a bottom of 20 gives 3, so
  // row 2 is the last.
  int end =
      std::min(visibleRows(), (paintRect().bottom + characterHeight() - 1) / characterHeight());
  for (int row = paintRect().top / characterHeight(); row < end; ++row) paintLine(row);
  showThumb();
  return 1;
}

void DemoDocument::paintLine(int row) {
  char text[64];
  int line = first_ + row;
  if (line < kLineCount) {
    std::snprintf(text, sizeof text, "%3d  The quick brown fox jumps over the lazy dog.  ",
                  line + 1);
  } else {
    // These 52 blanks cover the 51 characters of a text line.
    std::snprintf(text, sizeof text, "%-52s", "");
  }
  textOut(text, 0, row);
}

void DemoDocument::showThumb() {
  // At least 1, or the division below fails when exactly all lines fit.
  int last = std::max(1, kLineCount - visibleRows());
  SetScrollPos(window(), SB_VERT, first_ * 100 / last, 1);
}

RECT DemoDocument::rowArea(int row) const {
  RECT area{};
  GetClientRect(window(), &area);
  area.top = row * characterHeight();
  area.bottom = area.top + characterHeight();
  return area;
}

bool DemoDocument::scrollTo(int first) {
  // The inner max keeps the upper bound from going below 0, which std::clamp does not allow.
  first = std::clamp(first, 0, std::max(0, kLineCount - visibleRows()));
  if (first == first_) return false;
  first_ = first;
  return true;
}

// One line: the text moves with ScrollWindow and only the new row is
// painted.
WORD DemoDocument::lineDown(RECT& repaint) {
  if (!scrollTo(first_ + 1)) return 0;
  scrollUpBelow(0);
  repaint = rowArea(visibleRows() - 1);
  return 1;
}

WORD DemoDocument::lineUp(RECT& repaint) {
  if (!scrollTo(first_ - 1)) return 0;
  scrollDownBelow(0);
  repaint = rowArea(0);
  return 1;
}

WORD DemoDocument::pageDown(RECT& repaint) {
  if (!scrollTo(first_ + visibleRows() - 1)) return 0;
  GetClientRect(window(), &repaint);
  return 1;
}

WORD DemoDocument::pageUp(RECT& repaint) {
  if (!scrollTo(first_ - visibleRows() + 1)) return 0;
  GetClientRect(window(), &repaint);
  return 1;
}

WORD DemoDocument::verticalThumb(RECT& repaint, WORD position) {
  // Reverses showThumb: with 20 rows, position 50 gives 50 * 80 / 100 = 40.
  if (!scrollTo(position * std::max(0, kLineCount - visibleRows()) / 100)) return 0;
  GetClientRect(window(), &repaint);
  return 1;
}

WORD DemoDocument::keyDown(WORD virtualKey) {
  for (const KeyScroll& key : kKeyScrolls) {
    if (key.virtualKey != virtualKey) continue;
    SendMessage(window(), WM_VSCROLL, key.code, key.position);
    return 1;
  }
  return 0;
}

}  // namespace zt
