// The terminal under the text-mode window system: its window is the
// screen and its keyboard and mouse are the input.  The screen is standard
// output; the keyboard is standard input, or the program's terminal
// (/dev/tty) when standard input brings something else, such as a pipe.
//
// While a Terminal exists the terminal shows the alternate screen, reads
// raw bytes with no echo, reports the mouse (SGR form, every move) and
// hides its cursor unless the screen shows it.  Cells are written as their
// glyphs in UTF-8 (a wide character over its two cells, a mark after its
// character), the 16 PC colours as the 16 ANSI colours;
// a flush sends only the cells that changed since the last one.  The
// terminal is put back as it was when the Terminal goes, at exit (a fatal
// error included) and on SIGINT, SIGQUIT and the crash signals, which end
// the program at once.  A resize (SIGWINCH) re-reads the size and is
// reported as an InputKind::kResize event, waking a wait at once.  A
// terminal type that cannot run a full screen (none set, unknown, or
// without cursor addressing) is fatal.
//
// Ctrl+Z (the terminal's SIGTSTP) and SIGTSTP from elsewhere stop the
// program as a shell's job: the terminal is put back first and taken over
// again after SIGCONT, the whole screen sent anew.  Like an end, the stop
// comes in the main flow, at the next wait for input or flush.
//
// SIGHUP and SIGTERM ask for an end, and so does a terminal that goes away
// (end of input, a read error, a hang-up of either side), as SIGHUP.  The
// signal handler only takes note; the end comes in the main flow, at the
// next wait for input or flush (every step of a progress window flushes),
// where the end-request handler runs and the program then ends by the
// signal, the terminal put back.
#pragma once

#include <cstdint>

#include "memory/heap/heap_object.h"
#include "terminal/terminal_reader.h"
#include "textwin/input/input_event.h"
#include "textwin/screen/cell_grid.h"
#include "textwin/screen/screen_backend.h"

namespace zt {

// Saves what the program keeps and returns, or does not return; called
// once, with SIGHUP or SIGTERM, while a Terminal exists.
using EndRequestHandler = void (*)(int signal);
// Null: the end puts the terminal back and ends by the signal, nothing more.
void setEndRequestHandler(EndRequestHandler handler);
// Puts the terminal back and ends the program by `signal` (a shell sees
// status 128 + signal).
[[noreturn]] void endBySignal(int signal);

class Terminal : public ScreenBackend, public InputSource, public HeapObject {
 public:
  // Takes over the terminal of standard output and of standard input or
  // /dev/tty; fatal when none can be had.  Only one Terminal may exist at
  // a time.
  Terminal();
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  int rows() const override { return cells_.rows(); }
  int columns() const override { return cells_.columns(); }
  Cell cell(int column, int row) const override { return cells_.at(column, row); }
  void setCell(int column, int row, Cell cell) override { cells_.set(column, row, cell); }
  void setCursorPosition(int column, int row) override;
  int cursorColumn() const override { return cursorColumn_; }
  int cursorRow() const override { return cursorRow_; }
  void setCursorShape(std::uint16_t shape) override { cursorShape_ = shape; }
  std::uint16_t cursorShape() const override { return cursorShape_; }
  // Attribute bit 7 is never written by the screen operations; the
  // terminal shows it as neither blink nor bright background.
  void setBlink(bool) override {}
  void bell() override;
  void flush() override;

  // Flushes, then waits for the terminal's bytes, a resize or a wake
  // descriptor; never returns once the terminal is gone.
  bool nextInput(InputEvent& event, int timeoutMs) override;
  void setWakeDescriptors(const int* descriptors, int count) override;

 private:
  // Re-reads the size after a SIGWINCH; answers true when one came.
  bool takeResize();
  // After a SIGTSTP: the terminal put back as for the shell, the program
  // stopped, and after SIGCONT the terminal taken over again, every cell
  // to be sent at the next flush.
  void takeStop();

  CellGrid cells_;
  CellGrid sent_;  // what the terminal shows
  bool repaintAll_ = true;
  int cursorColumn_ = 0;
  int cursorRow_ = 0;
  std::uint16_t cursorShape_ = kCursorUnderline | kCursorHiddenBit;
  int shownCursor_ = -1;  // the curses cursor visibility last set
  TerminalReader reader_;
  int wakeDescriptors_[TerminalReader::kMostWatched];
  int wakeCount_ = 0;
};

}  // namespace zt
