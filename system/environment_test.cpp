/*
 * Checks variable lookup and the current directory, whose name is made long enough to force the
 * buffer to grow.
 */
#include "system/environment.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "testing/temp_dir.h"
#include "testing/test_scopes.h"

namespace zt::sys {
namespace {

TEST(Environment, LooksUpVariables) {
  zt::testing::EnvironmentScope set("ZT_TEST_VARIABLE", "value");
  EXPECT_STREQ(environmentValue("ZT_TEST_VARIABLE"), "value");
  // Declared second, this scope is destroyed first, so the two unwind in reverse order.
  zt::testing::EnvironmentScope unset("ZT_TEST_VARIABLE", std::nullopt);
  EXPECT_EQ(environmentValue("ZT_TEST_VARIABLE"), nullptr);
}

TEST(Environment, CurrentDirectoryFollowsChangesAndGrowsItsBuffer) {
  zt::testing::TempDir dir;
  zt::testing::CurrentDirectoryScope keep;
  // Deeper than the buffer's first size.
  std::string deep = dir.path();
  // Twelve levels of 41 bytes add 492, hence the bound of 480 below; the last level is named with
  // 'l', which is 'a' + 11.
  for (int i = 0; i < 12; ++i) {
    deep += "/" + std::string(40, static_cast<char>('a' + i));
    ASSERT_EQ(::mkdir(deep.c_str(), 0700), 0);
  }
  ASSERT_TRUE(changeDirectory(deep.c_str()));
  CharBuf out(1);
  ASSERT_TRUE(currentDirectory(out));
  // TempDir may sit under a linked directory; the tail is what matters.
  std::string got = out.data();
  EXPECT_GT(got.size(), 480u);
  EXPECT_EQ(got.substr(got.size() - 40), std::string(40, 'l'));

  EXPECT_FALSE(changeDirectory((deep + "/missing").c_str()));
  // A failed change must leave the process where it was.
  ASSERT_TRUE(currentDirectory(out));
  EXPECT_EQ(std::string(out.data()), got);
}

}  // namespace
}  // namespace zt::sys
