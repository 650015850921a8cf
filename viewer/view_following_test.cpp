// Following on the test desktop: Alt+B puts the file's end on the last
// row and keeps it there as the test appends, looking four times a second
// and only while on; a scroll key ends it; a file cut short or made anew
// under the name is taken up from its start; one deleted or replaced by a
// directory or a FIFO ends it with a message; a stream is followed as it
// comes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "viewer/growing_view_test_fixture.h"

namespace zt::testing {
namespace {

std::string numberedLines(int from, int to) {
  std::string text;
  for (int k = from; k <= to; ++k) text += "line " + std::to_string(k) + "\n";
  return text;
}

// A look every 250 ms.
constexpr int kLookMs = 250;

class ViewFollowingTest : public GrowingViewTest {
 protected:
  void append(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::app | std::ios::binary) << bytes;
  }
  // The clock moves on by one look, and the loop takes it up.
  void look() {
    desktop_.passTime(kLookMs);
    desktop_.runUntilIdle();
  }
  std::string lastRow(const ViewWindow& view) { return row(view, view.wholeRows() - 1); }
  // The last wait for input is bounded by the next look, or not bounded.
  int lastWaitMs() const { return desktop_.lastWaitMs(); }
};

TEST_F(ViewFollowingTest, TheLastLineStaysOnTheLastRowWhileFollowingIsOn) {
  std::string name = dir_.write("app.log", numberedLines(1, 100));
  ViewWindow* view = openNamed(name);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(lastWaitMs(), -1);  // no look while off

  desktop_.altLetter('b');
  desktop_.runUntilIdle();
  EXPECT_TRUE(view->following());
  EXPECT_EQ(lastRow(*view), "line 100");
  EXPECT_GT(lastWaitMs(), 0);
  EXPECT_LE(lastWaitMs(), 275);

  append(name, numberedLines(101, 140));
  desktop_.runUntilIdle();
  EXPECT_EQ(lastRow(*view), "line 100");  // not before the next look
  look();
  EXPECT_EQ(lastRow(*view), "line 140");
  append(name, "line 141 ends later");
  look();
  EXPECT_EQ(lastRow(*view), "line 141 ends later");

  desktop_.key(VK_UP);  // any scroll ends following
  desktop_.runUntilIdle();
  EXPECT_FALSE(view->following());
  EXPECT_EQ(lastWaitMs(), -1);
  const std::int64_t top = view->topLine();
  append(name, "\n" + numberedLines(142, 160));
  look();
  EXPECT_EQ(view->topLine(), top);

  desktop_.altLetter('b');
  desktop_.runUntilIdle();
  EXPECT_EQ(lastRow(*view), "line 160");
  desktop_.altLetter('b');  // and off again
  desktop_.runUntilIdle();
  EXPECT_FALSE(view->following());
  EXPECT_EQ(lastWaitMs(), -1);
  EXPECT_TRUE(reports_.texts().empty());
}

// A file cut short, or another file made under the name (a log rotated
// away), is shown again from its start, and followed on.
TEST_F(ViewFollowingTest, AFileCutShortOrMadeAnewIsTakenUpFromItsStart) {
  const struct {
    const char* what;
    void (*change)(const std::string& name);
  } cases[] = {
      {"cut short", [](const std::string& name) { std::filesystem::resize_file(name, 0); }},
      {"rotated",
       [](const std::string& name) {
         std::filesystem::rename(name, name + ".1");
         std::ofstream(name) << "";
       }},
      {"cut short and grown past its old size within one look",
       [](const std::string& name) {
         std::filesystem::rename(name, name + ".1");
         std::ofstream(name) << numberedLines(1, 300);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string name = dir_.write("app.log", numberedLines(1, 100));
    ViewWindow* view = openNamed(name);
    ASSERT_NE(view, nullptr);
    desktop_.altLetter('b');
    desktop_.runUntilIdle();
    ASSERT_EQ(lastRow(*view), "line 100");
    c.change(name);
    std::string fresh = std::filesystem::file_size(name) > 0 ? "" : "fresh 1\nfresh 2\n";
    append(name, fresh);
    look();
    EXPECT_TRUE(view->following());
    if (!fresh.empty()) {
      EXPECT_EQ(view->topLine(), 0);
      EXPECT_EQ(row(*view, 0), "fresh 1");
      EXPECT_EQ(row(*view, 1), "fresh 2");
      EXPECT_EQ(row(*view, 2), "");
    } else {
      EXPECT_EQ(lastRow(*view), "line 300");
    }
    append(name, "fresh 3\n");
    look();
    EXPECT_TRUE(fresh.empty() ? lastRow(*view) == "fresh 3" : row(*view, 2) == "fresh 3");
    DestroyWindow(view->window());
    std::filesystem::remove(name + ".1");
  }
  EXPECT_TRUE(reports_.texts().empty());
}

TEST_F(ViewFollowingTest, ANameThatLeadsToNoFileEndsFollowingWithAMessage) {
  const struct {
    const char* what;
    void (*change)(const std::string& name);
    const char* told;
  } cases[] = {
      {"deleted", [](const std::string& name) { std::filesystem::remove(name); },
       "app.log was deleted: following stopped."},
      {"a directory",
       [](const std::string& name) {
         std::filesystem::remove(name);
         std::filesystem::create_directory(name);
       },
       "app.log was replaced by a directory: following stopped."},
      {"a FIFO",
       [](const std::string& name) {
         std::filesystem::remove(name);
         ::mkfifo(name.c_str(), 0600);
       },
       "app.log was replaced by a FIFO: following stopped."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string name = dir_.write("app.log", numberedLines(1, 100));
    ViewWindow* view = openNamed(name);
    ASSERT_NE(view, nullptr);
    desktop_.altLetter('b');
    desktop_.runUntilIdle();
    c.change(name);
    look();
    EXPECT_FALSE(view->following());
    EXPECT_EQ(lastWaitMs(), -1);
    EXPECT_EQ(reports_.texts(), std::vector<std::string>{c.told});
    EXPECT_EQ(lastRow(*view), "line 100");  // what the view had stays
    look();
    EXPECT_EQ(reports_.texts().size(), 1u);  // said once
    reports_.clear();
    DestroyWindow(view->window());
    std::filesystem::remove_all(name);
  }
}

TEST_F(ViewFollowingTest, AnEmptyFileIsFollowedUntilItHasLines) {
  std::string name = dir_.write("app.log", "");
  ViewWindow* view = openNamed(name);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->fileError());
  desktop_.altLetter('b');
  desktop_.runUntilIdle();
  EXPECT_TRUE(view->following());
  append(name, numberedLines(1, 3));
  look();
  EXPECT_FALSE(view->fileError());
  EXPECT_EQ(row(*view, 0), "line 1");
  EXPECT_EQ(row(*view, 2), "line 3");
}

TEST_F(ViewFollowingTest, AStreamIsFollowedAsItComes) {
  int writer = -1;
  ViewWindow* view = openFifo(writer);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(put(writer, numberedLines(1, 10)));
  desktop_.runUntilIdle();
  desktop_.altLetter('b');
  desktop_.runUntilIdle();
  EXPECT_TRUE(view->following());
  ASSERT_TRUE(put(writer, numberedLines(11, 200)));
  desktop_.runUntilIdle();
  look();
  EXPECT_EQ(lastRow(*view), "line 200");
  EXPECT_EQ(view->stream()->copied(), static_cast<std::int64_t>(numberedLines(1, 200).size()));
  desktop_.key(VK_PRIOR);
  desktop_.runUntilIdle();
  EXPECT_FALSE(view->following());
}

}  // namespace
}  // namespace zt::testing
