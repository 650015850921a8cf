// The text-mode window system with its adapter on an in-memory screen, for
// tests of what runs through the windowing interface.  One desktop at a
// time: the constructor installs the screen, the colour scheme, a manual
// clock and the scripted input, starts the window system and the control
// and menu classes; the destructor shuts all of it down again, so every
// test starts from the same empty desktop.
//
// Input is queued, not delivered: the events wait until a dispatcher pass
// reads them, one key and one button change per pass.  The passes may be
// the harness's own (pump, runUntilIdle) or those of a nested loop, so
// keys queued before a call that runs a modal dialog are what that
// dialog's loop reads.  When the script is used up inside such a loop the
// test fails and Escape keys unwind it instead of the loop spinning.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "adapter/text/not_rewritten.h"
#include "testing/desktop/desktop_input.h"
#include "textwin/input/keys.h"  // the key codes, for the users of key()
#include "textwin/scheme/colour_scheme.h"
#include "textwin/screen/memory_screen.h"
#include "textwin/windows/window_test_fixture.h"

namespace zt::testing {

class TextModeDesktop final : private NotRewrittenSink {
 public:
  explicit TextModeDesktop(int rows = 25, int columns = 80);
  ~TextModeDesktop() override;
  TextModeDesktop(const TextModeDesktop&) = delete;
  TextModeDesktop& operator=(const TextModeDesktop&) = delete;

  // A BIOS key code (scan code * 256 + character) with its shift flags.
  void key(std::uint16_t code, std::uint8_t shift = 0);
  // Alt with a letter or digit, as the keyboard sends it.
  void altLetter(char letter);
  // Every character of `text` as the key that types it.
  void type(const char* text);
  // A key that comes once the script is used up and the input has been
  // looked at `looks` more times without finding anything: a user who
  // stops a long operation once it is under way.
  void keyLater(std::uint16_t code, int looks);
  // The left button at a cell.  Clicks are far enough apart in time that
  // two of them never make a double click.
  void press(int column, int row);
  void release(int column, int row);
  void click(int column, int row);
  // A click at the cell `locate` finds when the press is read; where it
  // finds none, the test fails and a mere move of the pointer is read
  // instead of the press and the release.
  void clickWhenRead(std::function<bool(int& column, int& row)> locate);
  // The screen takes the new size, as a terminal being resized, and the
  // poll hears of it.
  void resize(int rows, int columns);

  // Runs `action` when the dispatcher reaches this point of the script,
  // after everything queued before it was delivered and drawn: a look at
  // a modal dialog while its loop runs.
  void whenReached(std::function<void()> action);
  // What is queued after this waits until the program is idle again, as
  // a user who waits to see the screen before typing on: a long operation
  // that looks for Escape between its steps takes (and drops) only the
  // keys typed before it.
  void waitForScreen() {
    whenReached([] {});
  }

  // `passes` dispatcher passes.
  void pump(int passes = 1);
  // Passes until the script is used up and nothing is left to deliver.
  void runUntilIdle();
  int waitingInput() const { return input_.waiting(); }
  // How long the program's last wait for input might last, in
  // milliseconds; -1: until input comes.
  int lastWaitMs() const { return input_.lastWaitMs(); }

  // One screen row as its glyphs in UTF-8, trailing blanks kept.
  std::string rowText(int row) const;
  // `count` cells of a row from `column` on, as glyphs in UTF-8.
  std::string cellText(int column, int row, int count) const;
  // Rows `top` to `bottom` of columns `left` to `right`, each ending in
  // "\n"; with colours, "{fb}" tags as textwin/screen/screen_dump.h writes.
  std::string dump(int left, int top, int right, int bottom, bool colours = false) const;
  // The code-page-437 character of a cell, and its colours (0-15 each:
  // backgrounds are bright, blinking is off).
  std::uint8_t character(int column, int row) const;
  int foreground(int column, int row) const;
  int background(int column, int row) const;

  // The "… not rewritten." lines written since the start, newline cut.
  const std::vector<std::string>& notRewritten() const { return notRewritten_; }
  void clearNotRewritten() { notRewritten_.clear(); }

  MemoryScreen& screen() { return screen_; }
  const MemoryScreen& screen() const { return screen_; }
  ColourScheme& scheme() { return scheme_; }
  ManualClock& clock() { return clock_; }

 private:
  void write(const char* line) override;

  MemoryScreen screen_;
  ColourScheme scheme_;
  ManualClock clock_;
  DesktopInput input_;
  std::vector<std::string> notRewritten_;
  ColourScheme* schemeBefore_;
  EventClock* clockBefore_;
  NotRewrittenSink* sinkBefore_;
};

}  // namespace zt::testing
