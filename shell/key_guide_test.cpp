// The table of keys and menus: the box that shows it on the headless
// desktop, and the user's guide of the README and the manual pages, which
// must list the same lines.
#include "shell/key_guide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "testing/desktop/shell_desktop.h"

namespace zt::testing {
namespace {

constexpr int kScreenRows = 25;

class KeyGuideTest : public ShellDesktopTest {
 protected:
  WORD firstFreeId() {
    WORD id = application_.reserveCommand();
    application_.freeCommand(id);
    return id;
  }
};

// Every heading on the row above its lines; each line's keys in the one
// column of all keys, and what they do in one column per section, past
// the longest keys of the section.
TEST_F(KeyGuideTest, TheBoxShowsEveryLineOfTheTableInTwoColumns) {
  for (std::uint16_t close : {kKeyEnter, kKeyEsc}) {
    std::vector<std::string> rows;
    desktop_.whenReached([&] {
      for (int r = 0; r < kScreenRows; ++r) rows.push_back(desktop_.rowText(r));
    });
    desktop_.key(close);
    WORD freeBefore = firstFreeId();
    RunKeyGuide();
    EXPECT_EQ(desktop_.waitingInput(), 0);
    EXPECT_EQ(firstFreeId(), freeBefore);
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
      EXPECT_EQ(desktop_.rowText(r).find("Keys and Menus"), std::string::npos) << "row " << r;
  }
}

std::vector<std::string> linesOf(const std::string& relativePath) {
  std::ifstream file(std::string(ZT_SOURCE_ROOT) + "/" + relativePath);
  EXPECT_TRUE(file) << relativePath;
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// Text as a manual page writes it: a minus sign is "\-".
std::string roff(const char* text) {
  std::string escaped;
  for (const char* p = text; *p; ++p) {
    if (*p == '-') escaped += '\\';
    escaped += *p;
  }
  return escaped;
}

bool hasLine(const std::vector<std::string>& lines, const std::string& wanted) {
  for (const std::string& line : lines)
    if (line == wanted) return true;
  return false;
}

// A tagged paragraph: ".B KEYS" on one line and what they do on the next.
bool hasTaggedLine(const std::vector<std::string>& lines, const KeyGuideLine& guide) {
  for (std::size_t i = 0; i + 1 < lines.size(); ++i)
    if (lines[i] == ".B " + roff(guide.keys) && lines[i + 1] == roff(guide.what)) return true;
  return false;
}

TEST(KeyGuideDocumentsTest, TheReadmeAndBothManualPagesListEveryLine) {
  std::vector<std::string> readme = linesOf("README.md");
  std::vector<std::string> pages[] = {linesOf("man/ztd.1"), linesOf("man/ztw.1")};
  for (const KeyGuideSection& section : keyGuide()) {
    for (const KeyGuideLine& line : section.lines) {
      SCOPED_TRACE(std::string(line.keys) + ": " + line.what);
      EXPECT_TRUE(hasLine(readme, std::string("| ") + line.keys + " | " + line.what + " |"))
          << "README.md";
      EXPECT_TRUE(hasTaggedLine(pages[0], line)) << "man/ztd.1";
      EXPECT_TRUE(hasTaggedLine(pages[1], line)) << "man/ztw.1";
    }
  }
}

}  // namespace
}  // namespace zt::testing
