/*
 * Converts pixels and character cells into 16-bit dialog units for a dialog frame and its
 * controls. The two centring functions share one helper that works in integers, while control
 * placement scales each cell measure in floating point. PlaceControl then nudges the scaled
 * rectangle by control class and packs the two style words into one value. Nothing here keeps
 * state, so the calls may come in any order.
 */
#include "shell/dialog_layout.h"

namespace zt {
namespace {

constexpr std::uint16_t kHighChildVisible = 0x5000;
constexpr std::uint16_t kHighBorder = 0x0080;
constexpr std::uint16_t kHighTabStop = 0x0001;
constexpr std::uint16_t kButtonTypeMask = 0x0007;
constexpr std::uint16_t kButtonGroupBox = 0x0007;
constexpr std::uint16_t kButtonCheckBit = 0x0002;

// Multiplies before it divides to keep the precision: 240 pixels at 4 units to a base of 8 give
// 960 / 8 = 120. The base must not be zero.
std::int16_t toUnits(int pixels, int unitsPerBase, int base) {
  return static_cast<std::int16_t>(pixels * unitsPerBase / base);
}

// Cells times pixels, then scaled in floating point and cut toward zero.
std::int16_t cellsToUnits(int cells, int pixels, double unitsPerBase, int base) {
  return static_cast<std::int16_t>(static_cast<double>(cells * pixels) * unitsPerBase / base);
}

// The halving is done in pixels, before conversion. An extent larger than the client keeps its
// full size and only its origin is held at 0.
DialogSpan centred(int client, int extent, int unitsPerBase, int base) {
  int origin = (client - extent) / 2;
  if (origin < 0) origin = 0;
  return {toUnits(origin, unitsPerBase, base), toUnits(extent, unitsPerBase, base)};
}

}  // namespace

DialogSpan CentredHorizontally(int clientWidth, int widthPixels, const DialogBaseUnits& base) {
  return centred(clientWidth, widthPixels, 4, base.horizontal);
}

DialogSpan CentredVertically(int clientHeight, int heightPixels, const DialogBaseUnits& base) {
  return centred(clientHeight, heightPixels, 8, base.vertical);
}

PlacedControl PlaceControl(int classIndex, std::uint16_t styleLow, std::uint16_t styleHigh,
                           int column, int row, int columns, int rows, const CellMetrics& cell,
                           const DialogBaseUnits& base) {
  DialogUnitRect place{cellsToUnits(column, cell.characterWidth, 4.0, base.horizontal),
                       cellsToUnits(row, cell.lineHeight, 8.0, base.vertical),
                       cellsToUnits(columns, cell.characterWidth, 4.0, base.horizontal),
                       cellsToUnits(rows, cell.lineHeight, 8.0, base.vertical)};
  styleHigh |= kHighChildVisible;
  // These nudges are in dialog units and come after the scaling, so they stay the same whatever
  // the cell size.
  switch (classIndex) {
    case kControlButton:
      // Tested before the check bit, because the group box type 7 contains bit 2 as well and would
      // otherwise be made taller instead of moved up.
      if ((styleLow & kButtonTypeMask) == kButtonGroupBox) {
        place.y = static_cast<std::int16_t>(place.y - 2);
      } else if (styleLow & kButtonCheckBit) {
        place.cy = static_cast<std::int16_t>(place.cy + 1);
      }
      break;
    case kControlEdit:
      place.y = static_cast<std::int16_t>(place.y - 2);
      place.cy = static_cast<std::int16_t>(place.cy + 4);
      styleHigh |= kHighBorder;
      break;
    case kControlListBox:
      place.y = static_cast<std::int16_t>(place.y + 1);
      place.cy = static_cast<std::int16_t>(place.cy - 2);
      styleHigh |= kHighBorder;
      break;
    default:
      break;
  }
  if (classIndex != kControlStatic) styleHigh |= kHighTabStop;
  return {place, std::uint32_t{styleHigh} << 16 | styleLow};
}

}  // namespace zt
