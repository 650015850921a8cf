/*
 * Holds the fixed palette and answers in both directions: a number picks its entry, and any colour
 * is matched by a scan of the whole table.
 */
#include "support/text_colours.h"

namespace zt {
namespace {

// Black, blue, green, cyan, red, magenta, brown, light grey, then the
// bright eight.
constexpr TextColourRgb kColours[kTextColourCount] = {
    {0, 0, 0},     {0, 0, 170},     {0, 170, 0},    {0, 170, 170},   {170, 0, 0},   {170, 0, 170},
    {170, 85, 0},  {170, 170, 170}, {85, 85, 85},   {85, 85, 255},   {85, 255, 85}, {85, 255, 255},
    {255, 85, 85}, {255, 85, 255},  {255, 255, 85}, {255, 255, 255},
};

int squared(int difference) { return difference * difference; }

}  // namespace

// Only the low four bits count, so every int stays inside the table: 16 gives entry 0.
TextColourRgb TextColour(int number) { return kColours[number & 0x0F]; }

int NearestTextColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  int nearest = 0;
  // Negative means no entry has been measured yet; real distances run from 0 to 195075.
  int best = -1;
  for (int number = 0; number < kTextColourCount; ++number) {
    const TextColourRgb& c = kColours[number];
    int distance = squared(red - c.red) + squared(green - c.green) + squared(blue - c.blue);
    // Strictly less, so the earlier entry keeps a tie.
    if (best < 0 || distance < best) {
      nearest = number;
      best = distance;
    }
  }
  return nearest;
}

}  // namespace zt
