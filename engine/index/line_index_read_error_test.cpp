// A read the system refuses in the middle of a scan: an I/O error, which is
// not the end of the file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/index/line_index.h"
#include "memory/virtual/paged_virtual_memory.h"
#include "testing/recording_presenter.h"
#include "testing/temp_dir.h"

namespace zt {
namespace {

constexpr std::int64_t kEverything = INT64_MAX;

// An index whose reads can be made to fail: its handle is swapped for one
// of the same file opened for writing only, so that the size and the
// position stay true while every read is refused.
class FailingIndex : public LineIndex {
 public:
  FailingIndex(const std::string& name, std::uint16_t fixed, VirtualMemory& memory)
      : LineIndex(name.c_str(), fixed, memory), name_(name) {}
  ~FailingIndex() override {
    if (saved_ >= 0) ::close(saved_);
  }

  void failReads() {
    saved_ = ::dup(handle_);
    int writeOnly = ::open(name_.c_str(), O_WRONLY);
    ASSERT_GE(writeOnly, 0);
    ASSERT_EQ(::dup2(writeOnly, handle_), handle_);
    ::close(writeOnly);
  }
  void readAgain() {
    ASSERT_EQ(::dup2(saved_, handle_), handle_);
    ::close(saved_);
    saved_ = -1;
  }

 protected:
  int openHandle(int mode) override {
    handle_ = LineIndex::openHandle(mode);
    return handle_;
  }

 private:
  std::string name_;
  int handle_ = -1;
  int saved_ = -1;
};

std::vector<std::int64_t> entriesOf(LineIndex& index) {
  std::vector<std::int64_t> entries;
  for (std::int64_t i = 0; i < index.entryCount(); ++i) entries.push_back(index.entry(i));
  return entries;
}

// The scan stops where the reads fail, as a stop does: the starts found
// before stay, the lines past them are unknown rather than missing, the
// user is told once, and once the file reads again a scan goes on to the
// entries of an index that never failed.
TEST(LineIndexReadError, AFailedReadIsNoEndOfTheFile) {
  std::string text;
  for (int i = 0; i < 100000; ++i) text += "line " + std::to_string(i) + "\n";
  testing::TempDir dir;
  const std::string name = dir.write("broken.txt", text);
  for (std::uint16_t fixed : {0, 80}) {
    PagedVirtualMemory memory(0);
    LineIndex clean(name.c_str(), fixed, memory);
    ASSERT_EQ(clean.open(FileStream::kRead, false), 1);
    clean.lineOffset(kEverything);
    const std::vector<std::int64_t> expected = entriesOf(clean);

    FailingIndex index(name, fixed, memory);
    ASSERT_EQ(index.open(FileStream::kRead, false), 1);
    ASSERT_GE(index.lineOffset(1000), 0);
    const std::int64_t knownBefore = index.entryCount();
    index.failReads();
    testing::RecordingPresenter shown;
    EXPECT_EQ(index.lineOffset(kEverything), -1) << fixed;
    EXPECT_TRUE(index.scanFailed()) << fixed;
    EXPECT_EQ(index.entryCount(), knownBefore) << fixed;
    EXPECT_EQ(index.lineOffsetWithin(knownBefore, 65536), LineIndex::kNotYetKnown) << fixed;
    EXPECT_EQ(shown.texts(), std::vector<std::string>{"Can't read broken.txt."}) << fixed;

    index.readAgain();
    EXPECT_EQ(index.lineOffset(kEverything), -1) << fixed;
    EXPECT_FALSE(index.scanFailed()) << fixed;
    EXPECT_EQ(entriesOf(index), expected) << fixed;
    EXPECT_EQ(shown.texts().size(), 1u) << fixed;
  }
}

}  // namespace
}  // namespace zt
