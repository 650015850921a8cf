// The text build's logical units: one character cell counts as 8 × 8
// units wherever a coordinate or a size crosses the interface.
#pragma once

namespace zt {

inline constexpr int kCellUnits = 8;

// Truncating, as every conversion on the way in does.
constexpr int cellsOf(int units) { return units / kCellUnits; }
constexpr int unitsOf(int cells) { return cells * kCellUnits; }

}  // namespace zt
