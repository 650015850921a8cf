// The Edit Defaults dialog of the terminal build on the terminal's screen:
// where its labels, boxes and buttons stand.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "shell/frame/edit_defaults.h"
#include "testing/desktop/text_mode_shell_desktop.h"

namespace zt::testing {
namespace {

class EditDefaultsScreenTest : public TextModeShellTest {
 protected:
  EditDefaultsScreenTest() : settings_(kTerminalSettings) {}

  // The screen row and column where `text` first shows; -1, -1 when not.
  std::pair<int, int> rowOf(const std::string& text) const {
    for (int r = 0; r < 25; ++r) {
      std::size_t at = screen_.rowText(r).find(text);
      if (at != std::string::npos) return {r, static_cast<int>(at)};
    }
    return {-1, -1};
  }
  bool shows(const std::string& text) const { return rowOf(text).first >= 0; }

  SettingsTable settings_;
};

TEST_F(EditDefaultsScreenTest, TheTerminalLayoutIsOneColumnOfLabelsBoxesAndButtons) {
  // One 30-cell column of 17 rows: the label rows 1, 3, 5 and the boxes
  // 7, 9, 11, the buttons on row 13, Cancel 20 cells right of Ok.
  std::vector<int> labelRows;
  int okRow = -1, okColumn = -1, cancelRow = -1, cancelColumn = -1;
  bool showsFont = true;
  screen_.whenReached([&] {
    for (const char* label : {"Client Foreground", "Client Background",
                              "Tab spaces:", "column Guides", "Regular exp", "case Sensitive"})
      labelRows.push_back(rowOf(label).first);
    std::tie(okRow, okColumn) = rowOf("Ok");
    std::tie(cancelRow, cancelColumn) = rowOf("Cancel");
    showsFont = shows("Default Font");
  });
  screen_.key(kKeyEsc);
  RunEditDefaults(frameWindow(), settings_);
  EXPECT_EQ(screen_.waitingInput(), 0);
  ASSERT_EQ(labelRows.size(), 6u);
  for (std::size_t i = 0; i < labelRows.size(); ++i)
    EXPECT_EQ(labelRows[i], labelRows[0] + 2 * static_cast<int>(i)) << i;
  EXPECT_EQ(okRow, labelRows[0] + 12);
  EXPECT_EQ(cancelRow, okRow);
  EXPECT_EQ(cancelColumn - okColumn, 20);
  EXPECT_FALSE(showsFont);
  EXPECT_FALSE(shows("Client Foreground"));
}

}  // namespace
}  // namespace zt::testing
