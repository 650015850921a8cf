#include "shell/frame/child_layout.h"

#include <cstring>

#include "shell/build_table.h"

namespace zt {
namespace {

constexpr int kTextRowUnits = 8;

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

}  // namespace

void LayerWindows(HWND frame) {
  int count = 0;
  forEachChild(frame, [&](HWND) { ++count; });
  if (count == 0) return;
  RECT client = clientOf(frame);
  int height = client.bottom / count;
  int step = height;
  if (theBuild().layerInTextRows) {
    // A text window's bottom row is inside it: the client area has
    // bottom / 8 + 1 rows, and a window of height h covers h / 8 + 1.
    int rows = (client.bottom / kTextRowUnits + 1) / count;
    height = (rows - 1) * kTextRowUnits;
    step = rows * kTextRowUnits;
  }
  if (height < GetSystemMetrics(SM_CYMIN)) return;
  HWND focus = GetFocus();
  int k = 0;
  forEachChild(frame, [&](HWND child) {
    SetWindowPos(child, nullptr, 0, k * step, client.right, height, SWP_NOZORDER);
    ++k;
  });
  if (focus) SetFocus(focus);
}

}  // namespace zt
