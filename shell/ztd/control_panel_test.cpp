#include "shell/ztd/control_panel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "shell/child_window.h"
#include "testing/desktop/text_mode_shell_desktop.h"
#include "testing/temp_dir.h"
#include "textwin/menus/system_menu.h"
#include "textwin/scheme/colour_scheme.h"

namespace zt {
namespace {

constexpr int kButtonClass = 9;

TEST(ColourNumberTest, ReadsLeadingDigitsAndKeepsToTheSixteenColours) {
  struct Case {
    const char* text;
    int colour;
  };
  const Case cases[] = {
      {"7", 7},          {"15", 15}, {"16", 15}, {"255", 15},        {"256", 15},
      {"999999999", 15}, {"", 0},    {"abc", 0}, {" 3", 3},          {"-1", 0},
      {"4x", 4},         {"007", 7}, {"0", 0},   {"4294967297", 15},
  };
  for (const Case& c : cases) EXPECT_EQ(ColourNumberOf(c.text), c.colour) << '"' << c.text << '"';
}

struct Place {
  int column = -1;
  int row = -1;
};

// The panel on the text-mode desktop with the program's frame behind it.
class ControlPanelTest : public testing::TextModeShellTest {
 protected:
  ColourScheme& scheme() { return screen_.scheme(); }

  void look(const std::function<void()>& check) { screen_.whenReached(check); }
  // Runs the panel over the keys queued so far, then Esc for the panel.
  void run() {
    screen_.key(kKeyEsc);
    RunControlPanel();
    EXPECT_EQ(screen_.waitingInput(), 0);
  }
  // Replaces the text of the field that has the focus.
  void retype(const char* text) {
    screen_.key(kKeyEnd);
    for (int i = 0; i < 9; ++i) screen_.key(kKeyBackspace);
    screen_.type(text);
  }

  // Where `text` first shows on the screen, from row `top` and, on that
  // row, from column `left` on.
  Place find(const std::string& text, int top = 0, int left = 0) {
    auto width = static_cast<int>(text.size());
    for (int row = top; row < screen_.screen().rows(); ++row) {
      for (int column = row == top ? left : 0; column + width <= screen_.screen().columns();
           ++column) {
        if (textAt(column, row, width) == text) return {column, row};
      }
    }
    return {};
  }
  bool shows(const std::string& text) { return find(text).row >= 0; }
  int count(const std::string& text) {
    int found = 0;
    for (Place at = find(text); at.row >= 0; at = find(text, at.row, at.column + 1)) ++found;
    return found;
  }
  std::string textAt(int column, int row, int width) const {
    std::string out;
    for (int i = 0; i < width; ++i) out += static_cast<char>(screen_.character(column + i, row));
    return out;
  }
};

TEST_F(ControlPanelTest, EveryElementHasItsButtonWithSampleLettersInItsColours) {
  look([&] {
    for (const char* text : {"Edit Defaults", "Text box", "Menu bar", "Pulldown menu", "tItle bar",
                             "[ ]    Shadows", "Screen Lines", "50", "Ok"}) {
      EXPECT_TRUE(shows(text)) << text;
    }
    EXPECT_EQ(count("N S F H"), 11);
    // "&Menu bar" (class 6) is the left button of its row; its samples
    // follow it three columns after its last one.
    Place menuBar = find("Menu bar");
    Place samples = find("N S F H", menuBar.row, menuBar.column);
    ASSERT_EQ(samples.row, menuBar.row);
    EXPECT_EQ(screen_.character(samples.column - 2, samples.row), 0xDC);  // its shadow
    const int slots[] = {kSlotNormalFg, kSlotSelectFg, kSlotFrameFg, kSlotHiliteFg};
    for (int i = 0; i < 4; ++i) {
      int column = samples.column + 2 * i;
      EXPECT_EQ(screen_.foreground(column, samples.row), scheme().colour(6, slots[i])) << i;
      EXPECT_EQ(screen_.background(column, samples.row), scheme().colour(6, slots[i] + 1)) << i;
    }
  });
  run();
}

TEST_F(ControlPanelTest, OkInTheElementDialogStoresTheColoursAndRedrawsAtOnce) {
  ASSERT_EQ(scheme().colour(kButtonClass, kSlotNormalBg), 3);
  screen_.altLetter('b');  // &Button
  look([&] { EXPECT_TRUE(shows("Select Button Colors")); });
  screen_.key(kKeyTab);  // from Normal foreground to its background
  retype("5");
  screen_.altLetter('o');
  look([&] {
    EXPECT_FALSE(shows("Select Button Colors"));
    EXPECT_EQ(scheme().colour(kButtonClass, kSlotNormalBg), 5);
    Place label = find("tItle bar");
    ASSERT_GE(label.row, 0);
    EXPECT_EQ(screen_.background(label.column + 2, label.row), 5);
    EXPECT_EQ(screen_.foreground(label.column + 2, label.row), 0);
    Place button = find("Button");
    Place sample = find("N S F H", button.row, button.column);
    ASSERT_EQ(sample.row, button.row);
    EXPECT_EQ(screen_.background(sample.column, sample.row), 5);
  });
  run();
  EXPECT_EQ(scheme().colour(kButtonClass, kSlotNormalFg), 0);
}

TEST_F(ControlPanelTest, CancelInTheElementDialogChangesNothing) {
  // A first round with Ok and nothing typed leaves the focus where the
  // second round leaves it.
  screen_.altLetter('b');
  screen_.altLetter('o');
  std::string before;
  look([&] { before = screen_.dump(0, 0, 79, 24, true); });
  screen_.altLetter('b');
  screen_.key(kKeyTab);
  retype("5");
  screen_.altLetter('c');
  look([&] {
    EXPECT_FALSE(shows("Select Button Colors"));
    EXPECT_EQ(screen_.dump(0, 0, 79, 24, true), before);
  });
  run();
  EXPECT_EQ(scheme().colour(kButtonClass, kSlotNormalBg), 3);
}

// A colour number has four bits in a cell; more would change the
// background or blink.
TEST_F(ControlPanelTest, AColourAboveFifteenIsStoredAsFifteen) {
  screen_.altLetter('b');
  retype("200");  // Normal foreground
  screen_.altLetter('o');
  look([&] {
    EXPECT_EQ(scheme().colour(kButtonClass, kSlotNormalFg), 15);
    Place label = find("tItle bar");
    ASSERT_GE(label.row, 0);
    EXPECT_EQ(screen_.foreground(label.column + 2, label.row), 15);
    EXPECT_EQ(screen_.background(label.column + 2, label.row), 3);
  });
  run();
}

TEST_F(ControlPanelTest, ShadowsToggleAtOnceAndStayWhenThePanelIsLeftByEsc) {
  ASSERT_FALSE(scheme().shadows());
  Place box;
  look([&] { box = find("[ ]"); });
  run();
  ASSERT_GE(box.row, 0);
  screen_.click(box.column + 1, box.row);
  look([&] {
    EXPECT_TRUE(scheme().shadows());
    EXPECT_TRUE(shows("[X]    Shadows"));
  });
  run();
  EXPECT_TRUE(scheme().shadows());
}

TEST_F(ControlPanelTest, ScreenLinesChangeOnlyWithOk) {
  ASSERT_EQ(scheme().screenLines(), 50);
  // From the first element button back round past "&Ok" to the field.
  auto toField = [&] {
    screen_.key(kKeyShiftTab, kShiftLeft);
    screen_.key(kKeyShiftTab, kShiftLeft);
  };
  toField();
  retype("25");
  run();
  EXPECT_EQ(scheme().screenLines(), 50);
  toField();
  retype("25");
  screen_.altLetter('o');
  RunControlPanel();
  EXPECT_EQ(scheme().screenLines(), 25);
  // No screen line count: the next start would refuse the file.
  toField();
  retype("30");
  screen_.altLetter('o');
  RunControlPanel();
  EXPECT_EQ(scheme().screenLines(), 25);
}

// A scheme file refused at start stays as it is, unless the user changes
// the scheme in the panel: then the end writes what the panel shows.
TEST_F(ControlPanelTest, AChangeInThePanelIsWrittenOverARefusedFile) {
  testing::TempDir dir;
  std::string damaged(116, '\x30');
  std::string name = dir.write("ZODEZODE.CFG", damaged);
  ASSERT_FALSE(scheme().loadFrom(name.c_str()));
  run();
  EXPECT_FALSE(scheme().save());
  EXPECT_EQ(testing::TempDir::read(name), damaged);

  Place box;
  look([&] { box = find("[ ]"); });
  run();
  ASSERT_GE(box.row, 0);
  screen_.click(box.column + 1, box.row);
  run();
  ASSERT_TRUE(scheme().save());
  std::uint8_t expected[kSchemeFileSize];
  scheme().fileBytes(expected);
  EXPECT_EQ(testing::TempDir::read(name), std::string(reinterpret_cast<char*>(expected), 116));
  EXPECT_EQ(expected[114], 1);
}

TEST_F(ControlPanelTest, TheFramesSystemMenuOpensThePanel) {
  InstallControlPanel();
  screen_.click(2, 0);  // the frame's system box
  screen_.type("p");
  look([&] { EXPECT_TRUE(shows("Edit Defaults")) << screen_.dump(0, 0, 79, 24); });
  screen_.key(kKeyEsc);
  screen_.runUntilIdle();
  EXPECT_FALSE(shows("Edit Defaults"));
  SetControlPanelOpener(nullptr);
}

// The panel opened from a click on the frame's system box: the click is on
// the frame, yet when the panel ends the focus is the view's again.
TEST_F(ControlPanelTest, TheFocusReturnsToTheViewThatHadIt) {
  InstallControlPanel();
  ChildWindow view("view", &frame(), 0);
  view.firstShow();
  screen_.runUntilIdle();
  ASSERT_EQ(GetFocus(), view.window());
  for (bool withOk : {false, true}) {
    screen_.click(2, 0);
    screen_.type("p");
    look([&] { EXPECT_TRUE(shows("Edit Defaults")); });
    if (withOk) {
      screen_.altLetter('o');
    } else {
      screen_.key(kKeyEsc);
    }
    screen_.runUntilIdle();
    EXPECT_FALSE(shows("Edit Defaults"));
    EXPECT_EQ(GetFocus(), view.window()) << (withOk ? "Ok" : "Esc");
  }
  DestroyWindow(view.window());
  SetControlPanelOpener(nullptr);
}

}  // namespace
}  // namespace zt
