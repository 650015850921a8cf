// The 16 colours of the text screen as red, green and blue: the colour
// numbers the terminal build draws with and stores in its settings file.
// The text adapter turns the application's colours into the nearest of
// them; the terminal's settings file turns its numbers into these.
#pragma once

#include <cstdint>

namespace zt {

inline constexpr int kTextColourCount = 16;

struct TextColourRgb {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
};

// The colour of number `number` (0-15).
TextColourRgb TextColour(int number);

// The number of the colour nearest to red, green, blue (the least sum of
// squared differences; the lower number of two as near): a colour of the
// table gives its own number.
int NearestTextColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

}  // namespace zt
