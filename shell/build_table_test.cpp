/*
 * Checks that asking for a row with none selected ends the program, that each row carries its own
 * texts, and that nested selections unwind in order. The tests rely on BuildRowScope putting back
 * the earlier row.
 */
#include "shell/build_table.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/desktop/build_row_scope.h"

namespace zt {
namespace {

using zt::testing::BuildRowScope;

TEST(BuildTableTest, NothingIsSelectedBeforeAProgramSelectsItsRow) {
  // The exit happens in a child process, so the test program itself goes on.
  EXPECT_EXIT(theBuild(), ::testing::ExitedWithCode(1), "Internal: no build selected\\.");
}

struct Identity {
  const BuildTable* row;
  const char* title;
  const char* versionLine;
  const char* settingsFile;
};

TEST(BuildTableTest, EachSelectedRowNamesItsOwnProgram) {
  const Identity rows[] = {
      {&kTerminalBuild, "ZT/DOS", "Version 1.1r0 for MS-DOS", "ztcfgd.dat"},
      {&kDesktopBuild, "ZT/Windows", "Version 1.1r0 for Microsoft Windows 3.x", "ztcfgw.dat"},
  };
  for (const Identity& row : rows) {
    SCOPED_TRACE(row.title);
    BuildRowScope selected(*row.row);
    EXPECT_STREQ(theBuild().title, row.title);
    EXPECT_STREQ(theBuild().versionLine, row.versionLine);
    EXPECT_STREQ(theBuild().settingsFile, row.settingsFile);
  }
  // The scope put back the selection it found: none.
  EXPECT_EQ(selectBuild(nullptr), nullptr);
}

TEST(BuildTableTest, ANestedSelectionGivesBackTheOuterRow) {
  BuildRowScope outer(kDesktopBuild);
  {
    BuildRowScope inner(kTerminalBuild);
    EXPECT_EQ(&theBuild(), &kTerminalBuild);
  }
  // The inner scope has ended, so the outer row is in force again.
  EXPECT_EQ(&theBuild(), &kDesktopBuild);
}

}  // namespace
}  // namespace zt
