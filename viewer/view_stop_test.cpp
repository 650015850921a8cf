// Escape stops a view's long operations on the test desktop: the
// searches, the jumps and End end at once, read next to nothing of the
// file, and leave the view where it was (List shows what it found).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "testing/process_reads.h"
#include "viewer/search_test_files.h"
#include "viewer/view_layout_test_fixture.h"

namespace zt::testing {
namespace {

// Some 13 MB of numbered lines; the last one holds the needle.
std::string bigFile() {
  std::string text;
  for (int k = 0; k < 1000000; ++k) text += "line " + std::to_string(k) + "\n";
  return text + "the needle\n";
}

class ViewStopTest : public ViewLayoutTest {
 protected:
  void search(char letter, const char* text) {
    desktop_.altLetter(letter);
    desktop_.type(text);
    desktop_.key(VK_RETURN);
  }
};

constexpr char kStoppedList[] = "First 0 occurences of \"NEEDLE\" (stopped)";

TEST_F(ViewStopTest, EscapeStopsTheOperationWithTheViewWhereItWas) {
  const struct {
    const char* what;
    bool dump;
    std::function<void()> command;  // its keys; Escape follows them
    const char* shownAfter;         // what the screen shows after the stop, or null
  } cases[] = {
      {"Find", false, [this] { search('s', "needle"); }, nullptr},
      {"Find Next", false, [this] { desktop_.altLetter('n'); }, nullptr},
      {"List", false, [this] { search('l', "needle"); }, kStoppedList},
      {"Goto line", false,
       [this] {
         desktop_.altLetter('j');
         desktop_.type("900000");
         desktop_.key(VK_RETURN);
       },
       nullptr},
      {"End", false, [this] { desktop_.key(VK_END); }, nullptr},
      {"Find in the dump", true, [this] { search('s', "needle"); }, nullptr},
      {"List in the dump", true, [this] { search('l', "needle"); }, kStoppedList},
  };
  ViewWindow* view = open(bigFile());
  ASSERT_NE(view, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (view->dumpMode() != c.dump) desktop_.altLetter('h');
    desktop_.key(VK_HOME);
    for (int k = 0; k < 5; ++k) desktop_.key(VK_DOWN);
    desktop_.runUntilIdle();
    ASSERT_EQ(view->topLine(), 5);
    setSearchText(view->position(), "needle");
    const std::int64_t before = bytesReadSoFar();

    c.command();
    desktop_.key(VK_ESCAPE);
    bool shown = c.shownAfter == nullptr;
    if (c.shownAfter) {
      desktop_.whenReached([&] { shown = desktop_.shows(c.shownAfter); });
      desktop_.key(VK_ESCAPE);
    }
    desktop_.runUntilIdle();

    EXPECT_TRUE(shown);
    EXPECT_LT(bytesReadSoFar() - before, 256 * 1024);
    EXPECT_EQ(view->topLine(), 5);
    EXPECT_FALSE(desktop_.shows("Search text not found."));
    EXPECT_FALSE(desktop_.shows("Scanning"));
    EXPECT_FALSE(desktop_.shows("Searching"));
    EXPECT_FALSE(application_.busy());
    // The program answers the next key.
    desktop_.key(VK_DOWN);
    desktop_.runUntilIdle();
    EXPECT_EQ(view->topLine(), 6);
    desktop_.key(VK_UP);
    desktop_.runUntilIdle();
  }
}

}  // namespace
}  // namespace zt::testing
