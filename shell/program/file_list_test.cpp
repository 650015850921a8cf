#include "shell/program/file_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/string_collection.h"

namespace zt {
namespace {

// More names than a run lists: the first ones are kept in order, the rest
// counted, and a list that holds them all still has room for one more,
// the window list's title or the environment's directory.
TEST(FileList, NamesPastTheMostARunListsAreCountedAndLeftOut) {
  const unsigned most = FileList::mostNames();
  StringCollection probe;
  EXPECT_EQ(most + 1u, probe.maxCount());
  std::vector<std::string> names;
  for (unsigned i = 0; i < most + 25; ++i) names.push_back("/none/" + std::to_string(i));
  std::vector<const char*> arguments;
  for (const std::string& name : names) arguments.push_back(name.c_str());

  FileList list(static_cast<int>(arguments.size()), arguments.data());
  ASSERT_EQ(list.count(), static_cast<int>(most) + 1);
  EXPECT_STREQ(list.names()[1], "/none/0");
  EXPECT_STREQ(list.names()[most], names[most - 1].c_str());
  EXPECT_EQ(list.leftOut(), 25u);

  FileList few(2, arguments.data());
  EXPECT_EQ(few.count(), 3);
  EXPECT_EQ(few.leftOut(), 0u);
}

}  // namespace
}  // namespace zt
