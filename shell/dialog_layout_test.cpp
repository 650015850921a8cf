/*
 * Checks cell placement and frame centring against units worked out by hand. Two tables hold the
 * cases, and each test walks its table with the case name as trace, so a failure tells which row
 * broke. One separate test covers high style bits given by the caller.
 */
#include "shell/dialog_layout.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

// With these units a column is 8 x 4 / 8 = 4 dialog units and a row is 16 x 8 / 16 = 8, so the
// cell (1, 1) of 8 x 2 cells starts out as {4, 8, 32, 16} before the class nudges.
constexpr DialogBaseUnits kDesktopUnits{8, 16};
constexpr CellMetrics kDesktopCell{8, 16};
// Here a column is 8 x 4 / 4 = 8 units and a row is 8 x 8 / 8 = 8, so cells and units differ by
// the same factor on both axes.
constexpr DialogBaseUnits kTerminalUnits{4, 8};
constexpr CellMetrics kTerminalCell{8, 8};

struct PlacementCase {
  const char* name;
  int classIndex;
  std::uint16_t styleLow;
  DialogBaseUnits base;
  CellMetrics cell;
  int column, row, columns, rows;
  DialogUnitRect expected;
  std::uint16_t expectedHigh;
};

// The first six rows share one cell rectangle, so their expected values differ only by what the
// class and button type add.
const PlacementCase kPlacements[] = {
    {"push button",
     kControlButton,
     0,
     kDesktopUnits,
     kDesktopCell,
     1,
     1,
     8,
     2,
     {4, 8, 32, 16},
     0x5001},
    {"edit field",
     kControlEdit,
     0,
     kDesktopUnits,
     kDesktopCell,
     1,
     1,
     8,
     2,
     {4, 6, 32, 20},
     0x5081},
    {"list box",
     kControlListBox,
     0,
     kDesktopUnits,
     kDesktopCell,
     1,
     1,
     8,
     2,
     {4, 9, 32, 14},
     0x5081},
    {"group box",
     kControlButton,
     7,
     kDesktopUnits,
     kDesktopCell,
     1,
     1,
     8,
     2,
     {4, 6, 32, 16},
     0x5001},
    {"check box",
     kControlButton,
     3,
     kDesktopUnits,
     kDesktopCell,
     1,
     1,
     8,
     2,
     {4, 8, 32, 17},
     0x5001},
    {"static has no tab stop",
     kControlStatic,
     1,
     kDesktopUnits,
     kDesktopCell,
     1,
     1,
     8,
     2,
     {4, 8, 32, 16},
     0x5000},
    {"terminal cell is 8 units",
     kControlButton,
     1,
     kTerminalUnits,
     kTerminalCell,
     5,
     4,
     8,
     2,
     {40, 32, 64, 16},
     0x5001},
    {"terminal edit",
     kControlEdit,
     0x80,
     kTerminalUnits,
     kTerminalCell,
     1,
     1,
     38,
     1,
     {8, 6, 304, 12},
     0x5081},
    // 3 x 7 x 4.0 / 6 = 14.0 exactly, 1 x 10 x 8.0 / 12 = 6.67 is cut to 6.
    {"fractions are cut toward zero",
     kControlStatic,
     0,
     {6, 12},
     {7, 10},
     3,
     1,
     1,
     1,
     {14, 6, 4, 6},
     0x5000},
};

TEST(DialogLayout, ControlsLandOnTheirDialogUnits) {
  for (const PlacementCase& c : kPlacements) {
    SCOPED_TRACE(c.name);
    PlacedControl placed = PlaceControl(c.classIndex, c.styleLow, 0, c.column, c.row, c.columns,
                                        c.rows, c.cell, c.base);
    EXPECT_EQ(placed.place.x, c.expected.x);
    EXPECT_EQ(placed.place.y, c.expected.y);
    EXPECT_EQ(placed.place.cx, c.expected.cx);
    EXPECT_EQ(placed.place.cy, c.expected.cy);
    // The low style word has to come through unchanged; the high word is built from zero, so it
    // shows just the bits the class brings.
    EXPECT_EQ(placed.style, std::uint32_t{c.expectedHigh} << 16 | c.styleLow);
  }
}

// The edit class adds 0x5000, 0x0080 and 0x0001 to the caller's 0x0020, which makes 0x50A1 in the
// high word.
TEST(DialogLayout, GivenHighStyleBitsAreKept) {
  PlacedControl placed =
      PlaceControl(kControlEdit, 0x0080, 0x0020, 0, 0, 1, 1, kTerminalCell, kTerminalUnits);
  EXPECT_EQ(placed.style, 0x50A10080u);
}

struct CentringCase {
  const char* name;
  int client;
  int extent;
  DialogBaseUnits base;
  bool horizontal;
  DialogSpan expected;
};

// The first row works out as (632 - 240) / 2 = 196 pixels, and with a base of 4 one pixel is one
// unit. The desktop rows halve both numbers, as in (480 - 128) / 2 = 176 pixels, then 88 units.
const CentringCase kCentrings[] = {
    // 30 columns in an 80-column terminal frame (client 632 units wide).
    {"terminal width", 632, 240, kTerminalUnits, true, {196, 240}},
    {"terminal height", 176, 64, kTerminalUnits, false, {56, 64}},
    {"desktop width halves units", 640, 240, kDesktopUnits, true, {100, 120}},
    {"desktop height halves units", 480, 128, kDesktopUnits, false, {88, 64}},
    // A 60-column dialog in a frame narrower than 60 columns.
    {"too wide starts at 0", 400, 480, kTerminalUnits, true, {0, 480}},
    {"too tall starts at 0", 40, 56, kTerminalUnits, false, {0, 56}},
};

TEST(DialogLayout, DialogsAreCentredInTheFrame) {
  for (const CentringCase& c : kCentrings) {
    SCOPED_TRACE(c.name);
    DialogSpan span = c.horizontal ? CentredHorizontally(c.client, c.extent, c.base)
                                   : CentredVertically(c.client, c.extent, c.base);
    EXPECT_EQ(span.origin, c.expected.origin);
    EXPECT_EQ(span.extent, c.expected.extent);
  }
}

}  // namespace
}  // namespace zt
