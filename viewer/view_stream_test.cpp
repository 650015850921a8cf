// Views of streams on the test desktop, fed by the test through a
// FIFO: the first screen as soon as its lines came, more shown as it
// comes, End and the jumps reading on as far as they go, Escape stopping
// them with the copy no larger than what was asked for, and a stream that
// brings nothing, binary bytes late, or more than its copy can hold.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <string>
#include <thread>

#include "viewer/growing_view_test_fixture.h"

namespace zt::testing {
namespace {

using ViewStreamTest = GrowingViewTest;

std::string numberedLines(int from, int to) {
  std::string text;
  for (int k = from; k <= to; ++k) text += "line " + std::to_string(k) + "\n";
  return text;
}

// Writes `bytes` over and over until told to stop, as `yes` does, on a
// descriptor that does not wait: a full pipe is waited on here, so that
// the thread always ends.
class EndlessWriter {
 public:
  EndlessWriter(int descriptor, std::string bytes)
      : thread_([descriptor, bytes = std::move(bytes), this] {
          while (!stop_) {
            if (::write(descriptor, bytes.data(), bytes.size()) > 0) continue;
            if (errno != EAGAIN) return;
            struct pollfd room {
              descriptor, POLLOUT, 0
            };
            ::poll(&room, 1, 10);
          }
        }) {}
  ~EndlessWriter() {
    stop_ = true;
    thread_.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

TEST_F(ViewStreamTest, TheFirstScreenShowsWhatCameAndTheRestAsItComes) {
  int writer = -1;
  ViewWindow* view = openFifo(writer);
  ASSERT_NE(view, nullptr);
  ASSERT_GE(writer, 0);
  EXPECT_TRUE(unknown(row(*view, 0)));  // nothing yet, nothing is no end
  EXPECT_FALSE(view->fileError());

  ASSERT_TRUE(put(writer, "one\ntwo\n"));
  desktop_.runUntilIdle();
  EXPECT_EQ(row(*view, 0), "one");
  EXPECT_EQ(row(*view, 1), "two");
  EXPECT_TRUE(unknown(row(*view, 2)));
  EXPECT_EQ(title(*view), "     1#    1>   0%       8 Bytes  " + fifo_);
  EXPECT_EQ(view->stream()->copied(), 8);

  ASSERT_TRUE(put(writer, "three"));  // a line not ended yet is shown as it is
  desktop_.runUntilIdle();
  EXPECT_EQ(row(*view, 2), "three");
  ASSERT_TRUE(put(writer, " and more\n"));
  desktop_.runUntilIdle();
  EXPECT_EQ(row(*view, 2), "three and more");
  EXPECT_TRUE(unknown(row(*view, 3)));

  closeWriter(writer);
  desktop_.runUntilIdle();
  EXPECT_TRUE(view->stream()->ended());
  EXPECT_EQ(row(*view, 3), "");  // the end: no more dots
  desktop_.key(VK_DOWN);
  desktop_.runUntilIdle();
  EXPECT_EQ(row(*view, 0), "two");
  EXPECT_EQ(environment_.lookup(fifo_.c_str()), nullptr);  // no place to come back to
  EXPECT_TRUE(reports_.texts().empty());
}

TEST_F(ViewStreamTest, AStreamThatEndsWithoutAByteIsAFileOfLengthZero) {
  int writer = -1;
  ViewWindow* view = openFifo(writer);
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(desktop_.shows("A file error ocurred or file is zero length."));
  closeWriter(writer);
  desktop_.runUntilIdle();
  EXPECT_TRUE(view->fileError());
  EXPECT_TRUE(desktop_.shows("A file error ocurred or file is zero length."));
}

// A stream that never ends: the rows take what they show, End reads on
// until Escape, and the copy holds no more than was asked for.
TEST_F(ViewStreamTest, AStreamThatNeverEndsIsCopiedOnlyAsFarAsTheViewAsks) {
  int writer = -1;
  ViewWindow* view = openFifo(writer);
  ASSERT_NE(view, nullptr);
  std::string lines;
  for (int k = 0; k < 2048; ++k) lines += "y\n";
  EndlessWriter yes(writer, lines);
  while (view->stream()->copied() == 0) {
    view->stream()->awaitInput(-1);
    desktop_.runUntilIdle();
  }
  EXPECT_EQ(row(*view, 0), "y");
  EXPECT_LE(view->stream()->copied(), 64 * 1024);
  for (int k = 0; k < 3; ++k) desktop_.key(VK_NEXT);
  desktop_.runUntilIdle();
  const std::int64_t top = view->topLine();
  EXPECT_GT(top, 0);
  EXPECT_LE(view->stream()->copied(), 128 * 1024);

  const std::int64_t beforeEnd = view->stream()->copied();
  desktop_.key(VK_END);
  desktop_.keyAfterLooks(VK_ESCAPE, 20);
  desktop_.runUntilIdle();
  EXPECT_EQ(view->topLine(), top);
  const std::int64_t copied = view->stream()->copied();
  EXPECT_GT(copied, beforeEnd);
  // Twenty looks for a key before Escape, one a block of at most 512 KB.
  EXPECT_LE(copied, 20 * 512 * 1024 + 128 * 1024);
  desktop_.runUntilIdle();
  EXPECT_EQ(view->stream()->copied(), copied);  // nothing read on meanwhile
  EXPECT_FALSE(desktop_.shows("Scanning"));
}

// The stream brings its lines in pieces with pauses between them: End and
// the jump to a line wait for them under their progress window.
TEST_F(ViewStreamTest, EndAndGotoLineReadOnAsFarAsTheyGo) {
  enum Jump { kEnd, kLine, kOffset };
  const struct {
    const char* what;
    Jump jump;
  } cases[] = {
      {"End", kEnd}, {"Goto line 1500", kLine}, {"Goto offset 0x3000 in the dump", kOffset}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int writer = -1;
    ViewWindow* view = openFifo(writer, true);
    ASSERT_NE(view, nullptr);
    if (c.jump == kOffset) desktop_.altLetter('h');
    desktop_.runUntilIdle();
    std::thread pieces([writer, end = c.jump == kEnd] {
      for (int piece = 0; piece < 4; ++piece) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::string lines = numberedLines(piece * 500 + 1, piece * 500 + 500);
        if (::write(writer, lines.data(), lines.size()) != static_cast<ssize_t>(lines.size()))
          return;
      }
      if (end) ::close(writer);
    });
    if (c.jump == kEnd) {
      desktop_.key(VK_END);
    } else {
      desktop_.altLetter('j');
      desktop_.type(c.jump == kLine ? "1500" : "0x3000");
      desktop_.key(VK_RETURN);
    }
    desktop_.runUntilIdle();
    pieces.join();
    if (c.jump == kEnd) {
      writers_.pop_back();  // closed by the thread
      EXPECT_TRUE(view->stream()->ended());
      EXPECT_EQ(row(*view, view->wholeRows() - 1), "line 2000");
    } else if (c.jump == kLine) {
      EXPECT_EQ(view->topLine(), 1499);
      EXPECT_EQ(row(*view, 0), "line 1500");
      closeWriter(writer);
    } else {
      EXPECT_EQ(view->topLine(), 0x3000 / 16);
      EXPECT_EQ(row(*view, 0).substr(0, 9), " 00003000");
      closeWriter(writer);
    }
    DestroyWindow(view->window());
    dropStreamCopies();
    ::unlink(fifo_.c_str());
  }
}

TEST_F(ViewStreamTest, BinaryBytesThatComeLateShowAsADump) {
  int writer = -1;
  ViewWindow* view = openFifo(writer);
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->dumpMode());
  ASSERT_TRUE(put(writer, std::string("\x7f"
                                      "ELF\x02\x01\x01",
                                      7) +
                              std::string(200, '\0')));
  desktop_.runUntilIdle();
  EXPECT_TRUE(view->dumpMode());
  EXPECT_EQ(row(*view, 0).substr(0, 21), " 00000000 7f 45 4c 46");
}

// A stream's text is UTF-8 by the bytes that came before its mode was
// chosen.
TEST_F(ViewStreamTest, AStreamOfUtf8TextIsShownInCells) {
  const struct {
    const char* name;
    std::string bytes;
    bool utf8;
  } cases[] = {
      {"short", "Caf\xC3\xA9\n", true},
      {"first bytes", "\xE4\xB8\xAD" + std::string(300, 'a') + "\n", true},
      {"code page 437", "Caf\x82\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int writer = -1;
    ViewWindow* view = openFifo(writer, false, c.name);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(put(writer, c.bytes));
    closeWriter(writer);
    desktop_.runUntilIdle();
    EXPECT_EQ(view->utf8(), c.utf8);
  }
}

// A copy that cannot be written further (a limit on the size of files
// stands in for a full disk) keeps what it holds; the view shows that and
// says once why the rest is missing.
TEST_F(ViewStreamTest, ACopyThatCannotGrowKeepsWhatItHoldsAndSaysWhy) {
  int writer = -1;
  ViewWindow* view = openFifo(writer);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(put(writer, numberedLines(1, 400)));
  struct rlimit before;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  auto ignored = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = before;
  small.rlim_cur = 30;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  desktop_.runUntilIdle();
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &before), 0);
  std::signal(SIGXFSZ, ignored);
  desktop_.runUntilIdle();

  EXPECT_EQ(reports_.texts(),
            std::vector<std::string>{"Reading fifo stopped after 30 bytes: file too large."});
  EXPECT_EQ(row(*view, 0), "line 1");
  EXPECT_EQ(row(*view, 3), "line 4");
  EXPECT_EQ(row(*view, 4), "li");
  EXPECT_EQ(row(*view, 5), "");
  desktop_.key(VK_END);
  desktop_.runUntilIdle();
  EXPECT_EQ(reports_.texts().size(), 1u);
}

}  // namespace
}  // namespace zt::testing
