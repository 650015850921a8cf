// The box of keys and menus on the terminal's screen: a heading on the
// row above its lines, each line's keys in one column and what they do in
// one column per section.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "shell/key_guide.h"
#include "testing/desktop/text_mode_shell_desktop.h"

namespace zt::testing {
namespace {

constexpr int kScreenRows = 25;

using KeyGuideScreenTest = TextModeShellTest;

// Every heading on the row above its lines; each line's keys in the one
// column of all keys, and what they do in one column per section, past
// the longest keys of the section.
TEST_F(KeyGuideScreenTest, TheBoxShowsEveryLineOfTheTableInTwoColumns) {
  for (WPARAM close : {WPARAM{VK_RETURN}, WPARAM{VK_ESCAPE}}) {
    std::vector<std::string> rows;
    screen_.whenReached([&] {
      for (int r = 0; r < kScreenRows; ++r) rows.push_back(screen_.rowText(r));
    });
    desktop_.key(close);
    RunKeyGuide();
    EXPECT_EQ(screen_.waitingInput(), 0);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kScreenRows));

    auto rowOf = [&](const char* text) {
      for (int r = 0; r < kScreenRows; ++r)
        if (rows[r].find(text) != std::string::npos) return r;
      return -1;
    };
    ASSERT_NE(rowOf("Keys and Menus"), -1);
    std::size_t keysColumn = std::string::npos;
    int expectedRow = -1;
    for (const KeyGuideSection& section : keyGuide()) {
      SCOPED_TRACE(section.heading);
      int row = rowOf(section.heading);
      ASSERT_NE(row, -1);
      if (expectedRow >= 0) {
        EXPECT_EQ(row, expectedRow);
      }
      std::size_t headingColumn = rows[row].find(section.heading);
      std::size_t whatColumn = std::string::npos;
      std::size_t longestKeys = 0;
      for (const KeyGuideLine& line : section.lines) {
        SCOPED_TRACE(line.keys);
        const std::string& shown = rows[++row];
        std::size_t keys = shown.find(std::string(" ") + line.keys + "  ");
        ASSERT_NE(keys, std::string::npos) << shown;
        ++keys;
        std::size_t what = shown.find(line.what, keys + std::strlen(line.keys));
        ASSERT_NE(what, std::string::npos) << shown;
        if (keysColumn == std::string::npos) keysColumn = keys;
        if (whatColumn == std::string::npos) whatColumn = what;
        EXPECT_EQ(keys, keysColumn) << shown;
        EXPECT_EQ(what, whatColumn) << shown;
        longestKeys = std::max(longestKeys, std::strlen(line.keys));
      }
      EXPECT_EQ(headingColumn + 1, keysColumn);
      EXPECT_GT(whatColumn, keysColumn + longestKeys);
      expectedRow = row + 1;
    }
    for (int r = 0; r < kScreenRows; ++r)
      EXPECT_EQ(screen_.rowText(r).find("Keys and Menus"), std::string::npos) << "row " << r;
  }
}

}  // namespace
}  // namespace zt::testing
