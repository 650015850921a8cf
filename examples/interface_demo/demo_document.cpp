#include "examples/interface_demo/demo_document.h"

#include <algorithm>
#include <cstdio>

namespace zt {
namespace {

constexpr int kLineCount = 100;

}  // namespace

DemoDocument::DemoDocument(WindowObject* frame)
    : ChildWindow("Document", frame, WS_VSCROLL | WS_HSCROLL) {}

// Only the rows of the paint rectangle.
WORD DemoDocument::paint() {
  int last = std::min(visibleRows() - 1, static_cast<int>(paintRect().bottom / characterHeight()));
  for (int row = paintRect().top / characterHeight(); row <= last; ++row) paintLine(row);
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
    std::snprintf(text, sizeof text, "%-52s", "");
  }
  textOut(text, 0, row);
}

void DemoDocument::showThumb() {
  int last = std::max(1, kLineCount - visibleRows());
  SetScrollPos(window(), SB_VERT, first_ * 100 / last, 1);
}

RECT DemoDocument::rowArea(int row) const {
  RECT area{};
  GetClientRect(window(), &area);
  area.top = row * characterHeight();
  area.bottom = area.top;
  return area;
}

bool DemoDocument::scrollTo(int first) {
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
  if (!scrollTo(position * std::max(0, kLineCount - visibleRows()) / 100)) return 0;
  GetClientRect(window(), &repaint);
  return 1;
}

}  // namespace zt
