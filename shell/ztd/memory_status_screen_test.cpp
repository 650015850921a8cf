// Alt+= in the terminal program: the memory-status box over the window
// that has the focus, its caption and text the figures of that moment.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <string>

#include "shell/memory_status.h"
#include "shell/ztd/program_desktop_test_fixture.h"

namespace zt::testing {
namespace {

struct ShownStatus {
  std::uint32_t regionKilobytes = 0;
  std::uint32_t totalFree = 0;
  std::uint64_t systemFree = 0;
  unsigned segments = 0, freeBlocks = 0, largestFree = 0;
  std::uint32_t tailFree = 0;
  bool captionFound = false, textFound = false;
};

class MemoryStatusTest : public ProgramDesktopTest {
 protected:
  // The figures the box shows, read back from the screen.
  ShownStatus shownStatus() const {
    ShownStatus shown;
    for (int row = 0; row < 25; ++row) {
      std::string text = desktop_.rowText(row);
      std::size_t caption = text.find("[EM");
      if (caption != std::string::npos)
        shown.captionFound =
            std::sscanf(text.c_str() + caption, "[EM%" SCNu32 "K Mgr%" SCNu32 " Cor%" SCNu64 "]",
                        &shown.regionKilobytes, &shown.totalFree, &shown.systemFree) == 3;
      std::size_t line = text.find("[#S");
      if (line != std::string::npos)
        shown.textFound =
            std::sscanf(text.c_str() + line, "[#S%u #F%u LF%u UH%" SCNu32 "]", &shown.segments,
                        &shown.freeBlocks, &shown.largestFree, &shown.tailFree) == 4;
    }
    return shown;
  }

  // Alt+= with `focus` focused; the box's figures, and the figures just
  // before the key was read.
  void showStatus(HWND focus, ShownStatus& shown, MemoryFigures& before) {
    ASSERT_EQ(GetFocus(), focus);
    desktop_.whenReached([&] { before = currentMemoryFigures(); });
    desktop_.key(kKeyAltEquals, kShiftAlt);
    desktop_.whenReached([&] { shown = shownStatus(); });
    desktop_.key(kKeyEnter);
    desktop_.runUntilIdle();
    EXPECT_EQ(GetFocus(), focus) << "the box gives the focus back";
    EXPECT_FALSE(shownStatus().captionFound) << "Enter closes the box";
  }

  static void expectFigures(const ShownStatus& shown, const MemoryFigures& before) {
    ASSERT_TRUE(shown.captionFound);
    ASSERT_TRUE(shown.textFound);
    EXPECT_EQ(shown.regionKilobytes, before.virtualMemoryBytes / 1024);
    EXPECT_EQ(shown.totalFree, before.heap.totalFree);
    EXPECT_EQ(shown.segments, before.heap.segments);
    EXPECT_EQ(shown.freeBlocks, before.heap.freeBlocks);
    EXPECT_EQ(shown.largestFree, before.heap.largestFree);
    EXPECT_EQ(shown.tailFree, before.heap.tailFree);
    // The system's free memory moves on its own between two readings.
    EXPECT_GT(shown.systemFree, before.systemFree / 2);
    EXPECT_LT(shown.systemFree, before.systemFree * 2);
  }
};

TEST_F(MemoryStatusTest, AltEqualsInAViewOrTheFrameShowsTheFiguresOfThatMoment) {
  write("a.txt", "some text\n");
  start({"a.txt"});
  ShownStatus shown;
  MemoryFigures before{};
  showStatus(focusedView()->window(), shown, before);
  expectFigures(shown, before);
  // The terminal build's virtual memory keeps its 16 MB region in memory.
  EXPECT_EQ(shown.regionKilobytes, 16384u);
  EXPECT_GE(shown.segments, 1u);

  desktop_.altLetter('k');  // the view closed, the frame has the focus
  desktop_.runUntilIdle();
  showStatus(Application::current()->frame()->window(), shown, before);
  expectFigures(shown, before);
  exitConfirmed();
}

}  // namespace
}  // namespace zt::testing
