/*
 * Checks which names a pattern expands to, using a temporary directory whose files include one
 * with brackets in its name.
 */
#include "system/glob_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/temp_dir.h"

namespace zt::sys {
namespace {

// The pattern must stay alive while the names are read, because a name taken literally is returned
// through the same pointer.
std::vector<std::string> expanded(const std::string& pattern) {
  GlobNames names(pattern.c_str());
  std::vector<std::string> out;
  for (std::size_t i = 0; i < names.count(); ++i) out.push_back(names.at(i));
  // One past the last index answers null, for a literal name as well as for matches.
  EXPECT_EQ(names.at(names.count()), nullptr);
  return out;
}

TEST(GlobNames, ExpandsPatternsAndKeepsEverythingElseAsAName) {
  zt::testing::TempDir dir;
  std::string d = dir.path() + "/";
  dir.write("b.log", "");
  dir.write("a.log", "");
  dir.write("c.txt", "");
  // Read as a pattern, this name would match x1.txt instead, so both files are needed to tell the
  // two readings apart.
  dir.write("x[1].txt", "");
  dir.write("x1.txt", "");
  using List = std::vector<std::string>;
  struct Case {
    std::string pattern;
    List expected;
  } cases[] = {
      {d + "*.log", {d + "a.log", d + "b.log"}},
      {d + "?.txt", {d + "c.txt"}},
      {d + "*.none", {d + "*.none"}},
      {d + "plain-missing", {d + "plain-missing"}},
      // A name that exists is taken as it stands, brackets and all.
      {d + "x[1].txt", {d + "x[1].txt"}},
      {d + "x[0-9].txt", {d + "x1.txt"}},
  };
  for (const Case& c : cases) EXPECT_EQ(expanded(c.pattern), c.expected) << c.pattern;
}

}  // namespace
}  // namespace zt::sys
