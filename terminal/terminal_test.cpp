// The terminal back end replayed through a terminal emulator: what a
// program sends to the terminal must leave the emulated screen showing
// exactly the cells the program flushed, glyphs and colours alike.
#include "terminal/terminal.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vterm.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "support/code_page_437.h"
#include "support/unicode_width.h"
#include "support/utf8_row.h"
#include "system/ticks.h"
#include "textwin/screen/screen.h"

namespace zt {
namespace {

constexpr int kRows = 24;
constexpr int kColumns = 80;

// The ANSI palette index each PC colour must be shown in.
constexpr int kAnsiIndex[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

// One flush of the program: an optional resize of the terminal, then the
// drawing.  The first step runs at once, a later one on its resize or else
// on a key.
struct Step {
  void (*draw)();
  int resizeRows = 0;  // 0: no resize
  int resizeColumns = 0;
  std::size_t maxBytes = 0;  // at most this much sent for the step; 0: no limit
  int maxWrites = 0;         // at most this many writes for the step; 0: no limit
};

struct ReplayCase {
  const char* name;
  std::vector<Step> steps;
  // A terminal of 8 colours and 64 pairs shows the bright foregrounds as
  // bold on the dark eight.
  const char* term = "xterm-256color";
  bool eightColours = false;
};

void PrintTo(const ReplayCase& replay, std::ostream* out) { *out << replay.name; }

// Every letter on every pair of colours.
void drawPattern() {
  for (int row = 0; row < ScreenRows(); ++row)
    for (int column = 0; column < ScreenColumns(); ++column)
      PutCell(row, column, static_cast<std::uint8_t>('a' + (row * 7 + column) % 26), column % 16,
              (row + column / 16) % 8);
}

// Rows of text in one colour: a frame of few bytes.
void drawTextRows() {
  for (int row = 0; row < ScreenRows(); ++row)
    for (int column = 0; column < ScreenColumns(); ++column)
      PutCell(row, column, static_cast<std::uint8_t>('a' + row % 26), 7, 1);
}

void changeOneCell() { PutCell(5, 10, 0xDB, 14, 4); }

// The characters stay; only the colours of a row change, as a moving
// highlight bar does.
void recolourRow() {
  for (int column = 0; column < kColumns; ++column)
    WriteCell(column, 7, withAttribute(ReadCell(column, 7), makeAttribute(0, 3)));
}

void drawEveryCode() {
  for (int code = 0; code < 256; ++code)
    PutCell(2 + code / 64, 8 + code % 64, static_cast<std::uint8_t>(code), 14, 1);
}

// `text` as cells from `column` on, laid out as a row of UTF-8 text.
void putUtf8(int row, int column, const char* text, int foreground, int background) {
  Utf8Row layout(text, std::strlen(text), 8, 0, kColumns);
  RowCell cell;
  for (; layout.next(cell); ++column)
    PutGlyph(row, column, cell.glyph, cell.shape, cell.marks[0], foreground, background);
}

void drawUtf8Text() {
  drawTextRows();
  putUtf8(1, 0, "Caf\xC3\xA9 na\xC3\xAFve, e\xCC\x81 a\xCC\x8A", 15, 1);
  putUtf8(2, 3, "中文 日本語 한국어 😀🎉 \xEF\xBC\xA1", 14, 4);
  putUtf8(3, 0, "שלום \u202Eabc\x1B[31m \xC2\x9B", 7, 0);
  // Each wide character coloured apart, the second half of one with
  // another colour than its first.
  for (int i = 0; i < 10; ++i) putUtf8(4, 2 * i, "中", i % 8 + 8, i % 8);
  WriteCell(11, 4, withAttribute(ReadCell(11, 4), makeAttribute(1, 6)));
  // A wide character in the last column: curses cannot show it there.
  PutGlyph(5, kColumns - 1, U'中', CellShape::kWide, 0, 7, 0);
  // Halves alone, as a write over one half of a wide character leaves them.
  PutGlyph(6, 0, 0, CellShape::kContinuation, 0, 7, 0);
  PutGlyph(6, 5, U'中', CellShape::kWide, 0, 7, 0);
  PutGlyph(6, 6, U'x', CellShape::kNarrow, 0, 7, 0);
  // Cells written with codes that are no characters to show: never sent.
  const char32_t controls[] = {0x1B, 0x9B, 0x202E, 0x200B, 0, 0x0301};
  for (int i = 0; i < 6; ++i) PutGlyph(7, 2 * i, controls[i], CellShape::kNarrow, 0, 7, 0);
  PutGlyph(7, 12, U'a', CellShape::kNarrow, 0x202E, 7, 0);
  PutGlyph(7, 13, U'b', CellShape::kNarrow, 0x1B, 7, 0);
  PutGlyph(7, 14, 0x1B, CellShape::kWide, 0, 7, 0);
  PutGlyph(7, 15, 0, CellShape::kContinuation, 0, 7, 0);
}

// Wide characters replaced by narrow ones, and the other way round, and
// one half of a wide character written over.
void changeWideCharacters() {
  putUtf8(2, 3, "ab", 14, 4);
  putUtf8(2, 6, "中", 14, 4);
  putUtf8(2, 12, "x", 14, 4);
  putUtf8(1, 0, "中中", 15, 1);
  PutCell(4, 1, 'z', 7, 0);
}

void drawCorners() {
  int bottom = ScreenRows() - 1;
  int right = ScreenColumns() - 1;
  PutCell(0, 0, 'A', 15, 2);
  PutCell(0, right, 'B', 15, 2);
  PutCell(bottom, 0, 'C', 15, 2);
  PutCell(bottom, right, 'D', 15, 2);
}

void scrollScreenUp() { ScrollRect(0, 0, kColumns - 1, kRows - 1, true, makeAttribute(15, 1)); }

void scrollWindowDown() { ScrollRect(10, 5, 50, 15, false, makeAttribute(14, 4)); }

void showCursorInPattern() {
  drawPattern();
  SetCursorPos(7, 3);
  ShowCursor();
}

void showBlockCursor() {
  SetCursorShape(kCursorBlock);
  SetCursorPos(70, 20);
}

void hideCursor() { HideCursor(); }

void drawPatternCursorHidden() {
  drawPattern();
  HideCursor();
}

// The in-memory screen of the program as it was flushed.
struct Snapshot {
  int rows = 0;
  int columns = 0;
  int cursorColumn = 0;
  int cursorRow = 0;
  std::uint16_t cursorShape = 0;
  int writes = 0;  // the write calls the step's drawing and flush made
  std::vector<Cell> cells;

  Cell at(int column, int row) const {
    return cells[static_cast<std::size_t>(row) * columns + column];
  }
};

constexpr std::size_t kSnapshotHeader = 6;

// The write calls this process has made, from /proc/self/io.
int writeCalls() {
  std::FILE* io = std::fopen("/proc/self/io", "r");
  if (!io) return -1;
  char key[32];
  long long value = 0;
  int calls = -1;
  while (std::fscanf(io, "%31s %lld", key, &value) == 2)
    if (std::strcmp(key, "syscw:") == 0) calls = static_cast<int>(value);
  std::fclose(io);
  return calls;
}

// Program side: the header, then every cell row by row, one std::int64_t each.
void sendSnapshot(const ScreenBackend& screen, int writes, int fd) {
  std::vector<std::int64_t> words = {screen.rows(),         screen.columns(),
                                     screen.cursorColumn(), screen.cursorRow(),
                                     screen.cursorShape(),  writes};
  for (int row = 0; row < screen.rows(); ++row)
    for (int column = 0; column < screen.columns(); ++column)
      words.push_back(static_cast<std::int64_t>(screen.cell(column, row)));
  const char* bytes = reinterpret_cast<const char*>(words.data());
  std::size_t left = words.size() * sizeof words[0];
  while (left > 0) {
    ssize_t written = ::write(fd, bytes, left);
    if (written <= 0) ::_exit(3);
    bytes += written;
    left -= static_cast<std::size_t>(written);
  }
}

// Parent side: a snapshot once all its words are in `bytes`.
bool parseSnapshot(const std::string& bytes, Snapshot& snapshot) {
  std::size_t have = bytes.size() / sizeof(std::int64_t);
  if (have < kSnapshotHeader) return false;
  std::vector<std::int64_t> words(have);
  std::memcpy(words.data(), bytes.data(), have * sizeof(std::int64_t));
  std::size_t cells = static_cast<std::size_t>(words[0]) * static_cast<std::size_t>(words[1]);
  if (have < kSnapshotHeader + cells) return false;
  snapshot.rows = static_cast<int>(words[0]);
  snapshot.columns = static_cast<int>(words[1]);
  snapshot.cursorColumn = static_cast<int>(words[2]);
  snapshot.cursorRow = static_cast<int>(words[3]);
  snapshot.cursorShape = static_cast<std::uint16_t>(words[4]);
  snapshot.writes = static_cast<int>(words[5]);
  snapshot.cells.clear();
  for (std::size_t i = 0; i < cells; ++i)
    snapshot.cells.push_back(static_cast<Cell>(words[kSnapshotHeader + i]));
  return true;
}

// The next key or resize, so the parent paces the steps.
void waitForStart(Terminal& terminal) {
  InputEvent event;
  for (int tries = 0; tries < 10; ++tries) {
    if (terminal.nextInput(event, 1000) &&
        (event.kind == InputKind::kKey || event.kind == InputKind::kResize))
      return;
  }
  ::_exit(2);
}

// The program side: runs the steps, sending a snapshot after each flush,
// and ends on one more key.
[[noreturn]] void runSteps(const std::vector<Step>& steps, const char* term, int snapshotFd) {
  ::setenv("TERM", term, 1);
  {
    Terminal terminal;
    installScreen(&terminal);
    for (std::size_t i = 0; i < steps.size(); ++i) {
      if (i > 0) waitForStart(terminal);
      int before = writeCalls();
      steps[i].draw();
      FlushScreen();
      sendSnapshot(terminal, writeCalls() - before, snapshotFd);
    }
    waitForStart(terminal);
    installScreen(nullptr);
  }
  ::_exit(0);
}

// The screen a terminal would show for the bytes fed to it.
class Emulator {
 public:
  Emulator(int rows, int columns) : vt_(vterm_new(rows, columns)) {
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    callbacks_.settermprop = &Emulator::setTermProp;
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
  }
  ~Emulator() { vterm_free(vt_); }
  Emulator(const Emulator&) = delete;
  Emulator& operator=(const Emulator&) = delete;

  void feed(const char* bytes, std::size_t length) { vterm_input_write(vt_, bytes, length); }
  void resize(int rows, int columns) { vterm_set_size(vt_, rows, columns); }
  int rows() const {
    int rows = 0, columns = 0;
    vterm_get_size(vt_, &rows, &columns);
    return rows;
  }
  int columns() const {
    int rows = 0, columns = 0;
    vterm_get_size(vt_, &rows, &columns);
    return columns;
  }
  VTermScreenCell cell(int column, int row) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
    return cell;
  }
  bool cursorVisible() const { return cursorVisible_; }
  bool altScreen() const { return altScreen_; }
  VTermPos cursor() const {
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &position);
    return position;
  }

 private:
  static int setTermProp(VTermProp prop, VTermValue* value, void* user) {
    if (prop == VTERM_PROP_CURSORVISIBLE)
      static_cast<Emulator*>(user)->cursorVisible_ = value->boolean;
    if (prop == VTERM_PROP_ALTSCREEN) static_cast<Emulator*>(user)->altScreen_ = value->boolean;
    return 1;
  }

  VTerm* vt_;
  VTermScreen* screen_ = nullptr;
  VTermScreenCallbacks callbacks_{};
  bool cursorVisible_ = true;
  bool altScreen_ = false;
};

// Feeds the emulator what the program sends until its snapshot is complete
// and the terminal has stayed quiet for a while; answers false when the
// program stops sending first.
bool replayStep(int master, int snapshotFd, Emulator& emulator, Snapshot& snapshot,
                std::size_t& bytes) {
  std::string pending;
  bool complete = false;
  struct pollfd watched[2] = {{master, POLLIN, 0}, {snapshotFd, POLLIN, 0}};
  char buffer[4096];
  for (;;) {
    int ready = ::poll(watched, 2, complete ? 200 : 5000);
    if (ready < 0) return false;
    if (ready == 0) return complete;
    if (watched[0].revents) {
      ssize_t got = ::read(master, buffer, sizeof buffer);
      if (got <= 0) {
        watched[0].fd = -1;
      } else {
        emulator.feed(buffer, static_cast<std::size_t>(got));
        bytes += static_cast<std::size_t>(got);
      }
    }
    if (watched[1].revents) {
      ssize_t got = ::read(snapshotFd, buffer, sizeof buffer);
      if (got <= 0) return complete;
      pending.append(buffer, static_cast<std::size_t>(got));
      complete = parseSnapshot(pending, snapshot);
      if (complete) watched[1].fd = -1;
    }
  }
}

std::string describeColour(const VTermColor& colour) {
  char text[16];
  if (VTERM_COLOR_IS_DEFAULT_FG(&colour) || VTERM_COLOR_IS_DEFAULT_BG(&colour)) return "default";
  if (VTERM_COLOR_IS_INDEXED(&colour))
    std::snprintf(text, sizeof text, "%d", colour.indexed.idx);
  else
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.rgb.red, colour.rgb.green,
                  colour.rgb.blue);
  return text;
}

bool isIndex(const VTermColor& colour, int index) {
  return VTERM_COLOR_IS_INDEXED(&colour) && !VTERM_COLOR_IS_DEFAULT_FG(&colour) &&
         !VTERM_COLOR_IS_DEFAULT_BG(&colour) && colour.indexed.idx == index;
}

// What a terminal must show for a flushed cell: a wide character over its
// two cells, and a half without the other as a blank.
struct Shown {
  char32_t glyph;
  char32_t mark;
  int width;
  std::uint8_t attribute;
  bool continuation;
};

Shown shownFor(const Snapshot& flushed, int column, int row) {
  auto continuationAt = [&](int at) {
    return at < flushed.columns && cellShape(flushed.at(at, row)) == CellShape::kContinuation;
  };
  auto classAt = [&](int at) { return charClass(cellGlyph(flushed.at(at, row))); };
  auto wideAt = [&](int at) {
    return at >= 0 && cellShape(flushed.at(at, row)) == CellShape::kWide &&
           continuationAt(at + 1) && classAt(at) == CharClass::kWide;
  };
  Cell cell = flushed.at(column, row);
  std::uint8_t attribute = cellAttribute(cell);
  // A mark that is none is not shown.
  char32_t mark = charClass(cellMark(cell)) == CharClass::kMark ? cellMark(cell) : 0;
  switch (cellShape(cell)) {
    case CellShape::kWide:
      if (wideAt(column)) return {cellGlyph(cell), mark, 2, attribute, false};
      // A code of another class than the cell's shows as U+FFFD.
      if (continuationAt(column + 1)) return {0xFFFD, 0, 1, attribute, false};
      break;
    case CellShape::kContinuation:
      if (wideAt(column - 1)) return {0, 0, 1, attribute, true};
      break;
    case CellShape::kNarrow:
      if (classAt(column) != CharClass::kNarrow) return {0xFFFD, 0, 1, attribute, false};
      return {cellGlyph(cell), mark, 1, attribute, false};
  }
  return {U' ', 0, 1, attribute, false};
}

// Every cell of the snapshot against the emulated one; the first faults
// are listed.
void expectSameScreen(const Emulator& emulator, const Snapshot& flushed, bool eightColours) {
  ASSERT_EQ(emulator.rows(), flushed.rows);
  ASSERT_EQ(emulator.columns(), flushed.columns);
  std::string faults;
  int count = 0;
  for (int row = 0; row < flushed.rows; ++row) {
    for (int column = 0; column < flushed.columns; ++column) {
      Shown want = shownFor(flushed, column, row);
      int foreground = kAnsiIndex[attributeForeground(want.attribute)];
      int background = kAnsiIndex[attributeBackground(want.attribute)];
      bool bold = eightColours && foreground > 7;
      if (bold) foreground -= 8;
      VTermScreenCell shown = emulator.cell(column, row);
      // An erased cell holds no character and shows a blank; the second
      // half of a wide character holds 0xFFFFFFFF.
      char32_t shownGlyph = shown.chars[0] == 0 ? U' ' : shown.chars[0];
      char32_t glyph = want.continuation ? 0xFFFFFFFF : want.glyph;
      // The emulator keeps no colours of its own for the second half.
      bool same = want.continuation
                      ? shownGlyph == glyph
                      : shownGlyph == glyph && shown.chars[1] == want.mark &&
                            (want.mark == 0 || shown.chars[2] == 0) && shown.width == want.width &&
                            isIndex(shown.fg, foreground) && isIndex(shown.bg, background) &&
                            static_cast<bool>(shown.attrs.bold) == bold && !shown.attrs.reverse &&
                            !shown.attrs.blink;
      if (same) continue;
      if (++count > 8) continue;
      char text[200];
      std::snprintf(text, sizeof text,
                    "\n  row %d column %d: want U+%04X+%04X width %d, %d on %d, shows U+%04X+%04X "
                    "width %d, %s on %s%s%s",
                    row, column, static_cast<unsigned>(glyph), static_cast<unsigned>(want.mark),
                    want.width, foreground, background, static_cast<unsigned>(shownGlyph),
                    static_cast<unsigned>(shown.chars[1]), shown.width,
                    describeColour(shown.fg).c_str(), describeColour(shown.bg).c_str(),
                    shown.attrs.bold ? " bold" : "", shown.attrs.reverse ? " reverse" : "");
      faults += text;
    }
  }
  EXPECT_EQ(count, 0) << count << " cells differ:" << faults;

  bool cursorShown = flushed.cursorColumn >= 0 && flushed.cursorRow >= 0 &&
                     flushed.cursorColumn < flushed.columns && flushed.cursorRow < flushed.rows &&
                     !(flushed.cursorShape & kCursorHiddenBit);
  EXPECT_EQ(emulator.cursorVisible(), cursorShown);
  if (cursorShown) {
    EXPECT_EQ(emulator.cursor().col, flushed.cursorColumn);
    EXPECT_EQ(emulator.cursor().row, flushed.cursorRow);
  }
}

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

// Kills the program side when a failed assertion leaves early.
class ChildGuard {
 public:
  explicit ChildGuard(pid_t pid) : pid_(pid) {}
  ~ChildGuard() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  ChildGuard(const ChildGuard&) = delete;
  ChildGuard& operator=(const ChildGuard&) = delete;
  // Waits for the program to end and answers its status.
  int wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }
  // The program was waited for elsewhere.
  void forget() { pid_ = -1; }

 private:
  pid_t pid_;
};

std::string caseName(const ::testing::TestParamInfo<ReplayCase>& param) { return param.param.name; }

class TerminalReplayTest : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(TerminalReplayTest, TheEmulatedScreenShowsTheFlushedCells) {
  const std::vector<Step>& steps = GetParam().steps;
  int snapshots[2];
  ASSERT_EQ(::pipe(snapshots), 0);
  int master = -1;
  struct winsize size = {kRows, kColumns, 0, 0};
  pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(snapshots[0]);
    runSteps(steps, GetParam().term, snapshots[1]);
  }
  ::close(snapshots[1]);
  ChildGuard child(pid);

  Emulator emulator(kRows, kColumns);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    const Step& step = steps[i];
    if (step.resizeRows > 0) {
      size = {static_cast<unsigned short>(step.resizeRows),
              static_cast<unsigned short>(step.resizeColumns), 0, 0};
      ASSERT_EQ(::ioctl(master, TIOCSWINSZ, &size), 0);
      emulator.resize(step.resizeRows, step.resizeColumns);
    } else if (i > 0) {
      ASSERT_EQ(::write(master, "n", 1), 1);
    }
    Snapshot flushed;
    std::size_t bytes = 0;
    ASSERT_TRUE(replayStep(master, snapshots[0], emulator, flushed, bytes))
        << "the program sent no snapshot";
    expectSameScreen(emulator, flushed, GetParam().eightColours);
    if (step.maxBytes > 0) {
      EXPECT_LE(bytes, step.maxBytes) << "more than the changed cells sent";
    }
    if (step.maxWrites > 0) {
      EXPECT_LE(flushed.writes, step.maxWrites) << "a frame sent in pieces";
    }
  }

  ASSERT_EQ(::write(master, "q", 1), 1);
  std::string last = readUntilQuiet(master);
  EXPECT_NE(last.find("\x1b[?1006l"), std::string::npos) << "mouse reporting switched off";
  int status = child.wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  ::close(snapshots[0]);
  ::close(master);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TerminalReplayTest,
    ::testing::Values(
        ReplayCase{"FirstFrame", {{drawPattern}}},
        // Some 2 KB, which curses sends in one or two writes.
        ReplayCase{"FrameInFewWrites",
                   {{drawTextRows, 0, 0, 0, 2}, {drawPattern}, {drawTextRows, 0, 0, 0, 2}}},
        ReplayCase{"EightColourTerminal", {{drawPattern}, {recolourRow}}, "xterm", true},
        ReplayCase{"OneCellChange", {{drawPattern}, {changeOneCell, 0, 0, 64}}},
        ReplayCase{"ColourOnlyChange", {{drawPattern}, {recolourRow}}},
        ReplayCase{"EveryCode", {{drawEveryCode}}},
        ReplayCase{"Utf8Text", {{drawUtf8Text}, {changeWideCharacters}}},
        ReplayCase{"Resize", {{drawPattern}, {drawCorners, 30, 100}, {drawCorners, 20, 60}}},
        ReplayCase{"Scroll", {{drawPattern}, {scrollScreenUp}, {scrollWindowDown}}},
        ReplayCase{"Cursor", {{showCursorInPattern}, {showBlockCursor}, {hideCursor}}},
        // Its "very visible" cursor does not make a hidden cursor visible.
        ReplayCase{"BlockCursorFromHiddenOnTmux",
                   {{drawPatternCursorHidden}, {showBlockCursor}},
                   "tmux-256color"}),
    caseName);

// The program side of a terminal that goes away: it draws, says it is
// ready, then idles on the terminal as a program with nothing to do does.
[[noreturn]] void idleUntilGone(bool blockHangUp, int output, int readyFd) {
  ::setenv("TERM", "xterm-256color", 1);
  if (blockHangUp) {
    sigset_t hangUp;
    sigemptyset(&hangUp);
    sigaddset(&hangUp, SIGHUP);
    ::sigprocmask(SIG_BLOCK, &hangUp, nullptr);
  }
  if (output >= 0) ::dup2(output, STDOUT_FILENO);
  Terminal terminal;
  installScreen(&terminal);
  drawCorners();
  FlushScreen();
  if (::write(readyFd, "r", 1) != 1) ::_exit(3);
  InputEvent event;
  for (;;) terminal.nextInput(event, kWaitForInput);
}

// Reads what the program sends through `master` until it says it is ready.
bool drainUntilReady(int master, int readyFd) {
  struct pollfd watched[2] = {{master, POLLIN, 0}, {readyFd, POLLIN, 0}};
  char buffer[4096];
  while (::poll(watched, 2, 5000) > 0) {
    if (watched[0].revents && ::read(master, buffer, sizeof buffer) <= 0) watched[0].fd = -1;
    if (watched[1].revents) return ::read(readyFd, buffer, 1) == 1;
  }
  return false;
}

struct GoneCase {
  const char* name;
  bool blockHangUp;     // SIGHUP blocked, so only the reads can tell
  bool separateOutput;  // output on a pty of its own, closed instead of the input's
};

void PrintTo(const GoneCase& gone, std::ostream* out) { *out << gone.name; }

class TerminalGoneTest : public ::testing::TestWithParam<GoneCase> {};

// The pseudo-terminal's master closes under an idle program: it ends
// within a second as a hang-up ends it, instead of waiting on or spinning.
TEST_P(TerminalGoneTest, AnIdleProgramEndsWhenItsTerminalCloses) {
  const GoneCase& gone = GetParam();
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  struct winsize size = {kRows, kColumns, 0, 0};
  int outputMaster = -1;
  int outputSlave = -1;
  if (gone.separateOutput) {
    ASSERT_EQ(::openpty(&outputMaster, &outputSlave, nullptr, nullptr, &size), 0);
  }
  int master = -1;
  pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(ready[0]);
    if (outputMaster >= 0) ::close(outputMaster);
    idleUntilGone(gone.blockHangUp, outputSlave, ready[1]);
  }
  ::close(ready[1]);
  if (outputSlave >= 0) ::close(outputSlave);
  ChildGuard child(pid);
  int closed = gone.separateOutput ? outputMaster : master;
  ASSERT_TRUE(drainUntilReady(closed, ready[0])) << "the program did not start";

  ::close(closed);
  std::int64_t start = sys::monotonicMilliseconds();
  int status = 0;
  pid_t ended = 0;
  while ((ended = ::waitpid(pid, &status, WNOHANG)) == 0 &&
         sys::monotonicMilliseconds() - start < 1000)
    ::usleep(5000);
  ASSERT_EQ(ended, pid) << "still running a second after its terminal went";
  child.forget();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP) << "status " << status;
  if (gone.separateOutput) ::close(master);
  ::close(ready[0]);
}

INSTANTIATE_TEST_SUITE_P(Cases, TerminalGoneTest,
                         ::testing::Values(GoneCase{"HangUp", false, false},
                                           GoneCase{"HangUpBlocked", true, false},
                                           GoneCase{"OutputOnly", true, true}),
                         [](const ::testing::TestParamInfo<GoneCase>& param) {
                           return std::string(param.param.name);
                         });

// How the end is asked for, and what the program does meanwhile.
enum class EndAsk {
  kTerminate,     // SIGTERM while it idles
  kHangUp,        // SIGHUP while it idles
  kTwoHangUps,    // SIGHUP, and another while the handler runs
  kTerminalGone,  // the master closes; SIGHUP blocked, so only the reads tell
  kDuringAStep,   // SIGTERM in the middle of work that waits for no input
};

struct EndCase {
  const char* name;
  EndAsk ask;
  int signal;  // the handler's and the end's
};

void PrintTo(const EndCase& end, std::ostream* out) { *out << end.name; }

int reportFd = -1;

// Writes "E" and the signal, slowly enough for a second signal to come in
// between, and returns: the end by the signal follows.
void reportEnd(int signal) {
  ::usleep(100 * 1000);
  char bytes[2] = {'E', static_cast<char>(signal)};
  if (::write(reportFd, bytes, 2) != 2) ::_exit(3);
}

[[noreturn]] void runUntilEnded(const EndCase& end, int readyFd) {
  ::setenv("TERM", "xterm-256color", 1);
  if (end.ask == EndAsk::kTerminalGone) {
    sigset_t hangUp;
    sigemptyset(&hangUp);
    sigaddset(&hangUp, SIGHUP);
    ::sigprocmask(SIG_BLOCK, &hangUp, nullptr);
  }
  reportFd = readyFd;
  Terminal terminal;
  installScreen(&terminal);
  setEndRequestHandler(reportEnd);
  drawCorners();
  FlushScreen();
  if (end.ask == EndAsk::kDuringAStep) {
    // The handler must not run inside the signal: "B" is written first.
    ::raise(SIGTERM);
    if (::write(readyFd, "B", 1) != 1) ::_exit(3);
    FlushScreen();
    ::_exit(4);  // the flush did not end the program
  }
  if (::write(readyFd, "r", 1) != 1) ::_exit(3);
  InputEvent event;
  for (;;) terminal.nextInput(event, kWaitForInput);
}

class TerminalEndTest : public ::testing::TestWithParam<EndCase> {};

// The end runs the program's handler once, in the main flow, and then ends
// the program by the signal.
TEST_P(TerminalEndTest, TheHandlerRunsOnceAndTheProgramEndsByTheSignal) {
  const EndCase& end = GetParam();
  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  struct winsize size = {kRows, kColumns, 0, 0};
  int master = -1;
  pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(report[0]);
    runUntilEnded(end, report[1]);
  }
  ::close(report[1]);
  ChildGuard child(pid);
  std::string reported;
  // What the program sends is read as it comes, so that it never blocks.
  auto readUntil = [&](std::size_t length) {
    struct pollfd watched[2] = {{master, POLLIN, 0}, {report[0], POLLIN, 0}};
    char buffer[4096];
    while (reported.size() < length && ::poll(watched, 2, 5000) > 0) {
      if (watched[0].revents && ::read(master, buffer, sizeof buffer) <= 0) watched[0].fd = -1;
      if (watched[1].revents) {
        ssize_t got = ::read(report[0], buffer, sizeof buffer);
        if (got <= 0) break;
        reported.append(buffer, static_cast<std::size_t>(got));
      }
    }
  };
  std::string expected;
  if (end.ask == EndAsk::kDuringAStep) {
    expected = "B";
  } else {
    readUntil(1);
    ASSERT_EQ(reported, "r") << "the program did not start";
    expected = "r";
    switch (end.ask) {
      case EndAsk::kTerminate:
        ::kill(pid, SIGTERM);
        break;
      case EndAsk::kHangUp:
        ::kill(pid, SIGHUP);
        break;
      case EndAsk::kTwoHangUps:
        ::kill(pid, SIGHUP);
        ::usleep(30 * 1000);
        ::kill(pid, SIGHUP);
        break;
      default:
        ::close(master);
        master = -1;
        break;
    }
  }
  expected += std::string{'E', static_cast<char>(end.signal)};
  readUntil(expected.size());
  EXPECT_EQ(reported, expected);
  int status = child.wait();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == end.signal) << "status " << status;
  if (master >= 0) ::close(master);
  ::close(report[0]);
}

INSTANTIATE_TEST_SUITE_P(Cases, TerminalEndTest,
                         ::testing::Values(EndCase{"Terminate", EndAsk::kTerminate, SIGTERM},
                                           EndCase{"HangUp", EndAsk::kHangUp, SIGHUP},
                                           EndCase{"TwoHangUps", EndAsk::kTwoHangUps, SIGHUP},
                                           EndCase{"TerminalGone", EndAsk::kTerminalGone, SIGHUP},
                                           EndCase{"DuringAStep", EndAsk::kDuringAStep, SIGTERM}),
                         [](const ::testing::TestParamInfo<EndCase>& param) {
                           return std::string(param.param.name);
                         });

// The program side with standard input a pipe of data: told each time
// whether a wait ended on the data or on a key, and which key.
[[noreturn]] void waitOnDataAndKeys(int data, int reportTo) {
  ::setenv("TERM", "xterm-256color", 1);
  if (::dup2(data, STDIN_FILENO) < 0) ::_exit(3);
  Terminal terminal;
  installScreen(&terminal);
  const int watched[] = {STDIN_FILENO};
  terminal.setWakeDescriptors(watched, 1);
  if (::write(reportTo, "r", 1) != 1) ::_exit(3);
  for (int waits = 0; waits < 2; ++waits) {
    InputEvent event;
    char said[2] = {'d', 0};
    if (terminal.nextInput(event, 5000)) {
      said[0] = 'k';
      said[1] = static_cast<char>(event.key);
    } else if (::read(STDIN_FILENO, &said[1], 1) != 1) {
      said[0] = '?';
    }
    if (::write(reportTo, said, 2) != 2) ::_exit(3);
  }
  installScreen(nullptr);
  ::_exit(0);
}

// As a pager's: with a pipe as standard input the keys come from the
// terminal, and a wait ends for the pipe's bytes, which are left to read.
TEST(TerminalKeyboard, WithStandardInputAPipeTheKeysComeFromTheTerminal) {
  int data[2];
  int report[2];
  ASSERT_EQ(::pipe(data), 0);
  ASSERT_EQ(::pipe(report), 0);
  struct winsize size = {kRows, kColumns, 0, 0};
  int master = -1;
  pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(report[0]);
    ::close(data[1]);
    waitOnDataAndKeys(data[0], report[1]);
  }
  ::close(report[1]);
  ::close(data[0]);
  ChildGuard child(pid);
  std::string reported;
  auto readUntil = [&](std::size_t length) {
    struct pollfd watched[2] = {{master, POLLIN, 0}, {report[0], POLLIN, 0}};
    char buffer[4096];
    while (reported.size() < length && ::poll(watched, 2, 5000) > 0) {
      if (watched[0].revents && ::read(master, buffer, sizeof buffer) <= 0) watched[0].fd = -1;
      if (watched[1].revents) {
        ssize_t got = ::read(report[0], buffer, sizeof buffer);
        if (got <= 0) break;
        reported.append(buffer, static_cast<std::size_t>(got));
      }
    }
  };
  readUntil(1);
  ASSERT_EQ(reported, "r") << "the program did not start";
  ASSERT_EQ(::write(data[1], "x", 1), 1);
  readUntil(3);
  ASSERT_EQ(::write(master, "q", 1), 1);
  readUntil(5);
  EXPECT_EQ(reported, "rdxkq");
  EXPECT_EQ(child.wait(), 0);
  ::close(master);
  ::close(data[1]);
  ::close(report[0]);
}

// How the stop is asked for.
enum class StopAsk {
  kCtrlZ,   // typed at the terminal
  kSignal,  // SIGTSTP from another process
};

struct StopCase {
  const char* name;
  StopAsk ask;
};

void PrintTo(const StopCase& stop, std::ostream* out) { *out << stop.name; }

// The program: draws, sends its snapshot, and runs until "q".
[[noreturn]] void runUntilQuit(int snapshotFd) {
  ::setenv("TERM", "xterm-256color", 1);
  {
    Terminal terminal;
    installScreen(&terminal);
    drawPattern();
    FlushScreen();
    sendSnapshot(terminal, 0, snapshotFd);
    InputEvent event;
    while (!(terminal.nextInput(event, kWaitForInput) && event.kind == InputKind::kKey &&
             (event.key & 0xFF) == 'q')) {
    }
    installScreen(nullptr);
  }
  ::_exit(0);
}

// A job-control shell around the program, on the terminal whose session
// it leads: the program runs as a job of its own group in the foreground;
// the shell reports its pid on `stopFd`, then "S" each time it stops, and
// continues it in the foreground on a byte from `controlFd`.  Ends with the program's
// status.
[[noreturn]] void runJobShell(int snapshotFd, int stopFd, int controlFd) {
  std::signal(SIGTTOU, SIG_IGN);
  pid_t program = ::fork();
  if (program == 0) {
    ::setpgid(0, 0);
    ::tcsetpgrp(STDIN_FILENO, ::getpid());
    std::signal(SIGTTOU, SIG_DFL);
    ::close(stopFd);
    ::close(controlFd);
    runUntilQuit(snapshotFd);
  }
  ::setpgid(program, program);
  ::tcsetpgrp(STDIN_FILENO, program);
  if (::write(stopFd, &program, sizeof program) != sizeof program) ::_exit(3);
  int status = 0;
  while (::waitpid(program, &status, WUNTRACED) == program && WIFSTOPPED(status)) {
    ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
    char byte = 0;
    if (::write(stopFd, "S", 1) != 1 || ::read(controlFd, &byte, 1) != 1) ::_exit(3);
    ::tcsetpgrp(STDIN_FILENO, program);
    ::kill(program, SIGCONT);
  }
  ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 4);
}

class TerminalStopTest : public ::testing::TestWithParam<StopCase> {};

// A stop puts the terminal back as the shell had it, mouse reporting off;
// after SIGCONT the program takes it over again and sends every cell, as
// the alternate screen it comes back to is empty.
TEST_P(TerminalStopTest, TheTerminalIsPutBackForTheStopAndTheScreenSentWholeAfter) {
  int snapshots[2];
  int report[2];
  int control[2];
  ASSERT_EQ(::pipe(snapshots), 0);
  ASSERT_EQ(::pipe(report), 0);
  ASSERT_EQ(::pipe(control), 0);
  int master = -1;
  struct winsize size = {kRows, kColumns, 0, 0};
  pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(snapshots[0]);
    ::close(report[0]);
    ::close(control[1]);
    runJobShell(snapshots[1], report[1], control[0]);
  }
  ::close(snapshots[1]);
  ::close(report[1]);
  ::close(control[0]);
  ChildGuard shell(pid);

  Emulator emulator(kRows, kColumns);
  std::string sent;
  // Feeds the emulator what the program sends until `length` bytes of
  // report and `marker` have come and the terminal has been quiet for a
  // while.
  std::string reported;
  auto feedUntil = [&](std::size_t length, const char* marker = "") {
    struct pollfd watched[2] = {{master, POLLIN, 0}, {report[0], POLLIN, 0}};
    char buffer[4096];
    for (;;) {
      bool waiting = reported.size() < length || sent.find(marker) == std::string::npos;
      int ready = ::poll(watched, 2, waiting ? 5000 : 300);
      if (ready <= 0) return;
      if (watched[0].revents) {
        ssize_t got = ::read(master, buffer, sizeof buffer);
        if (got <= 0) return;
        emulator.feed(buffer, static_cast<std::size_t>(got));
        sent.append(buffer, static_cast<std::size_t>(got));
      }
      if (watched[1].revents) {
        ssize_t got = ::read(report[0], buffer, sizeof buffer);
        if (got <= 0) watched[1].fd = -1;
        if (got > 0) reported.append(buffer, static_cast<std::size_t>(got));
      }
    }
  };
  feedUntil(sizeof(pid_t));
  ASSERT_EQ(reported.size(), sizeof(pid_t)) << "the shell did not start the program";
  pid_t program = 0;
  std::memcpy(&program, reported.data(), sizeof program);
  Snapshot flushed;
  std::size_t unused = 0;
  ASSERT_TRUE(replayStep(master, snapshots[0], emulator, flushed, unused))
      << "the program sent no snapshot";
  ASSERT_TRUE(emulator.altScreen());

  sent.clear();
  if (GetParam().ask == StopAsk::kCtrlZ) {
    ASSERT_EQ(::write(master, "\x1a", 1), 1);
  } else {
    ::kill(program, SIGTSTP);
  }
  feedUntil(sizeof(pid_t) + 1);
  ASSERT_EQ(reported.substr(sizeof(pid_t)), "S") << "the program did not stop";
  struct termios modes {};
  ASSERT_EQ(::tcgetattr(master, &modes), 0);
  EXPECT_TRUE((modes.c_lflag & ICANON) && (modes.c_lflag & ECHO)) << "the shell's modes";
  EXPECT_NE(sent.find("\x1b[?1006l"), std::string::npos) << "mouse reporting switched off";
  EXPECT_FALSE(emulator.altScreen());
  EXPECT_TRUE(emulator.cursorVisible());

  sent.clear();
  ASSERT_EQ(::write(control[1], "c", 1), 1);
  feedUntil(reported.size(), "\x1b[?1006h");
  ASSERT_EQ(::tcgetattr(master, &modes), 0);
  EXPECT_FALSE((modes.c_lflag & ICANON) || (modes.c_lflag & ECHO)) << "the program's modes";
  EXPECT_NE(sent.find("\x1b[?1006h"), std::string::npos) << "mouse reporting switched on";
  EXPECT_TRUE(emulator.altScreen());
  expectSameScreen(emulator, flushed, false);

  ASSERT_EQ(::write(master, "q", 1), 1);
  readUntilQuiet(master);
  int status = shell.wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  ::close(master);
  ::close(snapshots[0]);
  ::close(report[0]);
  ::close(control[1]);
}

INSTANTIATE_TEST_SUITE_P(Cases, TerminalStopTest,
                         ::testing::Values(StopCase{"CtrlZ", StopAsk::kCtrlZ},
                                           StopCase{"Signal", StopAsk::kSignal}),
                         [](const ::testing::TestParamInfo<StopCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace zt
