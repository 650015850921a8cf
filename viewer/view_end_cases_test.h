// The files End is tried on, with the line End must put on a view's last
// row: for the tests of the view and of the screen that shows it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "viewer/view_window.h"

namespace zt::testing {

// The rows the column guides take at the top of a view.
inline constexpr int kGuideRows = 3;

struct EndCase {
  const char* what;
  std::string text;
  char toggle;  // the settings command applied first, or 0
  std::int64_t lastLine;
  std::string lastRow;  // how it begins
};

// The lines "from" to "to", as seq writes them.
inline std::string sequence(int from, int to) {
  std::string text;
  for (int k = from; k <= to; ++k) text += std::to_string(k) + "\n";
  return text;
}

// `width` is the view's columns: each wrapped line is two pieces.
inline std::vector<EndCase> endCases(int width) {
  std::string wrapped;
  for (int k = 0; k < 30; ++k)
    wrapped +=
        std::string(static_cast<std::size_t>(width), 'a') + "tail" + std::to_string(k) + "\n";
  std::string sequenceUnended = sequence(1, 100);
  sequenceUnended.pop_back();
  return {
      {"lines ended by line feeds", sequence(1, 100), 0, 99, "100"},
      {"the last line without a line feed", sequenceUnended, 0, 99, "100"},
      {"a file shorter than the view", sequence(1, 10), 0, 9, "10"},
      {"guides shown", sequence(1, 100), 'g', 99, "100"},
      {"wrapped lines", wrapped, 'r', 59, "tail29"},
      {"a dump", "\x01" + std::string(999, '.'), 0, 62, " 000003E0"},
  };
}

// The top line End leaves `view` at for the case.
inline std::int64_t endTop(const ViewWindow& view, const EndCase& c) {
  const int rows = view.wholeRows() - (view.guides() ? kGuideRows : 0);
  return std::max<std::int64_t>(0, c.lastLine - (rows - 1));
}

}  // namespace zt::testing
