#include "terminal/terminal_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "system/ticks.h"
#include "textwin/input/keys.h"

namespace zt {
namespace {

using Wait = TerminalReader::Wait;

struct Pipe {
  Pipe() { EXPECT_EQ(::pipe(ends), 0); }
  ~Pipe() {
    for (int end : ends)
      if (end >= 0) ::close(end);
  }
  void closeWriteEnd() {
    ::close(ends[1]);
    ends[1] = -1;
  }
  int ends[2] = {-1, -1};
};

// A pipe stands in for the terminal: what is written to it arrives in
// reads of at most TerminalReader::kReadSize bytes.
class ReaderTest : public ::testing::Test {
 protected:
  // One write, as a paste or a burst over a slow link arrives.
  void send(const std::string& bytes) {
    ASSERT_EQ(::write(terminal_.ends[1], bytes.data(), bytes.size()),
              static_cast<ssize_t>(bytes.size()));
  }
  // What the terminal's nextInput does: an event decoded already, else a
  // wait of `timeoutMs`.
  Wait next(InputEvent& event, int timeoutMs) {
    if (reader_.decoded(event)) return Wait::kEvent;
    return reader_.wait(event, sys::monotonicMilliseconds() + timeoutMs, wake_.ends[0]);
  }
  static void busy(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

  Pipe terminal_;
  Pipe wake_;
  TerminalReader reader_{terminal_.ends[0], nullptr};
};

TEST_F(ReaderTest, ASequenceSplitAcrossReadsIsNeverALoneEsc) {
  // The read ends on the Esc of the Down, while its rest already waits;
  // the same with a mouse report.
  for (const std::string& tail : {std::string("\x1b[B"), std::string("\x1b[<0;5;3M")}) {
    send(std::string(TerminalReader::kReadSize - 1, '\t') + tail);
    std::vector<std::uint16_t> keys;
    std::vector<InputEvent> mice;
    for (int idle = 0; idle < 3;) {
      InputEvent event;
      if (next(event, 0) != Wait::kEvent) {
        ++idle;
        busy(TerminalReader::kEscapeWaitMs + 10);
      } else if (event.kind == InputKind::kKey) {
        keys.push_back(event.key);
      } else {
        mice.push_back(event);
      }
    }
    ASSERT_EQ(keys.size() + mice.size(), TerminalReader::kReadSize) << "after " << keys.size();
    for (std::size_t i = 0; i + 1 < TerminalReader::kReadSize; ++i) ASSERT_EQ(keys[i], kKeyTab);
    if (mice.empty()) {
      EXPECT_EQ(keys.back(), kKeyDown);
    } else {
      EXPECT_EQ(mice[0], InputEvent::mouseEvent(4, 2, kMouseLeft, MouseChange::kLeftDown));
    }
  }
}

TEST_F(ReaderTest, TheRestOfASequenceThatCameWhileTheProgramWasBusyIsRead) {
  send("\x1b");
  InputEvent event;
  EXPECT_EQ(next(event, 0), Wait::kTimeout);
  busy(TerminalReader::kEscapeWaitMs + 10);
  send("[A");
  ASSERT_EQ(next(event, 0), Wait::kEvent);
  EXPECT_EQ(event.key, kKeyUp);
  EXPECT_EQ(next(event, 0), Wait::kTimeout);
}

TEST_F(ReaderTest, AnEscThatNothingFollowsIsAKeyAfterTheWait) {
  send("\x1b");
  InputEvent event;
  std::int64_t start = sys::monotonicMilliseconds();
  ASSERT_EQ(next(event, 1000), Wait::kEvent);
  EXPECT_EQ(event.key, kKeyEsc);
  std::int64_t waited = sys::monotonicMilliseconds() - start;
  EXPECT_GE(waited, TerminalReader::kEscapeWaitMs);
  EXPECT_LT(waited, 900);

  // Also when the program came back only after the wait was over.
  send("\x1b");
  EXPECT_EQ(next(event, 0), Wait::kTimeout);
  busy(TerminalReader::kEscapeWaitMs + 10);
  ASSERT_EQ(next(event, 0), Wait::kEvent);
  EXPECT_EQ(event.key, kKeyEsc);
}

// Without a deadline the wait still ends by itself for what is timed: the
// rest of a sequence that never comes.  A wake ends it too.
TEST_F(ReaderTest, AWaitWithoutDeadlineEndsForALoneEscAndForAWake) {
  send("\x1b");
  InputEvent event;
  std::int64_t start = sys::monotonicMilliseconds();
  ASSERT_EQ(reader_.wait(event, TerminalReader::kNoDeadline, wake_.ends[0]), Wait::kEvent);
  EXPECT_EQ(event.key, kKeyEsc);
  EXPECT_GE(sys::monotonicMilliseconds() - start, TerminalReader::kEscapeWaitMs);

  std::thread waker([this] {
    busy(30);
    EXPECT_EQ(::write(wake_.ends[1], "w", 1), 1);
  });
  start = sys::monotonicMilliseconds();
  EXPECT_EQ(reader_.wait(event, TerminalReader::kNoDeadline, wake_.ends[0]), Wait::kWoken);
  EXPECT_GE(sys::monotonicMilliseconds() - start, 25);
  waker.join();
}

// However the terminal went, the wait says so at once, every time, instead
// of spinning until its deadline.
TEST(ReaderGoneTest, AGoneTerminalEndsEveryWaitAtOnce) {
  struct Case {
    const char* name;
    bool closeInputWriter;   // end of file on the input
    bool closeInput;         // the input descriptor is not open
    bool closeOutputReader;  // the output has no reader any more
  };
  const Case cases[] = {
      {"end of input", true, false, false},
      {"input not open", false, true, false},
      {"output gone", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pipe input;
    Pipe output;
    TerminalReader reader{input.ends[0], nullptr, output.ends[1]};
    ASSERT_EQ(::write(input.ends[1], "k", 1), 1);
    InputEvent event;
    ASSERT_EQ(reader.wait(event, sys::monotonicMilliseconds() + 1000, -1), Wait::kEvent);
    EXPECT_EQ(event.key & 0xFF, 'k');
    if (c.closeInputWriter) input.closeWriteEnd();
    if (c.closeInput) {
      ::close(input.ends[0]);
      input.ends[0] = -1;
    }
    if (c.closeOutputReader) {
      ::close(output.ends[0]);
      output.ends[0] = -1;
    }
    for (int round = 0; round < 2; ++round) {
      std::int64_t start = sys::monotonicMilliseconds();
      EXPECT_EQ(reader.wait(event, start + 2000, -1), Wait::kGone);
      EXPECT_LT(sys::monotonicMilliseconds() - start, 500);
    }
  }
}

TEST_F(ReaderTest, AWakeEndsTheWaitAndAClosedTerminalIsGone) {
  InputEvent event;
  std::int64_t start = sys::monotonicMilliseconds();
  EXPECT_EQ(next(event, 30), Wait::kTimeout);
  EXPECT_GE(sys::monotonicMilliseconds() - start, 30);
  ASSERT_EQ(::write(wake_.ends[1], "w", 1), 1);
  EXPECT_EQ(next(event, 1000), Wait::kWoken);
  char woken;
  ASSERT_EQ(::read(wake_.ends[0], &woken, 1), 1);
  terminal_.closeWriteEnd();
  EXPECT_EQ(next(event, 1000), Wait::kGone);
}

TEST_F(ReaderTest, AWatchedDescriptorEndsAWaitAfterTheTerminalsOwnBytes) {
  Pipe data;
  const int watched[] = {-1, data.ends[0]};
  InputEvent event;
  auto waitWatching = [&] {
    return reader_.wait(event, sys::monotonicMilliseconds() + 30, wake_.ends[0], watched, 2);
  };
  EXPECT_EQ(waitWatching(), Wait::kTimeout);
  ASSERT_EQ(::write(data.ends[1], "x", 1), 1);
  send("a");
  EXPECT_EQ(waitWatching(), Wait::kEvent);  // the key first
  EXPECT_EQ(event.key & 0xFF, 'a');
  EXPECT_EQ(waitWatching(), Wait::kWatched);
  data.closeWriteEnd();
  char byte;
  ASSERT_EQ(::read(data.ends[0], &byte, 1), 1);
  EXPECT_EQ(waitWatching(), Wait::kWatched);  // its end is ready too
}

}  // namespace
}  // namespace zt
