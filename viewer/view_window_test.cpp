// Views on the test desktop: what they paint row by row, their status
// line, the position records, the menu's commands, and files that are not
// what a view expects or change under it.
#include "viewer/view_window.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "engine/index/line_checkpoints.h"
#include "shell/settings_table.h"
#include "support/keyed/keyed_strings.h"
#include "testing/desktop/shell_desktop.h"
#include "testing/process_reads.h"
#include "testing/recording_presenter.h"
#include "testing/temp_dir.h"
#include "viewer/view_end_cases_test.h"
#include "viewer/window_list.h"

namespace zt::testing {
namespace {

using namespace std::string_literals;

// Item 0 is the frame; the others are the names listed, in order.
class MemoryWindowList : public WindowList {
 public:
  std::vector<std::string> items{"ZT/DOS"};

  // A name already present is not added again, so a view opened on a listed file leaves the list
  // unchanged.
  void listWindow(const char* name) override {
    if (findListedWindow(name) < 0) items.emplace_back(name);
  }
  // Answers the position that was renamed, or -1 with the list untouched when the old name is
  // absent.
  int renameListedWindow(const char* oldName, const char* newName) override {
    int at = findListedWindow(oldName);
    if (at >= 0) items[static_cast<std::size_t>(at)] = newName;
    return at;
  }
  int findListedWindow(const char* name) override {
    for (std::size_t i = 0; i < items.size(); ++i)
      if (items[i] == name) return static_cast<int>(i);
    return -1;
  }
  // Wraps around the file names and skips the frame at 0. With three files, position 4 becomes 1
  // and position 0 becomes 3; with the frame alone there is nothing to step to.
  bool listedWindowAt(int position, CharBuf& name) override {
    int count = static_cast<int>(items.size());
    if (count <= 1) return false;
    if (position >= count) position = 1;
    if (position <= 0) position = count - 1;
    const std::string& item = items[static_cast<std::size_t>(position)];
    // A capacity equal to the length is still too small, because the closing zero byte needs a
    // place.
    if (name.capacity() <= item.size()) name.resize(static_cast<std::uint16_t>(item.size() + 1));
    std::memcpy(name.data(), item.c_str(), item.size() + 1);
    return true;
  }
};

class ViewTest : public ShellDesktopTest {
 protected:
  ViewTest() : settings_(kTerminalSettings) {}
  // The views record their places in the environment list as they go.
  ~ViewTest() override {
    // Done in the destructor's body, while the environment and window lists are still alive; these
    // members are destroyed before the base class destructor runs.
    if (application_.frame()) DestroyWindow(frameWindow());
  }

  ViewContext context() { return {&frame(), &windowList_, &environment_, &settings_}; }

  // Opens `name` in a new view and answers it, or null.
  ViewWindow* open(const std::string& name) {
    if (!ViewWindow::openInNewView(context(), name.c_str())) return nullptr;
    desktop_.runUntilIdle();
    return focusedView();
  }
  ViewWindow* focusedView() {
    HWND focus = GetFocus();
    if (!focus || focus == frameWindow()) return nullptr;
    return reinterpret_cast<ViewWindow*>(GetWindowLongPtr(focus, 0));
  }
  std::string record(const std::string& name) {
    CharBuf* value = environment_.lookup(name.c_str());
    return value ? value->data() : "(none)";
  }
  // `count` characters of a view's client row from `column` on, blanks
  // where nothing shows.
  std::string cells(const ViewWindow& view, int row, int column = 0, int count = -1) {
    std::string text = desktop_.clientRow(view.window(), row);
    text.resize(static_cast<std::size_t>(view.visibleColumns()), ' ');
    return text.substr(static_cast<std::size_t>(column),
                       count < 0 ? std::string::npos : static_cast<std::size_t>(count));
  }
  // A client row with its trailing blanks cut.
  std::string row(const ViewWindow& view, int r) { return desktop_.clientRow(view.window(), r); }
  // In runs the script can hold.
  void keys(WPARAM key, int times) {
    for (int k = 0; k < times; ++k) {
      desktop_.key(key);
      if (k % 64 == 63) desktop_.runUntilIdle();
    }
    desktop_.runUntilIdle();
  }
  void alt(char letter) {
    desktop_.altLetter(letter);
    desktop_.runUntilIdle();
  }
  std::string title(const ViewWindow& view) {
    char text[512] = {};
    GetWindowText(view.window(), text, sizeof text);
    return text;
  }

  TempDir dir_;
  RecordingPresenter reports_;
  KeyedStrings environment_;
  SettingsTable settings_;
  MemoryWindowList windowList_;
};

// `lines` lines of 100 bytes each: the line's number, then `fill`.
std::string hundredByteLines(int lines, char fill = '.') {
  std::string text;
  for (int k = 0; k < lines; ++k) {
    std::string number = std::to_string(k);
    // Line k starts at byte 100 * k, which makes offsets easy to check: "12", 97 fill characters
    // and the line feed are 100 bytes.
    text += number + std::string(99 - number.size(), fill) + "\n";
  }
  return text;
}

void append(const std::string& name, const std::string& bytes) {
  int fd = ::open(name.c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}

std::string numberedLines(int lines) {
  std::string text;
  for (int k = 0; k < lines; ++k) text += "line " + std::to_string(k) + "\n";
  return text;
}

// ---- Painting and the status line ----

// Ten lines of 100 bytes: line k is 99 copies of '0' + k and a line feed.
std::string thousandBytes() {
  std::string text;
  for (char c = '0'; c <= '9'; ++c) text += std::string(99, c) + "\n";
  return text;
}

TEST_F(ViewTest, TextRowsShowTheLinesFromTheTop) {
  std::string name = dir_.write("a.txt", "first\r\nsecond\nthird");
  ViewWindow* view = open(name);
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->dumpMode());
  EXPECT_EQ(row(*view, 0), "first");
  EXPECT_EQ(row(*view, 1), "second");
  EXPECT_EQ(row(*view, 2), "third");
  EXPECT_EQ(row(*view, 3), "");
  // The size is 7 + 7 + 5 = 19 bytes, with the carriage return counted although it is not shown.
  // Line and column are printed from 1.
  EXPECT_EQ(title(*view), "     1#    1>   0%      19 Bytes  " + name);
}

TEST_F(ViewTest, StatusLineOfAThousandByteFileAtItsStartAndHalfWay) {
  std::string name = dir_.write("k.txt", thousandBytes());
  ViewWindow* view = open(name);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(title(*view), "     1#    1>   0%    1000 Bytes  " + name);
  keys(VK_DOWN, 5);
  EXPECT_EQ(view->topLine(), 5);
  EXPECT_EQ(title(*view), "     6#    1>  50%    1000 Bytes  " + name);
  EXPECT_EQ(row(*view, 0), std::string(static_cast<std::size_t>(view->visibleColumns()), '5'));
}

TEST_F(ViewTest, TabsExpandAndZeroBytesShowAsBlanks) {
  // A zero byte past the first 128 bytes leaves the file a text.
  std::string name = dir_.write("t.txt", std::string(128, '-') + "\nabc\tde\nx\0y\t|\n"s);
  ViewWindow* view = open(name);
  ASSERT_NE(view, nullptr);
  ASSERT_FALSE(view->dumpMode());
  // Tab stops stand at multiples of 8: three characters are followed by five blanks. In the next
  // row the zero byte takes one cell, so the text after the tab lines up the same way.
  EXPECT_EQ(row(*view, 1), "abc     de");
  EXPECT_EQ(row(*view, 2), "x y     |");
}

TEST_F(ViewTest, GuidesWithTheLeftColumnAt95) {
  std::string name = dir_.write("g.txt", std::string(95, '.') + "ABCDEFGHIJKLMNOP\n");
  ViewWindow* view = open(name);
  ASSERT_NE(view, nullptr);
  alt('g');
  ASSERT_TRUE(view->guides());
  keys(VK_RIGHT, 95);
  ASSERT_EQ(view->leftColumn(), 95);
  EXPECT_EQ(cells(*view, 0, 0, 16), "    111111111111");
  EXPECT_EQ(cells(*view, 1, 0, 16), "9999000000000011");
  EXPECT_EQ(cells(*view, 2, 0, 16), "6789012345678901");
  EXPECT_EQ(row(*view, 3), "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(title(*view).substr(0, 18), "     1#   96>   0%");
  alt('g');
  EXPECT_EQ(row(*view, 0), "ABCDEFGHIJKLMNOP");
}

TEST_F(ViewTest, GuidesFromTheFirstColumn) {
  std::string name = dir_.write("g.txt", "text\n");
  ViewWindow* view = open(name);
  ASSERT_NE(view, nullptr);
  alt('g');
  // Leading zeros are left blank, so the tens row is empty up to column 9 and starts with column
  // 10.
  EXPECT_EQ(cells(*view, 1, 0, 12), "         111");
  EXPECT_EQ(cells(*view, 2, 0, 12), "123456789012");
  EXPECT_EQ(row(*view, 3), "text");
}

// Only a CR directly before a LF ends a line's text: any other is a
// character of the line, shown as its glyph with the line going on.  A
// wrapped line may be cut between the CR and the LF of its end.
TEST_F(ViewTest, ALoneCarriageReturnShowsAndTheLineGoesOn) {
  std::string name =
      dir_.write("cr.txt", "line1\r\nline3 lone\rCR here\rand\r\nCR CR LF\r\r\nend\r");
  ViewWindow* view = open(name);
  ASSERT_NE(view, nullptr);
  ASSERT_FALSE(view->dumpMode());
  EXPECT_EQ(row(*view, 0), "line1");
  EXPECT_EQ(row(*view, 1), "line3 lone\rCR here\rand");
  EXPECT_EQ(row(*view, 2), "CR CR LF\r");
  EXPECT_EQ(row(*view, 3), "end\r");

  const int width = view->visibleColumns();
  std::string full(static_cast<std::size_t>(width) - 1, 'w');
  ViewWindow* wrapped = open(dir_.write("w.txt", full + "\r\nnext\n"));
  ASSERT_NE(wrapped, nullptr);
  alt('r');
  EXPECT_EQ(cells(*wrapped, 0), full + " ");
  EXPECT_EQ(row(*wrapped, 1), "");
  EXPECT_EQ(row(*wrapped, 2), "next");
}

TEST_F(ViewTest, EveryByteReachesItsCellAsItsOwnCharacter) {
  std::string line;
  for (int c = 1; c < 256; ++c)
    if (c != '\n' && c != '\r' && c != '\t') line += static_cast<char>(c);
  // Printable first, so that the file opens as text.
  std::string name = dir_.write("c.txt", std::string(128, 'p') + "\n" + line + "\n");
  ViewWindow* view = open(name);
  ASSERT_NE(view, nullptr);
  ASSERT_FALSE(view->dumpMode());
  alt('r');  // wrap, so that every byte is on the screen
  std::string shown;
  for (int r = 2; r < 6; ++r) shown += cells(*view, r);
  EXPECT_EQ(shown.substr(0, line.size()), line);
}

TEST_F(ViewTest, ALineShorterThanTheLeftColumnShowsNothing) {
  std::string name = dir_.write("s.txt", "short\n" + std::string(30, 'L') + "\n");
  ViewWindow* view = open(name);
  ASSERT_NE(view, nullptr);
  keys(VK_RIGHT, 10);
  EXPECT_EQ(row(*view, 0), "");
  EXPECT_EQ(row(*view, 1), std::string(20, 'L'));
}

TEST_F(ViewTest, DumpRowsStartWithTheOffsetAfterAOneColumnMargin) {
  std::string bytes;
  for (int c = 0; c < 40; ++c) bytes += static_cast<char>(c + 0x3e);
  std::string name = dir_.write("d.bin", "\x01"s + bytes);
  ViewWindow* view = open(name);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->dumpMode());
  EXPECT_EQ(row(*view, 0),
            " 00000000 01 3e 3f 40 41 42 43 44 45 46 47 48 49 4a 4b 4c  \x01>?@ABCDEFGHIJKL");
  EXPECT_EQ(row(*view, 1),
            " 00000010 4d 4e 4f 50 51 52 53 54 55 56 57 58 59 5a 5b 5c  MNOPQRSTUVWXYZ[\\");
  // The short last line keeps its layout, with blanks for what is missing.
  EXPECT_EQ(row(*view, 2),
            " 00000020 5d 5e 5f 60 61 62 63 64 65" + std::string(21, ' ') + "  ]^_`abcde");
  EXPECT_EQ(row(*view, 3), "");
  EXPECT_EQ(title(*view), "     1#    1>   0%      41 Bytes  " + name);
  keys(VK_RIGHT, 9);
  EXPECT_EQ(row(*view, 0).substr(0, 9), " 01 3e 3f");
}

TEST_F(ViewTest, AZeroLengthFileShowsOnlyTheErrorText) {
  std::string name = dir_.write("empty", "");
  ViewWindow* view = open(name);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->fileError());
  EXPECT_EQ(row(*view, 0), "A file error ocurred or file is zero length.");
  EXPECT_EQ(row(*view, 1), "");
  EXPECT_EQ(title(*view), name);  // no status line
  // Every command leaves it as it is.
  for (char letter : {'h', 'r'}) alt(letter);
  keys(VK_DOWN, 2);
  keys(VK_NEXT, 1);
  EXPECT_EQ(row(*view, 0), "A file error ocurred or file is zero length.");
  EXPECT_EQ(record(name), "0,0,0");
}

TEST_F(ViewTest, WrapShowsALongLineInPiecesOfTheVisibleWidth) {
  std::string line;
  for (int k = 0; k < 200; ++k) line += static_cast<char>('a' + k % 26);
  std::string name = dir_.write("w.txt", line + "\nnext\n");
  ViewWindow* view = open(name);
  ASSERT_NE(view, nullptr);
  const int width = view->visibleColumns();
  alt('r');
  // At a width of 78 the 200 bytes split into 78, 78 and 44, and the following line moves down to
  // row 3.
  EXPECT_EQ(row(*view, 0), line.substr(0, static_cast<std::size_t>(width)));
  EXPECT_EQ(row(*view, 1), line.substr(static_cast<std::size_t>(width), width));
  EXPECT_EQ(row(*view, 2), line.substr(2 * static_cast<std::size_t>(width)));
  EXPECT_EQ(row(*view, 3), "next");
  // A second Alt-R removes the wrapping, so the long line takes one row again and is cut at the
  // right edge.
  alt('r');
  EXPECT_EQ(row(*view, 0), line.substr(0, static_cast<std::size_t>(width)));
  EXPECT_EQ(row(*view, 1), "next");
}

TEST_F(ViewTest, ScrollingByLinesPagesAndColumns) {
  std::string text;
  for (int k = 0; k < 60; ++k) text += "line " + std::to_string(k) + "\n";
  std::string name = dir_.write("n.txt", text);
  ViewWindow* view = open(name);
  ASSERT_NE(view, nullptr);
  const int rows = view->visibleRows();
  keys(VK_NEXT, 1);
  EXPECT_EQ(view->topLine(), rows);
  EXPECT_EQ(row(*view, 0), "line " + std::to_string(rows));
  keys(VK_UP, 1);
  EXPECT_EQ(row(*view, 0), "line " + std::to_string(rows - 1));
  EXPECT_EQ(row(*view, 1), "line " + std::to_string(rows));
  keys(VK_DOWN, 1);
  EXPECT_EQ(row(*view, rows - 2), "line " + std::to_string(2 * rows - 2));
  keys(VK_PRIOR, 2);
  EXPECT_EQ(view->topLine(), 0);
  keys(VK_NEXT, 5);  // the last page that exists, then refused
  EXPECT_EQ(view->topLine(), 2 * rows);
  keys(VK_END, 1);
  EXPECT_EQ(view->topLine(), 60 - view->wholeRows());  // line 59 on the last row
  keys(VK_HOME, 1);
  EXPECT_EQ(view->topLine(), 0);
  keys(VK_RIGHT, 2);
  EXPECT_EQ(row(*view, 0), "ne 0");
  keys(VK_LEFT, 5);
  EXPECT_EQ(view->leftColumn(), 0);
}

// End puts the file's last line on the view's last row (the whole file
// when it is shorter than the view); the empty position after a final
// line feed is no line to show.
TEST_F(ViewTest, EndShowsTheLastFullPage) {
  ViewWindow* probe = open(dir_.write("p.txt", "x\n"));
  ASSERT_NE(probe, nullptr);
  const int width = probe->visibleColumns();
  alt('k');
  for (const EndCase& c : endCases(width)) {
    SCOPED_TRACE(c.what);
    std::string name = dir_.write("end.txt", c.text);
    ViewWindow* view = open(name);
    ASSERT_NE(view, nullptr);
    if (c.toggle) alt(c.toggle);
    keys(VK_END, 1);
    const std::int64_t top = endTop(*view, c);
    EXPECT_EQ(view->topLine(), top);
    const int lastRow = static_cast<int>(c.lastLine - top) + (view->guides() ? kGuideRows : 0);
    EXPECT_EQ(row(*view, lastRow).substr(0, c.lastRow.size()), c.lastRow);
    EXPECT_EQ(title(*view).substr(0, 7),
              std::string(6 - std::to_string(top + 1).size(), ' ') + std::to_string(top + 1) + "#");
    // A second End stays.
    keys(VK_END, 1);
    EXPECT_EQ(view->topLine(), top);
    alt('k');
  }
}

// Home after End, then End again: the index holds every start, so only
// the rows shown are read.
TEST_F(ViewTest, ASecondEndReadsOnlyTheRowsItShows) {
  std::string name = dir_.write("t.txt", numberedLines(200000));
  ViewWindow* view = open(name);
  ASSERT_NE(view, nullptr);
  keys(VK_END, 1);
  const std::int64_t end = view->topLine();
  EXPECT_EQ(end, 200000 - view->wholeRows());
  EXPECT_EQ(row(*view, view->wholeRows() - 1), "line 199999");
  keys(VK_HOME, 1);
  const std::int64_t before = bytesReadSoFar();
  keys(VK_END, 1);
  EXPECT_EQ(view->topLine(), end);
  EXPECT_LT(bytesReadSoFar() - before, 64 * 1024);
}

// ---- Position records ----

TEST_F(ViewTest, AFileSeenForTheFirstTimeIsRecordedAtItsStart) {
  std::string name = dir_.write("a.txt", hundredByteLines(3));
  ASSERT_NE(open(name), nullptr);
  // The view is still open: the first record is written on opening and does not wait for the
  // close.
  EXPECT_EQ(record(name), "0,0,0");
}

TEST_F(ViewTest, TextPositionAtByte2000IsRecordedAndRestored) {
  std::string name = dir_.write("a.txt", hundredByteLines(50));
  ViewWindow* view = open(name);
  ASSERT_NE(view, nullptr);
  keys(VK_DOWN, 20);
  keys(VK_RIGHT, 3);
  alt('k');
  EXPECT_EQ(focusedView(), nullptr);
  EXPECT_EQ(record(name), "0,3,2000");

  view = open(name);
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->dumpMode());
  EXPECT_EQ(view->topLine(), 20);
  EXPECT_EQ(view->leftColumn(), 3);
  EXPECT_EQ(row(*view, 0).substr(0, 4), "....");
  EXPECT_EQ(title(*view), "    21#    4>  40%    5000 Bytes  " + name);
}

TEST_F(ViewTest, AnOffsetInsideALineRestoresTheLineHoldingIt) {
  std::string name = dir_.write("a.txt", hundredByteLines(50));
  environment_.put(name.c_str(), "0,0,2050");
  ViewWindow* view = open(name);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->topLine(), 20);
}

TEST_F(ViewTest, DumpPositionAt4096RestoresDumpLine256) {
  std::string name = dir_.write("a.txt", hundredByteLines(100));
  environment_.put(name.c_str(), "1,0,4096");
  ViewWindow* view = open(name);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->dumpMode());
  EXPECT_EQ(view->topLine(), 256);
  EXPECT_EQ(row(*view, 0).substr(0, 9), " 00001000");
  EXPECT_EQ(title(*view), "   257#    1>  40%   10000 Bytes  " + name);
  keys(VK_DOWN, 2);
  alt('k');
  EXPECT_EQ(record(name), "1,0,4128");
}

TEST_F(ViewTest, ABadRecordIsIgnoredAndReplaced) {
  std::string name = dir_.write("a.txt", hundredByteLines(10));
  // The file has 1000 bytes, so 1001 is just past its end. Other entries have too few or too many
  // fields, a mode other than 0 or 1, negative numbers, a left column beyond 16 bits or digits
  // that are not plain decimal.
  const char* bad[] = {"",       "garbage",  "0,0",      "0,0,1001",  "1,0,99999999999", "5,0,0",
                       "0,-3,0", "0,0,-100", "0,0,10,0", "0,40000,0", "1,,4096",         "0x1,0,0"};
  for (const char* text : bad) {
    environment_.put(name.c_str(), text);
    ViewWindow* view = open(name);
    ASSERT_NE(view, nullptr) << text;
    EXPECT_FALSE(view->dumpMode()) << text;
    EXPECT_EQ(view->topLine(), 0) << text;
    EXPECT_EQ(view->leftColumn(), 0) << text;
    EXPECT_EQ(record(name), "0,0,0") << text;
    EXPECT_EQ(row(*view, 0).substr(0, 2), "0.") << text;
    // Closing ends this view, so the next entry is read by a new one.
    alt('k');
  }
}

// It shows the last page, as End does.
TEST_F(ViewTest, ARecordAtTheVeryEndOfTheFileIsKept) {
  std::string name = dir_.write("a.txt", hundredByteLines(100));
  environment_.put(name.c_str(), "0,0,10000");
  ViewWindow* view = open(name);
  ASSERT_NE(view, nullptr);
  const std::int64_t top = 100 - view->wholeRows();
  EXPECT_EQ(view->topLine(), top);
  EXPECT_EQ(title(*view).substr(0, 18),
            "    " + std::to_string(top + 1) + "#    1>  " + std::to_string(top) + "%");
}

// ---- Menu commands ----

TEST_F(ViewTest, HexToggleKeepsThePlaceInTheFile) {
  std::string name = dir_.write("a.txt", hundredByteLines(20));
  ViewWindow* view = open(name);
  ASSERT_NE(view, nullptr);
  keys(VK_DOWN, 5);
  keys(VK_RIGHT, 4);
  alt('h');
  ASSERT_TRUE(view->dumpMode());
  EXPECT_EQ(view->topLine(), 500 / 16);
  EXPECT_EQ(view->leftColumn(), 0);
  EXPECT_EQ(row(*view, 0).substr(0, 9), " 000001F0");
  alt('h');
  ASSERT_FALSE(view->dumpMode());
  EXPECT_EQ(view->topLine(), 5);
  EXPECT_EQ(row(*view, 0).substr(0, 3), "5..");
}

// Any number of round trips through the dump come back to the line they
// left, wherever it starts in its dump line, and a round trip through the
// text comes back to the dump line.
TEST_F(ViewTest, HexToggleTwiceComesBackToTheSameLine) {
  // Lines of 1 to 40 bytes, so that their starts take every place in a
  // dump line.
  std::string text;
  std::vector<std::int64_t> starts;
  for (int k = 0; k < 200; ++k) {
    starts.push_back(static_cast<std::int64_t>(text.size()));
    text += std::string(static_cast<std::size_t>(k % 40), static_cast<char>('a' + k % 26)) + "\n";
  }
  starts.push_back(static_cast<std::int64_t>(text.size()));  // the place after the last line
  std::int64_t aligned = 1;
  while (starts[static_cast<std::size_t>(aligned)] % 16 != 0) ++aligned;
  std::int64_t inside = 1;
  while (starts[static_cast<std::size_t>(inside)] % 16 == 0) ++inside;
  inside += 100;
  while (starts[static_cast<std::size_t>(inside)] % 16 == 0) ++inside;

  ViewWindow* view = open(dir_.write("h.txt", text));
  ASSERT_NE(view, nullptr);
  // A jump to the place after the last line shows the last full page; the
  // round trips then keep the line that page starts with.
  for (std::int64_t asked :
       {std::int64_t{0}, aligned, inside, std::int64_t{199}, std::int64_t{200}}) {
    view->goToLine(asked);
    const std::int64_t line = view->topLine();
    if (asked < 199) {
      EXPECT_EQ(line, asked);
    }
    for (int trip = 0; trip < 5; ++trip) {
      alt('h');
      ASSERT_TRUE(view->dumpMode()) << line;
      EXPECT_EQ(view->topLine(), starts[static_cast<std::size_t>(line)] / 16) << line;
      alt('h');
      ASSERT_FALSE(view->dumpMode()) << line;
      EXPECT_EQ(view->topLine(), line) << line << " after " << trip + 1 << " round trips";
    }
    EXPECT_EQ(row(*view, 0), text.substr(starts[static_cast<std::size_t>(line)],
                                         static_cast<std::size_t>(line % 40)));
  }

  // A file opened in the dump; its dump line 10 holds no line start.
  ViewWindow* dump = open(dir_.write("h.bin", "\x01" + std::string(200, 'x') + "\n" + text));
  ASSERT_NE(dump, nullptr);
  ASSERT_TRUE(dump->dumpMode());
  keys(VK_DOWN, 10);
  for (int trip = 0; trip < 3; ++trip) {
    alt('h');
    ASSERT_FALSE(dump->dumpMode());
    EXPECT_EQ(dump->topLine(), 0);
    alt('h');
    ASSERT_TRUE(dump->dumpMode());
    EXPECT_EQ(dump->topLine(), 10) << "after " << trip + 1 << " round trips";
  }
}

// A wrapped view comes back wrapped, on the piece it left.
TEST_F(ViewTest, HexToggleKeepsAWrappedViewWrapped) {
  ViewWindow* probe = open(dir_.write("p.txt", "x\n"));
  ASSERT_NE(probe, nullptr);
  const auto width = static_cast<std::size_t>(probe->visibleColumns());
  std::string line;
  for (std::size_t k = 0; k < 3 * width; ++k) line += static_cast<char>('a' + k % 26);
  ViewWindow* view = open(dir_.write("w.txt", std::string(10, '-') + "\n" + line + "\nend\n"));
  ASSERT_NE(view, nullptr);
  alt('r');
  keys(VK_DOWN, 2);  // the second piece of the long line, at byte 11 + width
  ASSERT_EQ(row(*view, 0), line.substr(width, width));
  for (int trip = 0; trip < 3; ++trip) {
    alt('h');
    EXPECT_EQ(view->topLine(), static_cast<std::int64_t>(11 + width) / 16);
    alt('h');
    EXPECT_EQ(view->topLine(), 2);
    EXPECT_EQ(row(*view, 0), line.substr(width, width));
    EXPECT_EQ(row(*view, 1), line.substr(2 * width, width));
  }
}

TEST_F(ViewTest, WrapInDumpModeChangesNothing) {
  std::string name = dir_.write("b.bin", std::string("\x01\x02", 2) + std::string(100, 'x'));
  ViewWindow* view = open(name);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->dumpMode());
  int beeps = desktop_.beeps();
  alt('r');
  EXPECT_EQ(desktop_.beeps(), beeps + 1);
  EXPECT_TRUE(view->dumpMode());
  EXPECT_EQ(row(*view, 0).substr(0, 12), " 00000000 01");
}

TEST_F(ViewTest, PrevAndNextStepThroughTheListAndWrapAround) {
  std::string a = dir_.write("a.txt", hundredByteLines(30, 'a'));
  std::string b = dir_.write("b.txt", hundredByteLines(30, 'b'));
  std::string c = dir_.write("c with blanks.txt", hundredByteLines(30, 'c'));
  windowList_.listWindow(a.c_str());
  windowList_.listWindow(b.c_str());
  windowList_.listWindow(c.c_str());
  environment_.put(b.c_str(), "0,0,700");
  ViewWindow* view = open(a);
  ASSERT_NE(view, nullptr);
  keys(VK_DOWN, 3);

  alt('u');  // Prev: the next position in the list
  EXPECT_EQ(std::string(view->fileName()), b);
  EXPECT_EQ(view->topLine(), 7);  // b's own record
  EXPECT_EQ(record(a), "0,0,300");
  EXPECT_EQ(row(*view, 0).substr(0, 2), "7b");
  EXPECT_EQ(title(*view).substr(title(*view).size() - b.size()), b);

  alt('u');
  EXPECT_EQ(std::string(view->fileName()), c);
  alt('u');  // past the end: the first listed file
  EXPECT_EQ(std::string(view->fileName()), a);
  EXPECT_EQ(view->topLine(), 3);
  alt('m');  // Next from the first: the last
  EXPECT_EQ(std::string(view->fileName()), c);
  EXPECT_EQ(windowList_.items.size(), 4u);
}

TEST_F(ViewTest, PrevToAFileThatIsGoneDoesNothing) {
  std::string a = dir_.write("a.txt", "aaa\n");
  // The name is listed but nothing is written under it, so the existence check fails before the
  // current file is closed.
  std::string gone = dir_.file("gone.txt");
  windowList_.listWindow(a.c_str());
  windowList_.listWindow(gone.c_str());
  ViewWindow* view = open(a);
  ASSERT_NE(view, nullptr);
  alt('u');
  EXPECT_EQ(std::string(view->fileName()), a);
  EXPECT_EQ(row(*view, 0), "aaa");
}

TEST_F(ViewTest, OpenReplacesTheFileFromTheSelectFileDialog) {
  std::string a = dir_.write("a.txt", hundredByteLines(30, 'a'));
  std::string b = dir_.write("b.txt", "bee\n");
  environment_.put(b.c_str(), "0,0,0");
  ViewWindow* view = open(a);
  ASSERT_NE(view, nullptr);
  keys(VK_DOWN, 4);
  desktop_.altLetter('v');
  desktop_.type(b.c_str());
  desktop_.key(VK_RETURN);
  desktop_.runUntilIdle();
  EXPECT_EQ(std::string(view->fileName()), b);
  EXPECT_EQ(view->topLine(), 0);
  EXPECT_EQ(row(*view, 0), "bee");
  EXPECT_EQ(record(a), "0,0,0");  // the old position is not recorded
  EXPECT_EQ(windowList_.findListedWindow(b.c_str()), 1);
  EXPECT_EQ(windowList_.findListedWindow(a.c_str()), -1);
}

TEST_F(ViewTest, OpenCancelledKeepsTheFile) {
  std::string a = dir_.write("a.txt", "aaa\n");
  ViewWindow* view = open(a);
  ASSERT_NE(view, nullptr);
  desktop_.altLetter('v');
  desktop_.key(VK_ESCAPE);
  desktop_.runUntilIdle();
  EXPECT_EQ(std::string(view->fileName()), a);
  EXPECT_EQ(row(*view, 0), "aaa");
}

// ---- Bad input ----

void resize(const std::string& name, off_t size) { ASSERT_EQ(::truncate(name.c_str(), size), 0); }

// A FIFO is viewed, as a stream (view_stream_test.cpp).
TEST_F(ViewTest, NamesThatAreNotReadableRegularFilesOpenNoView) {
  std::string locked = dir_.write("locked", "secret\n");
  ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
  bool rootReads = ::access(locked.c_str(), R_OK) == 0;
  const std::string names[] = {dir_.file("missing"), dir_.path(), "/dev/zero", "/dev/null",
                               rootReads ? dir_.file("missing too") : locked};
  for (const std::string& name : names) {
    EXPECT_EQ(open(name), nullptr) << name;
    EXPECT_EQ(record(name), "(none)") << name;
  }
}

TEST_F(ViewTest, ALineFeedOrALeadingDashInTheNameIsJustAName) {
  std::string name = dir_.write("-odd\nname \x1b[31m", "text\n");
  ViewWindow* view = open(name);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(row(*view, 0), "text");
  EXPECT_EQ(std::string(view->fileName()), name);
  EXPECT_EQ(record(name), "0,0,0");
}

TEST_F(ViewTest, AFileThatShrinksUnderTheViewShowsWhatIsLeft) {
  std::string name = dir_.write("s.txt", numberedLines(200));
  ViewWindow* view = open(name);
  ASSERT_NE(view, nullptr);
  keys(VK_NEXT, 2);
  ASSERT_EQ(view->topLine(), 2 * view->visibleRows());
  // "line 0", "line 1" and "line 2" without its line feed are left: the
  // view moves back onto the file and shows it whole.
  resize(name, 20);
  view->invalidateAll();
  desktop_.runUntilIdle();
  EXPECT_EQ(view->topLine(), 0);
  EXPECT_EQ(row(*view, 0), "line 0");
  EXPECT_EQ(row(*view, 2), "line 2");
  EXPECT_EQ(row(*view, 3), "");
  EXPECT_EQ(title(*view).substr(0, 26), "     1#    1>   0%      20");
  keys(VK_DOWN, 3);
  keys(VK_NEXT, 2);
  keys(VK_UP, 1);
  alt('h');
  EXPECT_TRUE(view->dumpMode());
  alt('h');
  EXPECT_FALSE(view->dumpMode());
  EXPECT_LE(view->topLine(), 3);
  keys(VK_HOME, 1);
  EXPECT_EQ(row(*view, 0), "line 0");
  alt('k');
  EXPECT_EQ(record(name), "0,0,0");
}

TEST_F(ViewTest, AFileThatBecomesEmptyUnderADumpView) {
  std::string name = dir_.write("s.bin", std::string(4096, '\x01'));
  ViewWindow* view = open(name);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->dumpMode());
  keys(VK_NEXT, 3);
  // The dump line at the end of the file is all there is.
  resize(name, 0);
  view->invalidateAll();
  desktop_.runUntilIdle();
  EXPECT_EQ(row(*view, 0), " 00000000");
  EXPECT_EQ(row(*view, 1), "");
  EXPECT_EQ(title(*view).substr(0, 26), "     1#    1>   0%       0");
  keys(VK_END, 1);
  keys(VK_DOWN, 1);
  alt('h');
  alt('k');
  EXPECT_EQ(record(name).substr(0, 2), "0,");
}

TEST_F(ViewTest, AFileDeletedUnderTheViewStaysShown) {
  std::string name = dir_.write("d.txt", numberedLines(100));
  ViewWindow* view = open(name);
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(::unlink(name.c_str()), 0);
  keys(VK_DOWN, 2);
  EXPECT_EQ(row(*view, 0), "line 2");
  alt('h');  // a new source cannot be opened by name any more
  EXPECT_FALSE(view->dumpMode());
  ASSERT_FALSE(reports_.texts().empty());
  EXPECT_EQ(reports_.texts().back(), "Can't open d.txt.");
  alt('r');
  EXPECT_EQ(row(*view, 0), "line 2");
  keys(VK_NEXT, 1);
  keys(VK_END, 1);
  EXPECT_EQ(view->topLine(), 100 - view->wholeRows());
  EXPECT_EQ(row(*view, view->wholeRows() - 1), "line 99");
}

TEST_F(ViewTest, AFileThatGrowsKeepsPaging) {
  std::string name = dir_.write("g.txt", numberedLines(10));
  ViewWindow* view = open(name);
  ASSERT_NE(view, nullptr);
  append(name, numberedLines(100).substr(numberedLines(10).size()));
  keys(VK_NEXT, 3);
  keys(VK_END, 1);
  view->invalidateAll();
  desktop_.runUntilIdle();
  EXPECT_GE(view->topLine(), 10);
}

// Lines appended after End met the end of the file are reached by the
// jumps and the search, and each hit is on a line that holds the text.
TEST_F(ViewTest, LinesAppendedAfterTheEndWasMetAreSeenWhole) {
  std::string name = dir_.write("seq.txt", sequence(1, 100));
  ViewWindow* view = open(name);
  ASSERT_NE(view, nullptr);
  keys(VK_END, 1);
  append(name, sequence(101, 200));

  desktop_.altLetter('j');
  desktop_.type("150");
  desktop_.key(VK_RETURN);
  desktop_.runUntilIdle();
  EXPECT_EQ(view->topLine(), 149);
  EXPECT_EQ(row(*view, 0), "150");
  EXPECT_EQ(row(*view, 1), "151");
  EXPECT_EQ(title(*view), "   150#    1>  70%     692 Bytes  " + name);

  keys(VK_HOME, 1);
  desktop_.altLetter('s');
  desktop_.type("187");
  desktop_.key(VK_RETURN);
  desktop_.runUntilIdle();
  EXPECT_EQ(view->topLine(), 186);
  EXPECT_EQ(row(*view, 0), "187");

  keys(VK_END, 1);
  EXPECT_EQ(view->topLine(), 200 - view->wholeRows());
  EXPECT_EQ(row(*view, view->wholeRows() - 1), "200");
}

// Cut while viewed, the view moves back onto what is left and the index
// answers no line past the new end; grown again, the new lines are seen.
TEST_F(ViewTest, AFileCutAndGrownAgainWhileViewed) {
  std::string name = dir_.write("seq.txt", sequence(1, 200));
  ViewWindow* view = open(name);
  ASSERT_NE(view, nullptr);
  keys(VK_END, 1);
  resize(name, static_cast<off_t>(sequence(1, 50).size()));
  view->invalidateAll();
  desktop_.runUntilIdle();
  const int rows = view->wholeRows();
  EXPECT_EQ(view->topLine(), 50 - rows);
  EXPECT_EQ(row(*view, rows - 1), "50");

  desktop_.altLetter('j');
  desktop_.type("150");
  desktop_.key(VK_RETURN);
  desktop_.runUntilIdle();
  EXPECT_EQ(view->topLine(), 50 - rows);
  EXPECT_EQ(row(*view, rows - 1), "50");

  append(name, sequence(51, 80));
  keys(VK_HOME, 1);
  desktop_.altLetter('s');
  desktop_.type("77");
  desktop_.key(VK_RETURN);
  desktop_.runUntilIdle();
  EXPECT_EQ(view->topLine(), 76);
  EXPECT_EQ(row(*view, 0), "77");
  keys(VK_END, 1);
  EXPECT_EQ(view->topLine(), 80 - rows);
  EXPECT_EQ(row(*view, rows - 1), "80");
}

// Cut below a stored start while the view stands at the end, right where
// a stored start begins (the empty place after the last line end is one)
// and inside a span: the view moves onto what is left, and pages on once
// the file grows again.
TEST_F(ViewTest, AFileCutBelowAStoredStartWhileViewedAtItsEnd) {
  struct Cut {
    const char* leaf;
    int lines;        // whole lines left
    int partBytes;    // bytes of the next one left
    int afterGrowth;  // lines once sequence(5000, 5009) is appended
  };
  static_assert(LineCheckpoints::kSpanLines == 128, "line 1280 starts a span");
  for (const Cut& cut : {Cut{"at.txt", 1280, 0, 1290}, Cut{"in.txt", 700, 2, 710}}) {
    std::string name = dir_.write(cut.leaf, sequence(1, 3000));
    ViewWindow* view = open(name);
    ASSERT_NE(view, nullptr);
    keys(VK_END, 1);
    resize(name, static_cast<off_t>(sequence(1, cut.lines).size()) + cut.partBytes);
    view->invalidateAll();
    desktop_.runUntilIdle();
    const int rows = view->wholeRows();
    const int left = cut.lines + (cut.partBytes > 0 ? 1 : 0);
    EXPECT_EQ(view->topLine(), left - rows) << cut.leaf;
    EXPECT_EQ(row(*view, rows - 1), cut.partBytes > 0 ? "70" : std::to_string(cut.lines))
        << cut.leaf;
    append(name, sequence(5000, 5009));
    keys(VK_END, 1);
    EXPECT_EQ(view->topLine(), cut.afterGrowth - rows) << cut.leaf;
    EXPECT_EQ(row(*view, rows - 1), "5009") << cut.leaf;
    EXPECT_EQ(row(*view, rows - 10), cut.partBytes > 0 ? "705000" : "5000") << cut.leaf;
    alt('k');
  }
}

TEST_F(ViewTest, ADumpThatGrowsIsSeenWhole) {
  std::string name = dir_.write("g.bin", "\x01" + std::string(999, '.'));
  ViewWindow* view = open(name);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->dumpMode());
  keys(VK_END, 1);
  std::string more(1000, '-');
  more.replace(500, 6, "needle");
  append(name, more);
  keys(VK_HOME, 1);
  desktop_.altLetter('s');
  desktop_.type("needle");
  desktop_.key(VK_RETURN);
  desktop_.runUntilIdle();
  EXPECT_EQ(view->topLine(), 1500 / 16);
  EXPECT_EQ(title(*view).substr(0, 31), "    94#    1>  74%    2000 Byte");
  keys(VK_END, 1);
  EXPECT_EQ(view->topLine(), 1999 / 16 - (view->wholeRows() - 1));
  EXPECT_EQ(row(*view, view->wholeRows() - 1).substr(0, 9), " 000007C0");
}

// Back from the dump the view takes up its text index again while the file
// is unchanged, and makes a new one when the file grew or was replaced.
TEST_F(ViewTest, BackToTextReusesTheIndexOnlyOfAnUnchangedFile) {
  std::string name = dir_.write("t.txt", numberedLines(200000));
  ViewWindow* view = open(name);
  ASSERT_NE(view, nullptr);
  keys(VK_END, 1);
  const std::int64_t end = view->topLine();
  ASSERT_EQ(end, 200000 - view->wholeRows());
  const std::int64_t before = bytesReadSoFar();
  alt('h');
  alt('h');
  ASSERT_FALSE(view->dumpMode());
  // The rows shown, not the file's 2.4 MB again.
  EXPECT_LT(bytesReadSoFar() - before, 256 * 1024);

  alt('h');
  append(name, "more\n");
  alt('h');
  keys(VK_END, 1);
  EXPECT_EQ(view->topLine(), end + 1);

  alt('h');
  std::string other = dir_.write("u.txt", numberedLines(300));
  ASSERT_EQ(::rename(other.c_str(), name.c_str()), 0);
  alt('h');
  keys(VK_END, 1);
  EXPECT_EQ(view->topLine(), 300 - view->wholeRows());
}

TEST_F(ViewTest, TheViewedFileIsNeverWritten) {
  std::string text = numberedLines(50);
  std::string name = dir_.write("r.txt", text);
  ASSERT_EQ(::chmod(name.c_str(), 0444), 0);
  ViewWindow* view = open(name);
  ASSERT_NE(view, nullptr);
  for (char letter : {'h', 'h', 'r', 'r', 'g'}) alt(letter);
  keys(VK_NEXT, 2);
  alt('k');
  EXPECT_EQ(TempDir::read(name), text);
}

// A sparse file of `size` zero bytes.
std::string zeros(const TempDir& dir, const char* leaf, off_t size) {
  std::string name = dir.write(leaf, "");
  // Extending a file by truncate leaves a hole that reads as zero bytes and needs hardly any disk
  // space.
  EXPECT_EQ(::truncate(name.c_str(), size), 0);
  return name;
}

TEST_F(ViewTest, A100MegabyteLineOfZeroBytesPagesScrollsAndToggles) {
  constexpr off_t kSize = 100 << 20;
  std::string name = zeros(dir_, "nul", kSize);
  ViewWindow* view = open(name);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->dumpMode());
  EXPECT_EQ(row(*view, 0), " 00000000 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
  keys(VK_END, 1);
  EXPECT_EQ(view->topLine(), kSize / 16 - view->wholeRows());
  alt('h');
  ASSERT_FALSE(view->dumpMode());
  EXPECT_EQ(view->topLine(), 0);  // one line holds every byte
  EXPECT_EQ(row(*view, 0), "");   // blanks only
  keys(VK_NEXT, 1);
  EXPECT_EQ(view->topLine(), 0);
  keys(VK_RIGHT, 300);
  EXPECT_EQ(view->leftColumn(), 300);
  alt('g');
  EXPECT_EQ(cells(*view, 2, 0, 3), "123");
  alt('h');
  EXPECT_TRUE(view->dumpMode());
  EXPECT_EQ(view->topLine(), 0);
}

TEST_F(ViewTest, ATwoGigabyteLineWithoutALineFeedIsShownFromItsStart) {
  constexpr off_t kSize = off_t{2} << 30;
  std::string name = dir_.write("long", std::string(200, 'x'));
  int fd = ::open(name.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::pwrite(fd, "y", 1, kSize - 1), 1);  // the rest is a hole of zero bytes
  ::close(fd);
  auto start = std::chrono::steady_clock::now();
  ViewWindow* view = open(name);
  ASSERT_NE(view, nullptr);
  ASSERT_FALSE(view->dumpMode());
  const int width = view->visibleColumns();
  EXPECT_EQ(row(*view, 0), std::string(static_cast<std::size_t>(width), 'x'));
  EXPECT_EQ(title(*view), "     1#    1>   0% 2147483648 Bytes  " + name);
  keys(VK_RIGHT, 150);
  EXPECT_EQ(row(*view, 0), std::string(static_cast<std::size_t>(std::min(width, 50)), 'x'));
  keys(VK_NEXT, 1);
  EXPECT_EQ(view->topLine(), 0);
  alt('h');
  EXPECT_TRUE(view->dumpMode());
  keys(VK_END, 1);
  EXPECT_EQ(view->topLine(), kSize / 16 - view->wholeRows());
  EXPECT_EQ(row(*view, view->wholeRows() - 1).substr(0, 9), " 7FFFFFF0");
  auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  RecordProperty("seconds", std::to_string(seconds));
}

// The first screen of a file that is one line of 2 GB reads the rows'
// look-ahead, not the line: the rows below it are dotted, as another line
// may follow.  End meets the end of the file, after which they are known
// to hold nothing.  Wrapped, the line fills every row.
TEST_F(ViewTest, TheFirstScreenOfAHugeLineReadsLittleAndDotsTheRowsBelowIt) {
  constexpr off_t kSize = off_t{2} << 30;
  std::string name = zeros(dir_, "long", kSize);
  {
    int fd = ::open(name.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, std::string(200, 'x').data(), 200, 0), 200);
    ::close(fd);
  }
  const std::string dots(78, '\xFA');
  std::int64_t before = bytesReadSoFar();
  ViewWindow* view = open(name);
  ASSERT_NE(view, nullptr);
  ASSERT_FALSE(view->dumpMode());
  EXPECT_LT(bytesReadSoFar() - before, 256 * 1024);
  EXPECT_EQ(row(*view, 0), std::string(78, 'x'));
  EXPECT_EQ(row(*view, 1), dots);
  EXPECT_EQ(row(*view, view->visibleRows() - 1), dots);
  EXPECT_EQ(title(*view), "     1#    1>   0% 2147483648 Bytes  " + name);
  keys(VK_RIGHT, 150);
  EXPECT_EQ(row(*view, 0), std::string(50, 'x'));
  EXPECT_EQ(row(*view, 1), dots);
  keys(VK_HOME, 1);
  keys(VK_LEFT, 150);

  before = bytesReadSoFar();
  alt('r');
  EXPECT_LT(bytesReadSoFar() - before, 256 * 1024);
  EXPECT_EQ(row(*view, 0), std::string(78, 'x'));
  EXPECT_EQ(row(*view, 1), std::string(78, 'x'));
  EXPECT_EQ(row(*view, 2), std::string(200 - 2 * 78, 'x'));
  EXPECT_EQ(row(*view, view->visibleRows() - 1), "");  // zero bytes show as blanks
  alt('r');

  keys(VK_END, 1);
  EXPECT_EQ(view->topLine(), 0);
  EXPECT_EQ(row(*view, 0), std::string(78, 'x'));
  EXPECT_EQ(row(*view, 1), "");
}

// The row below a line longer than the look-ahead is shown once that
// line's end is known: a step down finds it.
TEST_F(ViewTest, ALineAfterALongOneIsShownOnceTheLongOneEndIsKnown) {
  std::string name = dir_.write("l.txt", std::string(300000, 'a') + "\nnext\nlast\n");
  ViewWindow* view = open(name);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(row(*view, 1), std::string(78, '\xFA'));
  keys(VK_DOWN, 1);
  EXPECT_EQ(view->topLine(), 1);
  EXPECT_EQ(row(*view, 0), "next");
  EXPECT_EQ(row(*view, 1), "last");
  EXPECT_EQ(row(*view, 2), "");
  keys(VK_UP, 1);
  EXPECT_EQ(row(*view, 0), std::string(78, 'a'));
  EXPECT_EQ(row(*view, 1), "next");
}

}  // namespace
}  // namespace zt::testing
