// A view whose file stops reading in the middle (an I/O error): the user
// is told in one message box, however often the view is painted under it,
// the view shows only the file's own lines, and once the file reads again
// End goes on to its real end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "shell/message_box_presenter.h"
#include "viewer/view_layout_test_fixture.h"

namespace zt::testing {
namespace {

// Every handle of the process open on `name` made to refuse reads, by a
// handle of the same file opened for writing only put in its place; the
// size and the position stay true.  readAgain puts the handles back.
class FailingReads {
 public:
  explicit FailingReads(const std::string& name) {
    const std::filesystem::path file = std::filesystem::canonical(name);
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
      std::error_code error;
      if (std::filesystem::read_symlink(entry.path(), error) != file) continue;
      int handle = std::stoi(entry.path().filename().string());
      int writeOnly = ::open(name.c_str(), O_WRONLY);
      saved_.emplace_back(handle, ::dup(handle));
      ::dup2(writeOnly, handle);
      ::close(writeOnly);
    }
  }
  ~FailingReads() { readAgain(); }
  FailingReads(const FailingReads&) = delete;
  FailingReads& operator=(const FailingReads&) = delete;

  std::size_t handles() const { return saved_.size(); }
  void readAgain() {
    for (auto [handle, copy] : saved_) {
      ::dup2(copy, handle);
      ::close(copy);
    }
    saved_.clear();
  }

 private:
  std::vector<std::pair<int, int>> saved_;
};

// The reports shown in the interface's message box, as the program shows
// them, and kept for the test.
class ShownReports : public ReportPresenter {
 public:
  ShownReports() : before_(setReportPresenter(this)) {}
  ~ShownReports() override { setReportPresenter(before_); }
  void present(const char* caption, const char* text, unsigned icon) override {
    texts.emplace_back(text);
    box_.present(caption, text, icon);
  }
  std::vector<std::string> texts;

 private:
  ReportPresenter* before_;
  MessageBoxPresenter box_;
};

class ViewReadErrorTest : public ViewLayoutTest {
 protected:
  // Each row shows its own line of the file, or nothing or the dots of a
  // line not known where it could not be read.
  void expectOwnLines(const ViewWindow& view) {
    const std::vector<std::string> rows = desktop_.clientRows(view.window());
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (rows[r].find_first_not_of('\xFA') == std::string::npos) continue;
      EXPECT_EQ(rows[r], "line " + std::to_string(view.topLine() + static_cast<std::int64_t>(r)))
          << "row " << r;
    }
  }
};

TEST_F(ViewReadErrorTest, AFileThatStopsReadingIsToldOnceAndShowsNoFalseEnd) {
  std::string text;
  for (int k = 0; k < 200000; ++k) text += "line " + std::to_string(k) + "\n";
  ViewWindow* view = open(text);
  ASSERT_NE(view, nullptr);
  ShownReports reports;
  FailingReads failing(dir_.file("viewed"));
  ASSERT_GT(failing.handles(), 0u);

  desktop_.key(VK_END);
  bool boxShown = false;
  desktop_.whenReached([&] { boxShown = desktop_.shows("Can't read viewed."); });
  desktop_.key(VK_RETURN);
  desktop_.runUntilIdle();
  EXPECT_TRUE(boxShown);
  EXPECT_EQ(reports.texts, std::vector<std::string>{"Can't read viewed."});
  expectOwnLines(*view);

  failing.readAgain();
  desktop_.key(VK_END);
  desktop_.runUntilIdle();
  expectOwnLines(*view);
  EXPECT_EQ(row(*view, view->wholeRows() - 1), "line 199999");
  EXPECT_EQ(reports.texts.size(), 1u);
}

}  // namespace
}  // namespace zt::testing
