// The file list of Select File: a click names the file in the spec field
// and keeps the dialog open; choosing the item opens it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/program/program_test_fixture.h"

namespace zt::testing {
namespace {

TEST_F(OpenDialogTest, AClickOnAFileNamesItInTheSpecAndChoosingItOpensIt) {
  desktop_.altLetter('o');
  desktop_.waitForScreen();
  // The files sorted: "a b.txt", "notes.log", "one.txt".
  desktop_.clickListItem(0, 1);
  desktop_.whenReached([&] {
    EXPECT_TRUE(desktop_.shows("Select File"));
    EXPECT_EQ(spec(), "notes.log");
  });
  desktop_.key(VK_RETURN);
  desktop_.runUntilIdle();
  EXPECT_FALSE(desktop_.shows("Select File"));
  EXPECT_EQ(openViews(), (std::vector<std::string>{inWork("one.txt"), inWork("notes.log")}));
  exitConfirmed();
}

}  // namespace
}  // namespace zt::testing
