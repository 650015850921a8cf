/*
 * Checks that a report reaches an installed sink and, with the standard sink, standard error when
 * that is a pipe.
 */
#include "adapter/text/not_rewritten.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "adapter/text/adapter_test_fixture.h"

namespace zt::testing {
namespace {

TEST(NotRewrittenTest, LineGoesToTheInstalledSink) {
  RecordingSink sink;
  reportNotRewritten("ShowWindow");
  EXPECT_EQ(sink.lines, std::vector<std::string>{"ShowWindow not rewritten.\n"});
}

// Standard error that is not a terminal (here a pipe) takes the line.
TEST(NotRewrittenTest, StandardSinkWritesToStandardErrorWhenItIsNoTerminal) {
  NotRewrittenSink* before = setNotRewrittenSink(nullptr);
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  // Standard error is put back before the checks that follow, so their failure messages do not go
  // into the pipe.
  int savedError = ::dup(STDERR_FILENO);
  ::dup2(pipeEnds[1], STDERR_FILENO);
  reportNotRewritten("FillRect");
  ::dup2(savedError, STDERR_FILENO);
  ::close(savedError);
  ::close(pipeEnds[1]);
  char buffer[64] = {};
  // Both write ends are closed by now, so a missing line gives 0 bytes instead of a wait.
  ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer - 1);
  ::close(pipeEnds[0]);
  setNotRewrittenSink(before);
  ASSERT_GT(got, 0);
  EXPECT_STREQ(buffer, "FillRect not rewritten.\n");
}

}  // namespace
}  // namespace zt::testing
