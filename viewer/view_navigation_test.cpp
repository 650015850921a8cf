// The jumps of a view, driven through Alt+J and Alt+E on the test desktop,
// the number they read, and the thumb on a file beyond 4 GB.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "shell/settings_table.h"
#include "support/char_buf.h"
#include "support/keyed/keyed_strings.h"
#include "testing/desktop/shell_desktop.h"
#include "testing/temp_dir.h"
#include "viewer/jump_number.h"
#include "viewer/view_window.h"
#include "viewer/window_list.h"

namespace zt::testing {
namespace {

// A number too large for 64 bits is read as the nearest limit and still counts as read, so a jump
// with it goes to an end of the file; a stray character after the number makes the whole text
// fail.
TEST(JumpNumberTest, ReadsDecimalAndPrefixedHexadecimal) {
  const struct {
    const char* text;
    bool hexPrefix;
    bool read;
    std::int64_t value;
  } cases[] = {
      {"42", false, true, 42},
      {"  -7", false, true, -7},
      {"+9", false, true, 9},
      {" 12 ", false, true, 12},
      {"12abc", false, false, -1},
      {"1 2", false, false, -1},
      {"0X100", true, true, 256},
      {"0xfF", true, true, 255},
      {"0x100", false, false, -1},  // no prefix allowed
      {"0x", true, false, -1},
      {"0xZZ", true, false, -1},
      {"abc", false, false, -1},
      {"-", false, false, -1},
      {"", false, false, -1},
      {"9223372036854775807", false, true, INT64_MAX},
      {"123456789012345678901234567", false, true, INT64_MAX},
      {"-123456789012345678901234567", false, true, INT64_MIN},
      {"0x123456789abcdef0123", true, true, INT64_MAX},
      {"10000000000", false, true, 10000000000},
  };
  for (const auto& c : cases) {
    // The rows that fail expect -1, the value set here, so they also check that a failed read
    // leaves the caller's variable alone.
    std::int64_t value = -1;
    EXPECT_EQ(readJumpNumber(c.text, c.hexPrefix, value), c.read) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

class NoWindowList : public WindowList {
 public:
  void listWindow(const char*) override {}
  int renameListedWindow(const char*, const char*) override { return -1; }
  int findListedWindow(const char*) override { return -1; }
  bool listedWindowAt(int, CharBuf&) override { return false; }
};

class NavigationTest : public ShellDesktopTest {
 protected:
  NavigationTest() : settings_(kTerminalSettings) {}
  // The frame window goes while the settings, the environment and the window list still exist: the
  // view's context points at them, and members are destroyed after this body.
  ~NavigationTest() override {
    if (application_.frame()) DestroyWindow(frameWindow());
  }

  // The view is found by the focus it takes on opening, so the desktop must run until idle first.
  // Focus still on the frame, or nowhere, means that no view came up. The view object's address is
  // read from the first extra bytes of its window.
  ViewWindow* open(const std::string& name) {
    ViewContext context{&frame(), &windowList_, &environment_, &settings_};
    if (!ViewWindow::openInNewView(context, name.c_str())) return nullptr;
    desktop_.runUntilIdle();
    HWND focus = GetFocus();
    if (!focus || focus == frameWindow()) return nullptr;
    return reinterpret_cast<ViewWindow*>(GetWindowLongPtr(focus, 0));
  }
  // Alt+`letter`, then `text` typed into the input box and Enter; notes
  // whether the box showed `prompt`.
  void jump(char letter, const std::string& text, const char* prompt) {
    // The prompt stands on the screen just between the Alt key and Enter, so the check is queued
    // between them. The queued lambda writes to this local, which is why the desktop runs until
    // idle before the method returns.
    bool prompted = false;
    desktop_.altLetter(letter);
    desktop_.whenReached([&] { prompted = screenShows(prompt); });
    desktop_.type(text.c_str());
    desktop_.key(VK_RETURN);
    desktop_.runUntilIdle();
    EXPECT_TRUE(prompted) << prompt;
    // The box must be gone for a malformed number too: askJumpNumber destroys it before it reads
    // the text.
    EXPECT_FALSE(screenShows(prompt));
  }
  bool screenShows(const std::string& text) { return desktop_.shows(text); }
  // A client row of the view, trailing blanks cut.
  std::string row(const ViewWindow& view, int r) { return desktop_.clientRow(view.window(), r); }
  std::string title(const ViewWindow& view) {
    char text[512] = {};
    GetWindowText(view.window(), text, sizeof text);
    return text;
  }

  TempDir dir_;
  KeyedStrings environment_;
  SettingsTable settings_;
  NoWindowList windowList_;
};

std::string numberedLines(int count) {
  std::string text;
  for (int k = 0; k < count; ++k) text += "line " + std::to_string(k) + "\n";
  return text;
}

constexpr char kLinePrompt[] = "Enter New Line Number";
constexpr char kOffsetPrompt[] = "Enter New Offset (0x = hex)";
constexpr char kColumnPrompt[] = "Enter New Column";

TEST_F(NavigationTest, GotoLineShowsTheLineOnTopWithTheStatusLine) {
  std::string name = dir_.write("n.txt", numberedLines(60));
  ViewWindow* view = open(name);
  ASSERT_NE(view, nullptr);
  jump('j', "25", kLinePrompt);
  EXPECT_EQ(view->topLine(), 24);
  EXPECT_EQ(row(*view, 0), "line 24");
  EXPECT_EQ(row(*view, 1), "line 25");
  // Line 24 starts at byte 7 * 10 + 8 * 14 = 182 of 470.
  EXPECT_EQ(title(*view), "    25#    1>  38%     470 Bytes  " + name);
}

TEST_F(NavigationTest, GotoLineWithOutOfRangeAndMalformedNumbers) {
  std::string name = dir_.write("sixty.txt", numberedLines(60));
  ViewWindow* view = open(name);
  ASSERT_NE(view, nullptr);
  // Past the end, the empty line after the last line feed included: the
  // last page, line 59 on the last row.
  const std::int64_t lastPage = 60 - view->wholeRows();
  // Typing 61 asks for index 60, which starts at byte 470, the file's size, and so falls back to
  // the last page. Typing 60 asks for index 59, a real line, which goes on top even though blank
  // rows follow it.
  const struct {
    const char* text;
    std::int64_t topLine;
  } cases[] = {
      {"1", 0},
      {"0", 0},
      {"-5", 0},
      {"-123456789012345678901234567", 0},
      {"100", lastPage},
      {"123456789012345678901234567", lastPage},
      {"61", lastPage},
      {"60", 59},
      {"9", 8},
      // Not a number: the view stays where it was.
      {"abc", 8},
      {"0xZZ", 8},
      {"3rd", 8},
      {"", 8},
  };
  // One view serves the whole table, so the order of the rows matters: the malformed texts expect
  // 8 because "9" came just before them.
  for (const auto& c : cases) {
    jump('j', c.text, kLinePrompt);
    EXPECT_EQ(view->topLine(), c.topLine) << c.text;
  }
  EXPECT_EQ(row(*view, 0), "line 8");
}

TEST_F(NavigationTest, GotoLinePastTheEndOfAShortFileShowsItWhole) {
  std::string name = dir_.write("ten.txt", numberedLines(10));
  ViewWindow* view = open(name);
  ASSERT_NE(view, nullptr);
  jump('j', "5", kLinePrompt);
  ASSERT_EQ(view->topLine(), 4);
  jump('j', "100", kLinePrompt);
  EXPECT_EQ(view->topLine(), 0);
  EXPECT_EQ(row(*view, 9), "line 9");
}

TEST_F(NavigationTest, GotoLineCancelledLeavesTheView) {
  std::string name = dir_.write("n.txt", numberedLines(30));
  ViewWindow* view = open(name);
  ASSERT_NE(view, nullptr);
  jump('j', "12", kLinePrompt);
  desktop_.altLetter('j');
  desktop_.type("3");
  desktop_.key(VK_ESCAPE);
  desktop_.runUntilIdle();
  EXPECT_EQ(view->topLine(), 11);
  EXPECT_FALSE(screenShows(kLinePrompt));
}

// Each box starts empty, whatever the heap held where its buffer now lies.
TEST_F(NavigationTest, JumpBoxesOpenWithAnEmptyField) {
  std::string name = dir_.write("n.txt", numberedLines(30));
  ViewWindow* view = open(name);
  ASSERT_NE(view, nullptr);
  for (char letter : {'j', 'e'}) {
    {
      // Same size as the buffer of the jump box, and freed at the end of this block, so that the
      // box is likely to get the same memory, still full of Q.
      CharBuf stale(128);
      std::memset(stale.data(), 'Q', stale.capacity() - 1);
      stale.data()[stale.capacity() - 1] = '\0';
    }
    // Starts true so that the test fails if the check is not reached.
    bool stalePart = true;
    desktop_.altLetter(letter);
    desktop_.whenReached([&] { stalePart = screenShows("QQQQ"); });
    desktop_.key(VK_ESCAPE);
    desktop_.runUntilIdle();
    EXPECT_FALSE(stalePart) << letter;
  }
  EXPECT_EQ(view->topLine(), 0);
}

// 1000 bytes whose first byte makes the file a dump.
std::string binaryThousand() {
  // 1000 bytes are 62 full dump lines of 16 and a last one of 8, which starts at byte 992, 0x3E0.
  std::string bytes(1000, 'b');
  bytes[0] = '\x01';
  return bytes;
}

TEST_F(NavigationTest, OffsetJumpInDumpMode) {
  std::string name = dir_.write("d.bin", binaryThousand());
  ViewWindow* view = open(name);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->dumpMode());
  jump('j', "0X100", kOffsetPrompt);
  EXPECT_EQ(view->topLine(), 16);
  EXPECT_EQ(row(*view, 0).substr(0, 9), " 00000100");
  // Past the end: the last page, dump line 62 (byte 999) on the last row.
  const std::int64_t lastPage = 63 - view->wholeRows();
  const struct {
    const char* text;
    std::int64_t topLine;
  } cases[] = {
      {"100", 6},
      {"0x3e7", 62},
      {"-5", 0},
      {"0x1f", 1},
      {"5000", lastPage},
      {"0x7fffffffffffffff", lastPage},
      {"1000", lastPage},
      {"0", 0},
      {"123456789012345678901234567", lastPage},
      // No digits after the prefix, or none at all: nothing moves.
      {"0x", lastPage},
      {"0xZZ", lastPage},
      {"zz", lastPage},
  };
  for (const auto& c : cases) {
    jump('j', c.text, kOffsetPrompt);
    EXPECT_EQ(view->topLine(), c.topLine) << c.text;
  }
  EXPECT_EQ(row(*view, view->wholeRows() - 1).substr(0, 9), " 000003E0");
}

TEST_F(NavigationTest, GotoColumn) {
  std::string name = dir_.write("c.txt", "0123456789abcdef\n");
  ViewWindow* view = open(name);
  ASSERT_NE(view, nullptr);
  // Column 5 counted from 1 is left column 4, so the row begins with the character '4'. The left
  // column is held in 16 bits, and a larger number stops at INT16_MAX.
  jump('e', "5", kColumnPrompt);
  EXPECT_EQ(view->leftColumn(), 4);
  EXPECT_EQ(row(*view, 0), "456789abcdef");
  const struct {
    const char* text;
    std::int16_t leftColumn;
  } cases[] = {
      {"1", 0},         {"11", 10}, {"-3", 0}, {"123456789012345678901234567", INT16_MAX},
      {"x", INT16_MAX}, {"0", 0},
  };
  for (const auto& c : cases) {
    jump('e', c.text, kColumnPrompt);
    EXPECT_EQ(view->leftColumn(), c.leftColumn) << c.text;
  }
}

TEST_F(NavigationTest, EndOnATenGigabyteDumpShowsItsLastLineOnTheLastRow) {
  // The shift is done in 64 bits, as 10 << 30 does not fit an int. The 5 extra bytes make a short
  // last dump line at offset 0x280000000, nine digits where smaller files show eight.
  constexpr std::int64_t kSize = (std::int64_t{10} << 30) + 5;
  std::string name = dir_.write("big.bin", "\x01");
  // The leading :: picks the system call, which the fixture's own open would hide.
  int fd = ::open(name.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  // Lengthening the file this way writes no data: the new bytes read as zero, and the first byte,
  // which makes it a dump, stays.
  ASSERT_EQ(::ftruncate(fd, kSize), 0);
  ::close(fd);
  ViewWindow* view = open(name);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->dumpMode());
  desktop_.key(VK_END);
  desktop_.runUntilIdle();
  const int rows = view->wholeRows();
  // The last dump line has index kSize / 16, as the division drops the 5 bytes over. With it on
  // the last whole row, the top is rows - 1 lines earlier.
  EXPECT_EQ(view->topLine(), kSize / 16 - (rows - 1));
  EXPECT_EQ(row(*view, rows - 1).substr(0, 10), " 280000000");
  // The title's line number is the top line plus 1, hence rows - 2 taken off. It has nine digits
  // here, so 36 characters end at "By", before the file's name.
  EXPECT_EQ(title(*view).substr(0, 36),
            std::to_string(kSize / 16 - rows + 2) + "#    1>  99% 10737418245 By");
  desktop_.key(VK_HOME);
  desktop_.runUntilIdle();
  EXPECT_EQ(view->topLine(), 0);
}

}  // namespace
}  // namespace zt::testing
