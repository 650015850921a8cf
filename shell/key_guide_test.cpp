// The table of keys and menus: the box that shows it, and the user's
// guide of the README and the manual pages, which must list the same
// lines.
#include "shell/key_guide.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "testing/desktop/shell_desktop.h"

namespace zt::testing {
namespace {

class KeyGuideTest : public ShellDesktopTest {
 protected:
  WORD firstFreeId() {
    WORD id = application_.reserveCommand();
    application_.freeCommand(id);
    return id;
  }
};

// Every heading and every line of the table shows while the box is up;
// Enter and Esc close it and give its command ids back.
TEST_F(KeyGuideTest, TheBoxShowsEveryLineOfTheTableAndEnterOrEscClosesIt) {
  for (WPARAM close : {WPARAM{VK_RETURN}, WPARAM{VK_ESCAPE}}) {
    std::vector<std::string> missing;
    bool titled = false;
    desktop_.whenReached([&] {
      titled = desktop_.shows("Keys and Menus");
      for (const KeyGuideSection& section : keyGuide()) {
        if (!desktop_.shows(section.heading)) missing.emplace_back(section.heading);
        for (const KeyGuideLine& line : section.lines) {
          if (!desktop_.shows(line.keys)) missing.emplace_back(line.keys);
          if (!desktop_.shows(line.what)) missing.emplace_back(line.what);
        }
      }
    });
    desktop_.key(close);
    WORD freeBefore = firstFreeId();
    RunKeyGuide();
    EXPECT_EQ(desktop_.waitingInput(), 0);
    EXPECT_EQ(firstFreeId(), freeBefore);
    EXPECT_TRUE(titled);
    EXPECT_TRUE(missing.empty()) << missing.front();
    EXPECT_FALSE(desktop_.shows("Keys and Menus"));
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
