#include "adapter/text/text_brushes.h"

namespace zt {
namespace {

struct TextBrush {
  int colour;
};

constexpr TextBrush kBrushes[kTextColourCount] = {{0}, {1}, {2},  {3},  {4},  {5},  {6},  {7},
                                                  {8}, {9}, {10}, {11}, {12}, {13}, {14}, {15}};

}  // namespace

HBRUSH BrushOfColour(int colour) {
  // The handle only names the record; nothing writes through it.
  return reinterpret_cast<HBRUSH>(const_cast<TextBrush*>(&kBrushes[colour & 0x0F]));
}

int ColourOfBrush(HBRUSH brush) {
  for (const TextBrush& b : kBrushes) {
    if (brush == BrushOfColour(b.colour)) return b.colour;
  }
  return -1;
}

}  // namespace zt
