// Where a dialog and its controls land in dialog units when they are laid
// out in character cells.  A dialog unit is a quarter of the horizontal
// base unit and an eighth of the vertical one; the cell is the system
// font's average character width by its line height, in pixels.
#pragma once

#include <cstdint>

#include "shell/dialog_template.h"

namespace zt {

struct DialogBaseUnits {
  int horizontal;
  int vertical;
};

struct CellMetrics {
  int characterWidth;
  int lineHeight;
};

// One axis of a dialog centred in the frame's client area: the origin is
// (client - extent) / 2 pixels, 0 when negative; both in dialog units.
struct DialogSpan {
  std::int16_t origin;
  std::int16_t extent;
};
DialogSpan CentredHorizontally(int clientWidth, int widthPixels, const DialogBaseUnits& base);
DialogSpan CentredVertically(int clientHeight, int heightPixels, const DialogBaseUnits& base);

// A control at (column, row) of columns x rows cells, with the placement
// rules of its class applied; `styleHigh` gains the class's high style
// bits (child and visible always, border and tab stop by class).
struct PlacedControl {
  DialogUnitRect place;
  std::uint32_t style;
};
PlacedControl PlaceControl(int classIndex, std::uint16_t styleLow, std::uint16_t styleHigh,
                           int column, int row, int columns, int rows, const CellMetrics& cell,
                           const DialogBaseUnits& base);

}  // namespace zt
