#include "engine/stream/stream_copy.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "engine/stream/file_stream.h"
#include "engine/stream/stream_copies.h"
#include "system/file_access.h"
#include "testing/temp_dir.h"
#include "testing/test_scopes.h"

namespace zt {
namespace {

using zt::testing::EnvironmentScope;
using zt::testing::TempDir;

// A pipe whose write end the test holds; the scratch files go into a
// directory of the test's own.
class StreamCopyTest : public ::testing::Test {
 protected:
  StreamCopyTest() { EXPECT_EQ(::pipe(ends_), 0); }
  ~StreamCopyTest() override {
    closeWriter();
    ::close(ends_[0]);
    dropStreamCopies();
  }
  void put(const std::string& bytes) {
    ASSERT_EQ(::write(ends_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void closeWriter() {
    if (ends_[1] >= 0) ::close(ends_[1]);
    ends_[1] = -1;
  }
  std::string readAll(int handle) {
    std::string bytes;
    char block[4096];
    for (ssize_t got; (got = ::pread(handle, block, sizeof block, bytes.size())) > 0;)
      bytes.append(block, static_cast<std::size_t>(got));
    return bytes;
  }

  TempDir scratch_;
  EnvironmentScope temp_{"TEMP", scratch_.path()};
  int ends_[2] = {-1, -1};
};

// A writer fills a pipe of kReadSize before it waits, and a read of the
// copy takes all of it at once.
TEST_F(StreamCopyTest, APipeHoldsAWholeReadBeforeItsWriterWaits) {
  StreamCopy copy(ends_[0], false);
  ASSERT_GE(::fcntl(ends_[1], F_SETFL, O_NONBLOCK), 0);
  const std::string block(StreamCopy::kReadSize, 'x');
  put(block);
  EXPECT_TRUE(copy.supply(static_cast<std::int64_t>(block.size())));
  EXPECT_EQ(copy.copied(), static_cast<std::int64_t>(block.size()));
}

// Bytes the disk holds for the file a handle reads.
std::int64_t allocated(int handle) {
  struct stat info {};
  EXPECT_EQ(::fstat(handle, &info), 0);
  return static_cast<std::int64_t>(info.st_blocks) * 512;
}

// Past a few megabytes the copy takes space on the disk ahead of its end,
// more than a read's, without changing its size; a short copy takes none.
TEST_F(StreamCopyTest, ALongCopyTakesDiskSpaceAheadAndAShortOneNone) {
  {
    int probe = ::open(scratch_.write("probe", "").c_str(), O_RDWR);
    bool reserves = sys::reserveFileSpace(probe, 0, 4096);
    ::close(probe);
    if (!reserves) GTEST_SKIP() << "the file system takes no space ahead";
  }
  StreamCopy copy(ends_[0], false);
  ASSERT_GE(::fcntl(ends_[1], F_SETFL, O_NONBLOCK), 0);
  const std::string block(StreamCopy::kReadSize, 'y');
  auto copyBlocks = [&](int count) {
    for (int k = 0; k < count; ++k) {
      put(block);
      ASSERT_TRUE(copy.supply(copy.copied() + static_cast<std::int64_t>(block.size())));
    }
  };
  copyBlocks(2);
  int reader = copy.openReader();
  ASSERT_GE(reader, 0);
  EXPECT_LT(allocated(reader), copy.copied() + (std::int64_t{1} << 20));
  copyBlocks(4);
  const std::int64_t copied = copy.copied();
  EXPECT_EQ(sys::handleSize(reader), copied);
  EXPECT_GT(allocated(reader), copied + static_cast<std::int64_t>(block.size()));
  EXPECT_EQ(readAll(reader), std::string(static_cast<std::size_t>(copied), 'y'));
  ::close(reader);
}

TEST_F(StreamCopyTest, CopiesWhatIsAskedForAndWhatHasComeWithoutWaiting) {
  StreamCopy copy(ends_[0], false);
  EXPECT_FALSE(copy.supply(100));  // nothing has come: no wait
  EXPECT_EQ(copy.wanted(), 100);
  put("0123456789");
  EXPECT_TRUE(copy.awaitInput(0));
  EXPECT_TRUE(copy.supply(4));
  EXPECT_EQ(copy.copied(), 4);    // no more than asked for
  EXPECT_EQ(copy.wanted(), 100);  // the first ask is not met yet
  EXPECT_TRUE(copy.supply(copy.wanted()));
  EXPECT_EQ(copy.copied(), 10);  // all there was
  EXPECT_EQ(copy.wanted(), 100);
  put("abc");
  EXPECT_TRUE(copy.supply(12));
  EXPECT_EQ(copy.copied(), 12);  // "c" stays in the pipe
  EXPECT_FALSE(copy.ended());

  int reader = copy.openReader();
  ASSERT_GE(reader, 0);
  EXPECT_EQ(readAll(reader), "0123456789ab");
  closeWriter();
  EXPECT_TRUE(copy.awaitInput(-1));
  EXPECT_TRUE(copy.supply(100));
  EXPECT_EQ(copy.copied(), 13);
  EXPECT_TRUE(copy.ended());
  EXPECT_EQ(copy.wanted(), 0);
  EXPECT_EQ(copy.failure(), 0);
  EXPECT_FALSE(copy.awaitInput(-1));  // ended: nothing to wait for
  ::close(reader);
}

TEST_F(StreamCopyTest, AFileStreamOnTheNameReadsTheCopyAndAsksForMoreAtItsEnd) {
  TempDir dir;
  std::string fifo = dir.file("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_TRUE(copyWhenStream(fifo.c_str()));  // no writer yet: the open does not wait
  EXPECT_EQ(FileStream::exists(fifo.c_str()), 1);
  FileStream stream(fifo.c_str());
  ASSERT_EQ(stream.open(FileStream::kRead, false), 1);
  ASSERT_NE(stream.copy(), nullptr);
  char bytes[16] = {};
  EXPECT_EQ(stream.read(bytes, sizeof bytes), 0u);  // no writer is no end
  EXPECT_FALSE(stream.copy()->ended());

  int writer = ::open(fifo.c_str(), O_WRONLY);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::write(writer, "first\n", 6), 6);
  stream.seek(0, SEEK_SET);
  EXPECT_EQ(stream.read(bytes, sizeof bytes), 6u);
  EXPECT_EQ(std::string(bytes, 6), "first\n");
  EXPECT_EQ(stream.size(), 6);
  ASSERT_EQ(::write(writer, "second\n", 7), 7);
  EXPECT_EQ(stream.read(bytes, sizeof bytes), 7u);  // from where the last read ended
  EXPECT_EQ(std::string(bytes, 7), "second\n");

  FileStream again(fifo.c_str());  // a second reader of the same copy
  ASSERT_EQ(again.open(FileStream::kRead, false), 1);
  EXPECT_EQ(again.read(bytes, sizeof bytes), 13u);
  ::close(writer);
  EXPECT_EQ(again.read(bytes, sizeof bytes), 0u);
  EXPECT_TRUE(again.copy()->ended());
}

TEST_F(StreamCopyTest, WhichNamesAreReadThroughACopy) {
  TempDir dir;
  const struct {
    const char* what;
    std::string name;
    bool copied;
  } cases[] = {
      {"a file of /proc whose size reads 0", "/proc/self/status", true},
      {"an empty file", dir.write("empty", ""), false},
      {"a file with a size", dir.write("text", "abc\n"), false},
      {"a device that never ends", "/dev/zero", false},
      {"a directory", dir.path(), false},
      {"a missing name", dir.file("missing"), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(copyWhenStream(c.name.c_str()), c.copied) << c.what;
    EXPECT_EQ(findStreamCopy(c.name.c_str()) != nullptr, c.copied) << c.what;
  }
  // Read at once, the whole of it.
  StreamCopy* status = findStreamCopy("/proc/self/status");
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(status->ended());
  int reader = status->openReader();
  EXPECT_EQ(readAll(reader).rfind("Name:", 0), 0u);
  ::close(reader);
  dropStreamCopies();
  EXPECT_EQ(findStreamCopy("/proc/self/status"), nullptr);
}

// The copy cannot be written further (here a limit on file sizes stands
// in for a full disk): the copy keeps what it holds and ends with the
// system's reason.
TEST_F(StreamCopyTest, AFailedWriteEndsTheCopyWithWhatFit) {
  StreamCopy copy(ends_[0], false);
  put(std::string(5000, 'x'));
  struct rlimit before;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  auto ignored = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = before;
  small.rlim_cur = 3000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  bool grew = copy.supply(10000);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &before), 0);
  std::signal(SIGXFSZ, ignored);

  EXPECT_TRUE(grew);
  EXPECT_EQ(copy.copied(), 3000);
  EXPECT_TRUE(copy.ended());
  EXPECT_EQ(copy.failure(), EFBIG);
  EXPECT_EQ(copy.takeFailure(), EFBIG);
  EXPECT_EQ(copy.takeFailure(), 0);  // told once
  EXPECT_FALSE(copy.supply(10000));
  int reader = copy.openReader();
  EXPECT_EQ(readAll(reader), std::string(3000, 'x'));
  ::close(reader);
}

}  // namespace
}  // namespace zt
