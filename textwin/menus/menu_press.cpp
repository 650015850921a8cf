/*
 * Keeps a single remembered press, shared by its callers; the cell counts only while the held flag
 * is set.
 */
#include "textwin/menus/menu_press.h"

namespace zt {
namespace {

bool held = false;
int heldColumn = -1;
int heldRow = -1;

}  // namespace

bool IsFreshMenuPress(int column, int row) {
  bool repeat = held && column == heldColumn && row == heldRow;
  held = true;
  heldColumn = column;
  heldRow = row;
  return !repeat;
}

void ForgetMenuPress() { held = false; }

}  // namespace zt
