// The ASCII chart: every character code 0-255 in a 16 x 16 grid, each row
// labelled with the decimal and hexadecimal code of its first character,
// one static text per chart line, shown in a modal dialog.
#pragma once

#include <cstddef>

#include "adapter/windows_interface.h"

namespace zt {

// Two heading lines, the separator, then one line per 16 codes.
inline constexpr int kAsciiChartLines = 19;
inline constexpr std::size_t kAsciiChartLineSize = 100;

// Line `line` of the chart (0 to kAsciiChartLines - 1; any other is
// empty).  Code 0 shows as blanks, so the text ends only where the line
// does; every chart line is 56 characters.
void FormatAsciiChartLine(int line, char (&out)[kAsciiChartLineSize]);

// Runs the chart modally until "&Ok" or Esc.  Like every built dialog it
// is owned by the frame; `owner` is not used.
void RunAsciiChart(HWND owner);

}  // namespace zt
