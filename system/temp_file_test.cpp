/*
 * Checks that equal patterns give different files with the promised mode and close-on-exec flag,
 * and that failure answers -1.
 */
#include "system/temp_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "testing/temp_dir.h"

namespace zt::sys {
namespace {

TEST(TempFile, MakesDistinctPrivateFiles) {
  zt::testing::TempDir dir;
  std::string first = dir.file("RODARUXXXXXX");
  // Copied before the first call, because makeTempFile overwrites the X's in the string it is
  // given.
  std::string second = first;
  int a = makeTempFile(first.data());
  int b = makeTempFile(second.data());
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  EXPECT_NE(first, second);
  EXPECT_EQ(first.find("XXXXXX"), std::string::npos);
  // Searching backwards from position 0 can match only there, making this a prefix test.
  EXPECT_EQ(first.rfind(dir.file("RODARU"), 0), 0u);
  struct stat info;
  ASSERT_EQ(::fstat(a, &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_NE(::fcntl(a, F_GETFD) & FD_CLOEXEC, 0);
  ::close(a);
  ::close(b);
}

TEST(TempFile, AMissingDirectoryFails) {
  char pattern[] = "/nonexistent-zt-directory/RODARUXXXXXX";
  EXPECT_EQ(makeTempFile(pattern), -1);
}

}  // namespace
}  // namespace zt::sys
