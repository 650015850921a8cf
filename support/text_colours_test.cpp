/*
 * Checks the palette lookup against the nearest-colour search, first with the table's own colours
 * and then with colours that lie between them.
 */
#include "support/text_colours.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

struct NearestCase {
  const char* name;
  std::uint8_t red, green, blue;
  int number;
};

// This holds only while no two entries are equal, as the later twin would answer with the lower
// number.
TEST(TextColoursTest, EachOfTheSixteenIsItsOwnNearest) {
  for (int number = 0; number < kTextColourCount; ++number) {
    TextColourRgb c = TextColour(number);
    EXPECT_EQ(NearestTextColour(c.red, c.green, c.blue), number) << number;
  }
}

TEST(TextColoursTest, AColourOffTheTableTakesTheNearest) {
  // Orange is 85² + 80² = 13625 from both entry 6 and entry 12, so it tests the tie.
  const NearestCase cases[] = {
      {"navy", 0, 0, 128, 1},
      {"a shade of grey nearer the light one", 128, 128, 128, 7},
      {"a darker grey", 100, 100, 100, 8},
      {"orange, as near brown as light red: the lower number", 255, 165, 0, 6},
      {"pure red", 255, 0, 0, 4},
      {"pink", 255, 192, 203, 15},
      {"almost black", 40, 40, 40, 0},
      {"olive", 128, 128, 0, 6},
  };
  for (const NearestCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NearestTextColour(c.red, c.green, c.blue), c.number);
  }
}

}  // namespace
}  // namespace zt
