/*
 * Drives the dialog with queued keys and clicks on a test desktop, then checks the table, the
 * application and the screen. The input has to be queued before RunEditDefaults, which returns
 * only after the dialog has ended; whenReached callbacks placed in the queue look at the dialog
 * while it is up. One fixture uses the terminal table, the other the desktop build with its colour
 * groups and three fonts. Their run helpers also check that no input is left over.
 */
#include "shell/frame/edit_defaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "shell/application.h"
#include "shell/frame/frame_window.h"
#include "support/keyed/keyed_strings.h"
#include "testing/desktop/shell_desktop.h"

namespace zt::testing {
namespace {

using Script = std::function<void(TestDesktop&)>;

// The terminal table's controls in focus order: the two colour fields,
// the tab spacing, the three check boxes, Ok, Cancel.
constexpr int kTabField = 2;
// Positions count from 0, so each equals the number of Tab presses from the first field. The
// column guides box is 3, this one 4, the case box 5 and Ok 6.
constexpr int kRegularExpressionBox = 4;
constexpr int kOk = 6;

void tabs(TestDesktop& d, int count) {
  for (int i = 0; i < count; ++i) d.key(VK_TAB);
}
// The focused field's text replaced by `text`; the fields hold 6 cells.
void retype(TestDesktop& d, const char* text) {
  // The caret goes to the end first so that the backspaces reach the whole text; eight of them are
  // more than the six cells can hold.
  d.key(VK_END);
  for (int i = 0; i < 8; ++i) d.key(VK_BACK);
  d.type(text);
}

class EditDefaultsTest : public ShellDesktopTest {
 protected:
  EditDefaultsTest() : settings_(kTerminalSettings) {}

  void run(const Script& script) {
    // The script only queues input, and the dialog consumes it inside the next call. Input still
    // waiting afterwards would mean that the dialog ended earlier than the script expected.
    script(desktop_);
    RunEditDefaults(frameWindow(), settings_);
    EXPECT_EQ(desktop_.waitingInput(), 0);
  }
  std::int16_t value(int index) const { return settings_.entry(index).value[0]; }
  // A colour entry's terminal colour number, as its field shows it.
  std::int16_t colourNumber(int index) const {
    // The entry's value holds red, green and blue even for a terminal table, so the number has to
    // come from storedColour: for colour 9, value[0] is 85 while words[0] is 9.
    ColourWords words;
    settings_.storedColour(index, words);
    return words[0];
  }
  bool shows(const std::string& text) const { return desktop_.shows(text); }

  SettingsTable settings_;
};

TEST_F(EditDefaultsTest, TheTerminalLayoutHasOneFieldPerColourAndNoFontList) {
  std::vector<ShownControl> controls;
  // Queued ahead of Esc, so the controls are collected while the dialog still exists.
  desktop_.whenReached([&] { controls = desktop_.controls(desktop_.topDialog()); });
  run([](TestDesktop& d) { d.key(VK_ESCAPE); });
  std::vector<std::pair<ControlKind, std::string>> shown;
  for (const ShownControl& control : controls) shown.emplace_back(control.kind, control.text);
  EXPECT_EQ(shown, (std::vector<std::pair<ControlKind, std::string>>{
                       {ControlKind::kStatic, "Client Foreground"},
                       {ControlKind::kEdit, "15"},
                       {ControlKind::kStatic, "Client Background"},
                       {ControlKind::kEdit, "0"},
                       {ControlKind::kStatic, "Tab spaces:"},
                       {ControlKind::kEdit, "8"},
                       {ControlKind::kCheckBox, "column Guides"},
                       {ControlKind::kCheckBox, "Regular exp"},
                       {ControlKind::kCheckBox, "case Sensitive"},
                       {ControlKind::kButton, "Ok"},
                       {ControlKind::kButton, "Cancel"},
                   }));
  // The dialog's text must be gone from the screen once the call has returned.
  EXPECT_FALSE(shows("Client Foreground"));
}

TEST_F(EditDefaultsTest, ACheckBoxChangesAtOnceEvenWhenCancelled) {
  run([](TestDesktop& d) {
    retype(d, "5");  // a field is read only by Ok
    tabs(d, kRegularExpressionBox);
    d.key(VK_SPACE);
    d.key(VK_ESCAPE);
  });
  EXPECT_EQ(value(SettingsTable::kRegularExpressions), 1);
  EXPECT_EQ(value(SettingsTable::kCaseSensitive), 0);
  EXPECT_EQ(colourNumber(SettingsTable::kClientForeground), 15);
  // A second click turns it back off.
  run([](TestDesktop& d) {
    // The table is the one the first run changed, so the box starts out checked and one click
    // brings the value from 1 to 0.
    tabs(d, kRegularExpressionBox);
    d.key(VK_SPACE);
    d.altLetter('c');
  });
  EXPECT_EQ(value(SettingsTable::kRegularExpressions), 0);
}

// The typed 4 stays in the field alone: accept is what reads it, and Cancel does not go through
// accept.
TEST_F(EditDefaultsTest, CancelKeepsATypedTabSpacing) {
  run([](TestDesktop& d) {
    tabs(d, kTabField);
    retype(d, "4");
    d.altLetter('c');
  });
  EXPECT_EQ(value(SettingsTable::kTabSpaces), 8);
}

// One typed text and the spacing expected after Ok; name becomes the last part of the test's name.
struct TabCase {
  const char* name;
  const char* typed;
  std::int16_t spacing;
};

class EditDefaultsTabTest : public EditDefaultsTest,
                            public ::testing::WithParamInterface<TabCase> {};

TEST_P(EditDefaultsTabTest, OkReadsTheLeadingDigitsAndKeepsTheSpacingAtLeastOne) {
  const TabCase& c = GetParam();
  run([&](TestDesktop& d) {
    tabs(d, kTabField);
    retype(d, c.typed);
    d.key(VK_RETURN);
  });
  EXPECT_EQ(value(SettingsTable::kTabSpaces), c.spacing);
}

// Zero, Negative and Empty all read as 0, the minus sign not being a digit, and keepInRange raises
// that to 1. For 999999 the fifth digit makes 99999, past 0x7FFF, so reading stops there with the
// top value. A thousand shows that the spacing is not held to a small maximum.
INSTANTIATE_TEST_SUITE_P(
    Typed, EditDefaultsTabTest,
    ::testing::Values(TabCase{"Four", "4", 4}, TabCase{"Zero", "0", 1},
                      TabCase{"Negative", "-3", 1}, TabCase{"Thousand", "1000", 1000},
                      TabCase{"Empty", "", 1}, TabCase{"DigitsThenLetters", "12ab", 12},
                      TabCase{"PastSixteenBits", "999999", 0x7FFF}),
    [](const ::testing::TestParamInfo<TabCase>& param) { return std::string(param.param.name); });

TEST_F(EditDefaultsTest, OkAppliesTheClientColoursToTheFrame) {
  run([](TestDesktop& d) {
    retype(d, "9");  // the foreground field has the focus first
    tabs(d, 1);
    retype(d, "20");
    // The focus is on position 1 by now, so five more tabs reach Ok at 6.
    tabs(d, kOk - 1);
    d.key(VK_RETURN);
  });
  // A terminal colour number stays within 0-15; the application draws in
  // the colours the numbers stand for.
  EXPECT_EQ(colourNumber(SettingsTable::kClientForeground), 9);
  // The typed 20 is above the highest colour number and is brought down to 15.
  EXPECT_EQ(colourNumber(SettingsTable::kClientBackground), 15);
  EXPECT_EQ(application_.clientForeground(), RGB(85, 85, 255));
  EXPECT_EQ(application_.clientBackground(), RGB(255, 255, 255));
}

// Reaches the dialog through the frame's menu instead of calling RunEditDefaults, so it covers the
// link from the menu item to the dialog and to this same settings table.
TEST_F(EditDefaultsTest, TheFramesDefaultsItemRunsTheDialog) {
  KeyedStrings environment;
  FrameWindow frameCommands(&frame(), &environment, &settings_);
  // Only the program name, so the frame is given no file to open.
  const char* noFiles[] = {"zt"};
  frameCommands.buildMenus(1, noFiles);
  desktop_.runUntilIdle();
  bool shown = false;
  desktop_.altLetter('f');
  desktop_.type("d");
  // Recorded in a flag because the dialog has closed by the time the expectations run.
  desktop_.whenReached([&] { shown = shows("Edit Defaults") && shows("Tab spaces:"); });
  tabs(desktop_, kTabField);
  retype(desktop_, "3");
  desktop_.key(VK_RETURN);
  desktop_.runUntilIdle();
  EXPECT_TRUE(shown);
  EXPECT_EQ(value(SettingsTable::kTabSpaces), 3);
  EXPECT_FALSE(shows("Not available yet."));
  // The window is destroyed while frameCommands, a local of this test, still exists.
  DestroyWindow(frameWindow());
}

// The desktop row's layout: the colour groups with their Red, Green and
// Blue fields, and the font list of the application's records.
class DesktopEditDefaultsTest : public ShellDesktopTest {
 protected:
  // The fonts are added out of alphabetical order, so the list's sorting has an effect. System
  // comes first and is the window font that the cancel test expects to find unchanged.
  DesktopEditDefaultsTest() : settings_(kDesktopSettings) {
    addFont("System", 8);
    addFont("Courier", 12);
    addFont("Courier", 10);
  }
  void addFont(const char* face, std::int16_t height) {
    LOGFONT font{};
    font.lfHeight = height;
    // The record starts zeroed and the copy leaves out the last byte, so the name stays
    // terminated.
    std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    application_.addFont(font);
  }
  void run(const std::function<void()>& script) {
    script();
    RunEditDefaults(frameWindow(), settings_);
    EXPECT_EQ(desktop_.waitingInput(), 0);
  }

  // Declared before settings_, so the desktop row is set up before the table and released after
  // it. The font list depends on this row, since addEntry leaves it out when the build lists no
  // fonts.
  BuildRowScope desktopRow_{kDesktopBuild};
  SettingsTable settings_;
};

TEST_F(DesktopEditDefaultsTest, TheColourGroupsAndTheFontListShowWithoutOverlapping) {
  std::vector<ShownControl> controls;
  std::vector<std::string> fonts;
  std::vector<RECT> places;
  desktop_.whenReached([&] {
    HWND dialog = desktop_.topDialog();
    controls = desktop_.controls(dialog);
    for (const ShownControl& control : controls) {
      if (control.kind == ControlKind::kList) fonts = desktop_.listItems(dialog, control.id);
      RECT place{};
      // Labels have id 0 and cannot be looked up by it; they get an empty rectangle to keep places
      // in step with controls, and the overlap check skips them.
      if (control.id != 0) GetWindowRect(GetDlgItem(dialog, control.id), &place);
      places.push_back(place);
    }
  });
  run([&] { desktop_.key(VK_ESCAPE); });
  std::vector<std::string> texts;
  for (const ShownControl& control : controls) texts.push_back(control.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Client Foreground",
                                             "Red:",
                                             "0",
                                             "Green:",
                                             "0",
                                             "Blue:",
                                             "0",
                                             "Client Background",
                                             "Red:",
                                             "255",
                                             "Green:",
                                             "255",
                                             "Blue:",
                                             "255",
                                             "Tab spaces:",
                                             "8",
                                             "column Guides",
                                             "Regular exp",
                                             "case Sensitive",
                                             "Default Font",
                                             "",
                                             "Ok",
                                             "Cancel"}));
  // One line per record; the order is the list's.
  std::sort(fonts.begin(), fonts.end());
  EXPECT_EQ(fonts,
            (std::vector<std::string>{"Courier\tHt: 10", "Courier\tHt: 12", "System\tHt: 8"}));
  std::vector<std::string> unsupported = desktop_.unsupportedCalls();
  // Only the overlap check needs window places, so the texts and font lines have been compared
  // before the test can be skipped.
  if (std::find(unsupported.begin(), unsupported.end(), "GetWindowRect") != unsupported.end())
    GTEST_SKIP() << "this desktop tells no window's place";
  // The fields, boxes, list and buttons: the controls with an id.
  for (std::size_t a = 0; a < controls.size(); ++a) {
    for (std::size_t b = a + 1; b < controls.size(); ++b) {
      if (controls[a].id == 0 || controls[b].id == 0) continue;
      const RECT& one = places[a];
      const RECT& two = places[b];
      // Right and bottom edges lie just outside a rectangle, so controls that merely touch count
      // as apart, such as two check boxes stacked two rows each.
      bool apart = one.right <= two.left || two.right <= one.left || one.bottom <= two.top ||
                   two.bottom <= one.top;
      EXPECT_TRUE(apart) << "'" << controls[a].text << "' overlaps '" << controls[b].text << "'";
    }
  }
}

// In sorted order the lines are Courier 10, Courier 12 and System 8, so item 1 is Courier 12. The
// whole line goes into the table, and the application finds the matching font from it.
TEST_F(DesktopEditDefaultsTest, OkWithAFontLineStoresItAndSelectsIt) {
  run([&] {
    desktop_.clickListItem(0, 1);
    desktop_.clickControl("Ok");
  });
  EXPECT_STREQ(settings_.entry(SettingsTable::kDefaultFont).text, "Courier\tHt: 12");
  ASSERT_NE(application_.windowFont(), nullptr);
  EXPECT_STREQ(application_.windowFont()->lfFaceName, "Courier");
  EXPECT_EQ(application_.windowFont()->lfHeight, 12);
}

TEST_F(DesktopEditDefaultsTest, CancelKeepsTheFont) {
  run([&] {
    desktop_.clickListItem(0, 1);
    desktop_.clickControl("Cancel");
  });
  // This is the table's initial text, whose form differs from the list's lines; a selection
  // followed by Cancel must not replace it.
  EXPECT_STREQ(settings_.entry(SettingsTable::kDefaultFont).text, "System\t8");
  ASSERT_NE(application_.windowFont(), nullptr);
  EXPECT_STREQ(application_.windowFont()->lfFaceName, "System");
}

}  // namespace
}  // namespace zt::testing
