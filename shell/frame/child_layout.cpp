/*
 * Stacks the frame's open views in equal shares of its client height. The children are walked
 * twice through one filter, first to count and then to place them, so the share fits the windows
 * moved.
 */
#include "shell/frame/child_layout.h"

#include <cstring>

#include "shell/build_table.h"

namespace zt {
namespace {

bool takesPart(HWND window) {
  char name[64] = {};
  GetClassName(window, name, sizeof name);
  return std::strcmp(name, theBuild().title) == 0 && !IsIconic(window);
}

template <typename Visit>
void forEachChild(HWND frame, Visit visit) {
  for (HWND child = GetWindow(frame, GW_CHILD); child; child = GetNextWindow(child, GW_HWNDNEXT)) {
    if (takesPart(child)) visit(child);
  }
}

RECT clientOf(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return client;
}

// The height of a text row in the window, as its font measures it.
int rowHeight(HWND window) {
  HDC dc = GetDC(window);
  TEXTMETRIC metrics{};
  GetTextMetrics(dc, &metrics);
  ReleaseDC(window, dc);
  return metrics.tmHeight;
}

}  // namespace

void LayerWindows(HWND frame) {
  int count = 0;
  forEachChild(frame, [&](HWND) { ++count; });
  if (count == 0) return;
  RECT client = clientOf(frame);
  int height = client.bottom / count;
  int step = height;
  int row = rowHeight(frame);
  // A client height of 100, rows of 8 and 3 views give 12 rows, 4 per view: height is 32 and 4
  // units stay free.
  if (theBuild().layerInTextRows && row > 0) {
    // Whole text rows each.
    height = client.bottom / row / count * row;
    step = height;
  }
  if (height < GetSystemMetrics(SM_CYMIN)) return;
  HWND focus = GetFocus();
  int k = 0;
  forEachChild(frame, [&](HWND child) {
    // SWP_NOZORDER keeps the child order, which the walk in progress is following.
    SetWindowPos(child, nullptr, 0, k * step, client.right, height, SWP_NOZORDER);
    ++k;
  });
  if (focus) SetFocus(focus);
}

}  // namespace zt
