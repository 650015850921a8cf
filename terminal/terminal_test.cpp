#include "terminal/terminal.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "textwin/screen/screen.h"

namespace zt {
namespace {

// Everything the terminal side sends until it stays quiet for a while.
std::string readUntilQuiet(int master) {
  std::string bytes;
  char buffer[4096];
  struct pollfd watched = {master, POLLIN, 0};
  while (::poll(&watched, 1, 300) > 0) {
    ssize_t got = ::read(master, buffer, sizeof buffer);
    if (got <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return bytes;
}

// The program side: draws a full screen, then changes one cell per key
// until "q".
[[noreturn]] void runDrawing() {
  ::setenv("TERM", "xterm-256color", 1);
  {
    Terminal terminal;
    installScreen(&terminal);
    for (int row = 0; row < ScreenRows(); ++row)
      for (int column = 0; column < ScreenColumns(); ++column)
        PutCell(row, column, 'a' + row % 26, 7, 1);
    InputEvent event;
    int next = 0;
    for (;;) {
      if (!terminal.nextInput(event, 1000) || event.kind != InputKind::kKey) continue;
      if (event.key == 0x1071) break;
      PutCell(5, 10 + next++, 0xDB, 14, 4);
    }
    installScreen(nullptr);
  }
  ::_exit(0);
}

TEST(TerminalTest, AFlushSendsOnlyTheCellsThatChanged) {
  int master = -1;
  struct winsize size = {24, 80, 0, 0};
  pid_t child = ::forkpty(&master, nullptr, nullptr, &size);
  ASSERT_GE(child, 0);
  if (child == 0) runDrawing();

  std::string first = readUntilQuiet(master);
  EXPECT_GT(first.size(), 24u * 80u) << "the first flush shows every cell";
  ASSERT_EQ(::write(master, "x", 1), 1);
  std::string second = readUntilQuiet(master);
  EXPECT_NE(second.find("\xE2\x96\x88"), std::string::npos) << "the full block glyph";
  EXPECT_LT(second.size(), 64u) << "one changed cell, not a repaint: " << second.size();
  ASSERT_EQ(::write(master, "q", 1), 1);
  std::string last = readUntilQuiet(master);
  EXPECT_NE(last.find("\x1b[?1006l"), std::string::npos) << "mouse reporting switched off";
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ::close(master);
}

}  // namespace
}  // namespace zt
