/*
 * Moves and sizes the frame's child windows, either to bring them back inside the client area or
 * to stack them in equal shares of its height. Both ways use one walk over the children that skips
 * minimised windows and other classes. Places are in the frame's client coordinates, as
 * SetWindowPos expects for a child.
 */
#include "shell/child_layout.h"

#include <cstring>

#include "shell/build_table.h"

namespace zt {
namespace {

bool takesPart(HWND window) {
  char name[64] = {};
  GetClassName(window, name, sizeof name);
  return std::strcmp(name, theBuild().title) == 0 && !IsIconic(window);
}

// The walk follows the z-order, so a visit must leave that order alone; the visits that move
// windows pass SWP_NOZORDER.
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

// The child's window rectangle in the frame's client coordinates.
RECT placeInFrame(HWND child) {
  RECT place{};
  GetWindowRect(child, &place);
  POINT topLeft{place.left, place.top};
  POINT bottomRight{place.right, place.bottom};
  ScreenToClient(GetParent(child), &topLeft);
  ScreenToClient(GetParent(child), &bottomRight);
  return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

RECT fitted(RECT place, const RECT& client, bool maximised) {
  if (maximised) {
    // Adding the frame's thickness puts the right and bottom borders just beyond the client area.
    place.right = client.right + GetSystemMetrics(SM_CXFRAME);
    place.bottom = client.bottom + GetSystemMetrics(SM_CYFRAME);
    return place;
  }
  if (place.top > client.bottom) {
    // The bottom is reduced before the top is cleared, which keeps the height: with a client
    // bottom of 400, top 450 and bottom 550 become 0 and 100.
    place.bottom -= place.top;
    place.top = 0;
  }
  if (place.left > client.right) {
    place.right -= place.left;
    place.left = 0;
  }
  if (place.right > client.right) place.right = client.right;
  if (place.bottom > client.bottom) place.bottom = client.bottom;
  return place;
}

bool same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

void FitChildren(HWND frame) {
  ArrangeIconicWindows(frame);
  RECT client = clientOf(frame);
  forEachChild(frame, [&](HWND child) {
    RECT place = placeInFrame(child);
    RECT wanted = fitted(place, client, IsZoomed(child) != 0);
    if (same(place, wanted)) return;
    SetWindowPos(child, nullptr, wanted.left, wanted.top, wanted.right - wanted.left,
                 wanted.bottom - wanted.top, SWP_NOZORDER);
  });
}

void LayerWindows(HWND frame) {
  int count = 0;
  forEachChild(frame, [&](HWND) { ++count; });
  if (count == 0) return;
  RECT client = clientOf(frame);
  int height = client.bottom / count;
  int step = height;
  int row = rowHeight(frame);
  // With a client height of 400, three children and 16-pixel rows, 25 rows give 8 each, so 128
  // pixels instead of 133.
  if (theBuild().layerInTextRows && row > 0) {
    // Whole text rows each.
    height = client.bottom / row / count * row;
    step = height;
  }
  if (height < GetSystemMetrics(SM_CYMIN)) return;
  // SetWindowPos can activate the window it moves, so the focus is noted here and given back at
  // the end.
  HWND focus = GetFocus();
  int k = 0;
  forEachChild(frame, [&](HWND child) {
    SetWindowPos(child, nullptr, 0, k * step, client.right, height, SWP_NOZORDER);
    ++k;
  });
  if (focus) SetFocus(focus);
}

}  // namespace zt
