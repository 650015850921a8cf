#include "terminal/terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "support/code_page_437.h"
#include "support/error_report.h"
#include "support/unicode_width.h"
#include "system/ticks.h"

// Last: curses defines macros that clash with other headers.
#include <curses.h>

namespace zt {
namespace {

constexpr char kMouseOn[] = "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h";
constexpr char kMouseOff[] = "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l";
constexpr cc_t kCtrlZ = 0x1A;
// Named in the messages about a terminal type that cannot serve.
constexpr char kTypeExample[] = "xterm-256color";

// What the signal handlers need, set up before any handler is installed.
struct termios savedModes;
char restoreBytes[512];
std::size_t restoreLength = 0;
volatile std::sig_atomic_t active = 0;
volatile std::sig_atomic_t resizePending = 0;
// The first SIGHUP or SIGTERM, waiting for the main flow; later ones (a
// hang-up often comes twice) change nothing.
volatile std::sig_atomic_t endSignal = 0;
// A stop asked for by SIGTSTP (Ctrl+Z, or a kill), waiting for the main
// flow.
volatile std::sig_atomic_t stopPending = 0;
int wakePipe[2] = {-1, -1};
// Where the keys come from: standard input, or the terminal opened anew
// when standard input brings data; -1 before the first Terminal.
int keyboard = -1;
std::FILE* keyboardFile = nullptr;
SCREEN* theCurses = nullptr;
EndRequestHandler endHandler = nullptr;
bool ending = false;  // the end handler runs

// These end the program at once; SIGHUP and SIGTERM ask for an end instead.
constexpr int kFatalSignals[] = {SIGINT, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int kEndSignals[] = {SIGHUP, SIGTERM};

void writeAll(const char* bytes, std::size_t length) {
  while (length > 0) {
    ssize_t written = ::write(STDOUT_FILENO, bytes, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes += written;
    length -= static_cast<std::size_t>(written);
  }
}

// Only async-signal-safe calls: the bytes that undo the set-up were made
// in advance.
void restoreFromSignal() {
  if (!active) return;
  active = 0;
  writeAll(restoreBytes, restoreLength);
  ::tcsetattr(keyboard, TCSANOW, &savedModes);
}

void onFatalSignal(int signal) {
  int saved = errno;
  restoreFromSignal();
  std::signal(signal, SIG_DFL);
  ::raise(signal);
  errno = saved;
}

void wake() {
  char byte = 0;
  [[maybe_unused]] ssize_t ignored = ::write(wakePipe[1], &byte, 1);
}

void onEndSignal(int signal) {
  int saved = errno;
  if (!endSignal) endSignal = signal;
  wake();
  errno = saved;
}

void onStop(int) {
  int saved = errno;
  stopPending = 1;
  wake();
  errno = saved;
}

void onResize(int) {
  int saved = errno;
  resizePending = 1;
  wake();
  errno = saved;
}

// The terminal's string capability `name`, null when it has none.
const char* capability(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  return value == reinterpret_cast<char*>(-1) ? nullptr : value;
}

void appendCapability(const char* name) {
  const char* value = capability(name);
  if (!value) return;
  std::size_t length = std::strlen(value);
  if (restoreLength + length > sizeof restoreBytes) return;
  std::memcpy(restoreBytes + restoreLength, value, length);
  restoreLength += length;
}

void prepareRestoreBytes() {
  restoreLength = sizeof kMouseOff - 1;
  std::memcpy(restoreBytes, kMouseOff, restoreLength);
  appendCapability("sgr0");
  appendCapability("cnorm");
  appendCapability("rmcup");
}

// The normal way back: curses puts the modes back, then the saved modes
// are set again in case curses missed any.
void restoreTerminal() {
  if (!active) return;
  active = 0;
  writeAll(kMouseOff, sizeof kMouseOff - 1);
  endwin();
  ::tcsetattr(keyboard, TCSANOW, &savedModes);
}

void installHandlers() {
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = onFatalSignal;
  action.sa_flags = SA_RESETHAND;
  for (int signal : kFatalSignals) ::sigaction(signal, &action, nullptr);
  action.sa_handler = onEndSignal;
  action.sa_flags = SA_RESTART;
  for (int signal : kEndSignals) ::sigaction(signal, &action, nullptr);
  action.sa_handler = onResize;
  ::sigaction(SIGWINCH, &action, nullptr);
  action.sa_handler = onStop;
  ::sigaction(SIGTSTP, &action, nullptr);
}

void removeHandlers() {
  for (int signal : kFatalSignals) std::signal(signal, SIG_DFL);
  for (int signal : kEndSignals) std::signal(signal, SIG_DFL);
  std::signal(SIGWINCH, SIG_DFL);
  std::signal(SIGTSTP, SIG_DFL);
}

// Raw mode gives the program every key as a byte; Ctrl+Z alone goes back
// to the terminal, which answers it with SIGTSTP as it does for a shell's
// job.  Ctrl+C and Ctrl+\ stay keys.  Curses returns to these modes after
// a stop.
void stopOnCtrlZ() {
  struct termios modes {};
  if (::tcgetattr(keyboard, &modes) != 0) return;
  modes.c_lflag |= ISIG;
  modes.c_cc[VINTR] = _POSIX_VDISABLE;
  modes.c_cc[VQUIT] = _POSIX_VDISABLE;
  modes.c_cc[VSUSP] = kCtrlZ;
  ::tcsetattr(keyboard, TCSANOW, &modes);
  def_prog_mode();
}

// Runs in the main flow, where the program's own code may run: the end
// handler, then the end by the signal.  What the handler flushes meanwhile
// does not start it again.
void takeEndRequest() {
  if (!endSignal || ending) return;
  ending = true;
  int signal = endSignal;
  if (endHandler) endHandler(signal);
  endBySignal(signal);
}

// Glyphs need a UTF-8 locale; the C locale of a bare environment gets the
// UTF-8 variant of it.
void useUtf8Locale() {
  std::setlocale(LC_ALL, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

// PC colours are numbered blue-green-red from bit 0, ANSI colours
// red-green-blue: swap bits 0 and 2, keep green and bright.
short ansiColour(int pc) { return static_cast<short>((pc & 0x0A) | (pc & 1) << 2 | (pc & 4) >> 2); }

bool brightColours = false;  // 16 foreground colours, else bold for 8-15

// How a cell's colours become a curses pair: none (reverse video only),
// 1 + background x 16 + foreground where the terminal has more than 64
// pairs, or background x 8 + foreground in exactly 64 (xterm, screen),
// with pair 0 made black on black.
enum class PairLayout { kNone, kWide, kCompact };
PairLayout pairLayout = PairLayout::kNone;

short pairOf(int foreground, int background) {
  if (pairLayout == PairLayout::kCompact) return static_cast<short>(background * 8 + foreground);
  return static_cast<short>(1 + background * 16 + foreground);
}

void setUpColours() {
  pairLayout = PairLayout::kNone;
  if (!has_colors() || start_color() == ERR) return;
  brightColours = COLORS >= 16 && COLOR_PAIRS > 128;
  if (COLOR_PAIRS > 64) {
    pairLayout = PairLayout::kWide;
  } else if (COLOR_PAIRS == 64 && COLORS >= 8 &&
             assume_default_colors(COLOR_BLACK, COLOR_BLACK) == OK) {
    pairLayout = PairLayout::kCompact;
  } else {
    return;
  }
  int foregrounds = brightColours ? 16 : 8;
  for (int background = 0; background < 8; ++background) {
    for (int foreground = 0; foreground < foregrounds; ++foreground) {
      short pair = pairOf(foreground, background);
      if (pair > 0) init_pair(pair, ansiColour(foreground), ansiColour(background));
    }
  }
}

void cellLook(std::uint8_t attribute, attr_t* attributes, short* pair) {
  int foreground = attributeForeground(attribute);
  int background = attributeBackground(attribute);
  *attributes = A_NORMAL;
  *pair = 0;
  if (pairLayout == PairLayout::kNone) {
    if (background > foreground) *attributes |= A_REVERSE;
    return;
  }
  if (!brightColours && foreground > 7) {
    *attributes |= A_BOLD;
    foreground &= 7;
  }
  *pair = pairOf(foreground, background);
}

// The cells a code point takes when the row layout's table and the C
// library, which curses lays a row out by, agree on it; -1 when they do
// not, or when it is no character to be shown as itself (a control or a
// format character).  The terminal's own table is not known.
int agreedWidth(char32_t code) {
  if (code >= 0x20 && code < 0x7F) return 1;
  int width = 0;
  switch (charClass(code)) {
    case CharClass::kNarrow:
      width = 1;
      break;
    case CharClass::kWide:
      width = 2;
      break;
    case CharClass::kMark:
      width = 0;
      break;
    case CharClass::kHidden:
      return -1;
  }
  return ::wcwidth(static_cast<wchar_t>(code)) == width ? width : -1;
}

// What the terminal is sent for a cell after the one sent for the cell
// before: a wide character needs its continuation after it and a
// continuation the wide character before, and either alone shows as a
// blank; a continuation takes its character's colours.  A glyph or mark
// of another width than the cell gives it, or none to be shown as itself,
// is sent as U+FFFD or not at all: no control code reaches the terminal,
// and curses keeps every later cell of the row where it is.
Cell shownCell(Cell cell, Cell before, bool continuationNext) {
  std::uint8_t attribute = cellAttribute(cell);
  switch (cellShape(cell)) {
    case CellShape::kContinuation:
      if (cellShape(before) != CellShape::kWide) return makeGlyphCell(U' ', attribute);
      return makeGlyphCell(0, cellAttribute(before), CellShape::kContinuation);
    case CellShape::kWide:
      if (!continuationNext) return makeGlyphCell(U' ', attribute);
      if (agreedWidth(cellGlyph(cell)) != 2) return makeGlyphCell(0xFFFD, attribute);
      break;
    case CellShape::kNarrow:
      if (agreedWidth(cellGlyph(cell)) != 1) return makeGlyphCell(0xFFFD, attribute);
      break;
  }
  char32_t mark = cellMark(cell);
  if (mark != 0 && agreedWidth(mark) != 0)
    return makeGlyphCell(cellGlyph(cell), attribute, cellShape(cell));
  return cell;
}

void sendCell(int row, int column, Cell cell) {
  wchar_t text[3] = {static_cast<wchar_t>(cellGlyph(cell)), static_cast<wchar_t>(cellMark(cell)),
                     0};
  attr_t attributes;
  short pair;
  cellLook(cellAttribute(cell), &attributes, &pair);
  cchar_t shown;
  setcchar(&shown, text, attributes, pair, nullptr);
  // The bottom-right cell answers ERR after it is written: curses cannot
  // move past it.
  mvadd_wch(row, column, &shown);
}

// Standard input when it is the terminal; otherwise, with standard output
// a terminal, that terminal opened anew (a pager's way, when standard
// input is a pipe).  The one found first is kept for every later Terminal.
int openKeyboard() {
  if (keyboard >= 0) return keyboard;
  if (::isatty(STDIN_FILENO)) {
    keyboard = STDIN_FILENO;
    keyboardFile = stdin;
  } else if (::isatty(STDOUT_FILENO)) {
    int handle = ::open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (handle >= 0 && ::isatty(handle)) {
      keyboardFile = ::fdopen(handle, "r");
      if (keyboardFile) keyboard = handle;
    }
    if (keyboard < 0 && handle >= 0) ::close(handle);
  }
  return keyboard;
}

}  // namespace

void setEndRequestHandler(EndRequestHandler handler) { endHandler = handler; }

// Whatever the signal's disposition and mask were; a dead terminal
// refuses the bytes that undo the set-up at once.
void endBySignal(int signal) {
  restoreTerminal();
  std::signal(signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal);
  ::_exit(128 + signal);
}

Terminal::Terminal()
    : cells_(0, 0), sent_(0, 0), reader_(openKeyboard(), codePage437Upper, STDOUT_FILENO) {
  if (active) fatalError("The terminal is in use.");
  if (keyboard < 0 || !::isatty(STDOUT_FILENO))
    fatalError("Standard input and output must be a terminal.");
  const char* type = std::getenv("TERM");
  if (!type || !*type)
    fatalError("TERM is not set: set it to the terminal type, e.g. %s.", kTypeExample);
  useUtf8Locale();
  ::tcgetattr(keyboard, &savedModes);
  if (wakePipe[0] < 0 && ::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
    fatalError("Cannot watch the terminal size.");
  // Our handlers first, so that curses keeps its own out of SIGWINCH and
  // SIGTSTP.
  resizePending = 0;
  endSignal = 0;
  stopPending = 0;
  ending = false;
  installHandlers();
  theCurses = newterm(nullptr, stdout, keyboardFile);
  if (!theCurses) {
    removeHandlers();
    fatalError("Unknown terminal type %s: set TERM to a known type, e.g. %s.", type, kTypeExample);
  }
  if (!capability("cup")) {
    endwin();
    delscreen(theCurses);
    theCurses = nullptr;
    ::tcsetattr(keyboard, TCSANOW, &savedModes);
    removeHandlers();
    fatalError("Terminal type %s cannot address the cursor: set TERM, e.g. to %s.", type,
               kTypeExample);
  }
  raw();
  noecho();
  nonl();
  stopOnCtrlZ();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);
  curs_set(0);
  // Curses that has never left its mode sends what it holds after every
  // move of the cursor, a frame in a write per row; once out of the mode
  // and back, it sends a frame in as few writes as its buffer allows.
  // Before the colours are set up, so that coming back resets no colours
  // of the terminal.
  endwin();
  refresh();
  setUpColours();
  prepareRestoreBytes();
  active = 1;
  static bool registered = false;
  if (!registered) {
    registered = std::atexit(restoreTerminal) == 0;
  }
  writeAll(kMouseOn, sizeof kMouseOn - 1);
  cells_.resize(LINES, COLS);
  sent_.resize(LINES, COLS);
}

Terminal::~Terminal() {
  restoreTerminal();
  removeHandlers();
  delscreen(theCurses);
  theCurses = nullptr;
}

void Terminal::setCursorPosition(int column, int row) {
  cursorColumn_ = column;
  cursorRow_ = row;
}

void Terminal::bell() { beep(); }

void Terminal::flush() {
  // Every progress step flushes: a long operation ends or stops here too.
  takeEndRequest();
  takeStop();
  if (repaintAll_) clearok(curscr, TRUE);
  for (int row = 0; row < cells_.rows(); ++row) {
    Cell before = kBlankCell;
    for (int column = 0; column < cells_.columns(); ++column) {
      bool continuationNext = column + 1 < cells_.columns() &&
                              cellShape(cells_.at(column + 1, row)) == CellShape::kContinuation;
      Cell cell = shownCell(cells_.at(column, row), before, continuationNext);
      before = cell;
      if (!repaintAll_ && cell == sent_.at(column, row)) continue;
      sent_.set(column, row, cell);
      // Written with the character before it.
      if (cellShape(cell) == CellShape::kContinuation) continue;
      sendCell(row, column, cell);
    }
  }
  repaintAll_ = false;
  int visibility = 0;
  if (cells_.contains(cursorColumn_, cursorRow_) && !(cursorShape_ & kCursorHiddenBit))
    visibility = cursorShape_ == kCursorBlock ? 2 : 1;
  if (visibility != shownCursor_) {
    // Some terminals' "very visible" sequence only changes the shape (tmux
    // and screen send no DECTCEM with it): a hidden cursor is made normal
    // first, which shows it.
    if (visibility == 2 && shownCursor_ == 0) curs_set(1);
    curs_set(visibility);
    shownCursor_ = visibility;
  }
  if (visibility) {
    move(cursorRow_, cursorColumn_);
    leaveok(stdscr, FALSE);
  } else {
    leaveok(stdscr, TRUE);
  }
  refresh();
}

void Terminal::setWakeDescriptors(const int* descriptors, int count) {
  wakeCount_ = std::clamp(count, 0, TerminalReader::kMostWatched);
  std::copy(descriptors, descriptors + wakeCount_, wakeDescriptors_);
}

void Terminal::takeStop() {
  if (!stopPending) return;
  stopPending = 0;
  restoreTerminal();
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = SIG_DFL;
  ::sigaction(SIGTSTP, &action, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  // Stopped here until SIGCONT; a process group no shell waits on is not
  // stopped at all.
  ::raise(SIGTSTP);
  action.sa_handler = onStop;
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTSTP, &action, nullptr);
  // Curses takes up its modes and the alternate screen again; the screen
  // there starts empty.
  refresh();
  writeAll(kMouseOn, sizeof kMouseOn - 1);
  active = 1;
  repaintAll_ = true;
}

bool Terminal::takeResize() {
  char drained[64];
  while (::read(wakePipe[0], drained, sizeof drained) > 0) {
  }
  if (!resizePending) return false;
  resizePending = 0;
  struct winsize size {};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resizeterm(size.ws_row, size.ws_col);
  cells_.resize(LINES, COLS);
  sent_.resize(LINES, COLS);
  repaintAll_ = true;
  return true;
}

bool Terminal::nextInput(InputEvent& event, int timeoutMs) {
  takeEndRequest();
  if (reader_.decoded(event)) return true;
  if (takeResize()) {
    event = InputEvent::resizeEvent();
    return true;
  }
  flush();
  std::int64_t deadline = timeoutMs == kWaitForInput
                              ? TerminalReader::kNoDeadline
                              : sys::monotonicMilliseconds() + std::max(timeoutMs, 0);
  for (;;) {
    switch (reader_.wait(event, deadline, wakePipe[0], wakeDescriptors_, wakeCount_)) {
      case TerminalReader::Wait::kEvent:
        return true;
      case TerminalReader::Wait::kWatched:
        return false;
      case TerminalReader::Wait::kWoken:
        takeEndRequest();
        // A stop, then every cell drawn again.
        if (stopPending) flush();
        if (!takeResize()) continue;
        event = InputEvent::resizeEvent();
        return true;
      case TerminalReader::Wait::kTimeout:
        return false;
      case TerminalReader::Wait::kGone:
        if (!endSignal) endSignal = SIGHUP;
        // Nothing waits on a terminal that is gone, not even the handler.
        if (ending) endBySignal(endSignal);
        takeEndRequest();
    }
  }
}

}  // namespace zt
