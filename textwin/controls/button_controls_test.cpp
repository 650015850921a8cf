/*
 * Opens dialogs holding buttons, static texts and check boxes, and checks the drawn cells, the
 * cursor and the commands sent to the parent. Tests add items to a description, open it and feed
 * input through the fixture or a source of their own; commands() then filters what the recording
 * procedure saw. In expected rows, braces give the colours of the cells after them as two
 * hexadecimal digits, foreground first, then background.
 */
#include "textwin/controls/button_controls.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "textwin/controls/control_test_fixture.h"
#include "textwin/controls/dialog.h"
#include "textwin/screen/screen.h"
#include "textwin/windows/input_poll.h"
#include "textwin/windows/window_lists.h"

namespace zt {
namespace {

using testing::ControlTest;
using testing::SeenEvent;

// Client area of the dialogs below starts at column 11, row 4.
constexpr int kClientLeft = 11;
// The descriptions are placed at column 10, row 3; one cell of frame on each side gives 11 and 4.
constexpr int kClientTop = 4;

class ButtonControlsTest : public ControlTest {
 protected:
  ~ButtonControlsTest() override {
    // The dialog goes before its description, because the open controls still use the items in it.
    if (dialog_) SendEvent(dialog_, EV_CLOSE, 1);
    DestroyDialogDescription(description_);
  }

  DialogItem* add(int itemClass, int column, int row, int width, int height, const char* label,
                  std::uint16_t id, std::uint32_t flags = 0) {
    return AddDialogItem(description_, itemClass, column, row, width, height, label, id, flags);
  }

  TextWindow* open(WindowProcedure procedure = testing::RecordingProcedure) {
    dialog_ = RunDialog(nullptr, description_, 0, procedure, nullptr);
    // Drops the events of the opening itself, so a test sees only what it causes afterwards.
    takeSeen();
    return dialog_;
  }

  // The commands the dialog received: (id, notification).
  std::vector<std::pair<EventArg, EventArg>> commands() {
    std::vector<std::pair<EventArg, EventArg>> out;
    // takeSeen hands over the events recorded so far and starts afresh, so each call reports the
    // commands since the last one. Commands with a non-zero second argument are left out.
    for (const SeenEvent& e : takeSeen()) {
      if (e.window == "Dlg" && e.event == EV_COMMAND && e.b == 0) out.push_back({e.a, e.b});
    }
    return out;
  }

  // Both end columns are included: 2 to 10 gives nine cells.
  std::string row(int y, int x0, int x1, bool colours = true) const {
    return dump(x0, y, x1, y, colours);
  }

  DialogDescription* description_ = CreateDialogDescription("Dlg", 10, 3, 12, 40);
  TextWindow* dialog_ = nullptr;
};

using Commands = std::vector<std::pair<EventArg, EventArg>>;

TEST_F(ButtonControlsTest, ButtonShowsItsCentredLabelHotLetterAndShadow) {
  add(CLASS_CHECK_BOX, 20, 0, 10, 1, "Other", 7);
  // "OK" in width 8 leaves (8 - 2) / 2 = 3 blanks on each side. The rows read below are one cell
  // wider than the button, to take in its shadow.
  add(CLASS_BUTTON, 2, 1, 8, 1, "&OK", 1);
  open();
  // The check box has the focus: the button is drawn in its normal colours.
  EXPECT_EQ(row(kClientTop + 1, kClientLeft + 2, kClientLeft + 10), "{03}   {43}O{03}K   {01}▄\n");
  EXPECT_EQ(row(kClientTop + 2, kClientLeft + 2, kClientLeft + 10), "{71} {01}▀▀▀▀▀▀▀▀\n");
  keys({kKeyTab});
  // With the focus, the face's foreground goes from 0 to f; the hot letter keeps its own 4.
  EXPECT_EQ(row(kClientTop + 1, kClientLeft + 2, kClientLeft + 9), "{f3}   {43}O{f3}K   \n");
}

// Buttons two rows high stacked two rows apart, as the calculator lays
// them out: each shadow fills the row under its own label and leaves the
// next button's label alone, also after a press.
TEST_F(ButtonControlsTest, TwoRowButtonsStackedTwoRowsApartKeepTheirLabels) {
  add(CLASS_CHECK_BOX, 20, 0, 10, 1, "Other", 7);
  add(CLASS_BUTTON, 2, 1, 3, 2, "&7", 1);
  add(CLASS_BUTTON, 2, 3, 3, 2, "&4", 2);
  open();
  const std::string upper = "{03} {43}7{03} {01}▄\n";
  const std::string shadow = "{71} {01}▀▀▀\n";
  EXPECT_EQ(row(kClientTop + 1, kClientLeft + 2, kClientLeft + 5), upper);
  EXPECT_EQ(row(kClientTop + 2, kClientLeft + 2, kClientLeft + 5), shadow);
  EXPECT_EQ(row(kClientTop + 3, kClientLeft + 2, kClientLeft + 5), "{03} {43}4{03} {01}▄\n");
  EXPECT_EQ(row(kClientTop + 4, kClientLeft + 2, kClientLeft + 5), shadow);
  // The check box still has the focus, so this key reaches the button as its hot letter.
  keys({'7'});
  EXPECT_EQ(commands(), (Commands{{1, 0}}));
  EXPECT_EQ(row(kClientTop + 2, kClientLeft + 2, kClientLeft + 5), shadow);
  EXPECT_EQ(row(kClientTop + 3, kClientLeft + 2, kClientLeft + 5, false), " 4 ▄\n");
}

// Answers the first poll after the button went down with a snapshot of the
// button, then the release.
class SnapshotOnPoll : public InputSource {
 public:
  explicit SnapshotOnPoll(std::function<void()> snap) : snap_(std::move(snap)) {}
  bool nextInput(InputEvent& event, int) override {
    if (step_ == 0) {
      event = InputEvent::mouseEvent(kClientLeft + 3, kClientTop + 1, kMouseLeft,
                                     MouseChange::kLeftDown);
    } else if (step_ == 1) {
      // The button's wait for the release polls this same source, so this step comes while the
      // pushed look is on the screen. A snapshot after the dispatch would find the button already
      // redrawn.
      snap_();
      event = InputEvent::mouseEvent(kClientLeft + 3, kClientTop + 1, 0, MouseChange::kLeftUp);
    } else {
      return false;
    }
    ++step_;
    return true;
  }

 private:
  std::function<void()> snap_;
  int step_ = 0;
};

TEST_F(ButtonControlsTest, PressLooksPushedUntilTheMouseIsUpThenSendsItsCommand) {
  add(CLASS_BUTTON, 2, 1, 8, 1, "&OK", 1);
  open();
  std::string pressed;
  SnapshotOnPoll source([&] {
    pressed = row(kClientTop + 1, kClientLeft + 2, kClientLeft + 10) +
              row(kClientTop + 2, kClientLeft + 2, kClientLeft + 10);
  });
  InputSource* before = SetInputSource(&source);
  for (int i = 0; i < 4; ++i) DispatchEvents();
  // Restored while `source` still exists, so no pointer to a dead local stays installed.
  SetInputSource(before);
  // The half blocks carry the face's colour 3 as foreground on the dialog's 1. Column 0 is blank
  // because the face has moved one to the right.
  EXPECT_EQ(pressed, "{31} ▄▄▄▄▄▄▄▄\n{71} {31}▀▀▀▀▀▀▀▀\n");
  // Drawn again as before, and the command went out.
  EXPECT_EQ(row(kClientTop + 2, kClientLeft + 2, kClientLeft + 10), "{71} {01}▀▀▀▀▀▀▀▀\n");
  EXPECT_EQ(commands(), (Commands{{1, 0}}));
}

TEST_F(ButtonControlsTest, ButtonWhoseValueIsNotOneOnlyBeeps) {
  DialogItem* item = add(CLASS_BUTTON, 2, 1, 8, 1, "&Go", 5);
  // Set before opening, when the initial value is taken over; with the dialog open, the test
  // changes `value` instead.
  item->initialValue = 0;
  open();
  // Compared as a difference, so bells rung earlier do not matter.
  int bells = screen_.bells();
  keys({kKeyEnter});
  EXPECT_EQ(screen_.bells(), bells + 1);
  EXPECT_EQ(commands(), Commands{});
  // Enter with a shift key held is not a press.
  item->value = 1;
  keys({kKeyEnter}, kShiftLeft);
  EXPECT_EQ(commands(), Commands{});
  keys({kKeyEnter});
  EXPECT_EQ(commands(), (Commands{{5, 0}}));
}

TEST_F(ButtonControlsTest, CheckBoxShowsItsStateAndTogglesWithSpaceAndClicks) {
  DialogItem* item = add(CLASS_CHECK_BOX, 1, 2, 12, 1, "&Case", 9);
  open();
  EXPECT_EQ(row(kClientTop + 2, kClientLeft + 1, kClientLeft + 9), "{71}[ ] {11}C{71}ase \n");
  // The focused box has its cursor between the brackets.
  EXPECT_EQ(screen_.cursorColumn(), kClientLeft + 2);
  EXPECT_EQ(screen_.cursorRow(), kClientTop + 2);
  EXPECT_FALSE(CursorShape() & kCursorHiddenBit);

  keys({kKeySpace});
  EXPECT_EQ(item->value, 1);
  EXPECT_EQ(row(kClientTop + 2, kClientLeft + 1, kClientLeft + 9, false), "[X] Case \n");
  EXPECT_EQ(commands(), (Commands{{9, 0}}));

  // Column 5 is the "C" of the label, item column 1 plus the four characters of "[X] ": a click on
  // the label toggles too.
  input_.pushClick(kClientLeft + 5, kClientTop + 2);
  pump();
  EXPECT_EQ(item->value, 0);
  EXPECT_EQ(row(kClientTop + 2, kClientLeft + 1, kClientLeft + 9, false), "[ ] Case \n");
  EXPECT_EQ(commands(), (Commands{{9, 0}}));
}

// A left press on one cell held for several auto-repeat periods, then the
// release.
class HeldPress : public InputSource {
 public:
  HeldPress(testing::ManualClock& clock, int column, int row)
      : clock_(clock), column_(column), row_(row) {}
  bool nextInput(InputEvent& event, int) override {
    // Step 0 presses, steps 1 to 5 hold, step 6 releases, and later polls find nothing.
    int step = step_++;
    if (step == 0) {
      event = InputEvent::mouseEvent(column_, row_, kMouseLeft, MouseChange::kLeftDown);
      return true;
    }
    if (step <= kHeldPolls) {
      // Moves the manual clock instead of waiting: five polls of 5 ticks hold the button for 25,
      // so repeats can fall due while no input arrives.
      clock_.advanceTicks(5);
      return false;
    }
    if (step == kHeldPolls + 1) {
      event = InputEvent::mouseEvent(column_, row_, 0, MouseChange::kLeftUp);
      return true;
    }
    return false;
  }

 private:
  static constexpr int kHeldPolls = 5;
  testing::ManualClock& clock_;
  int column_;
  int row_;
  int step_ = 0;
};

TEST_F(ButtonControlsTest, CheckBoxHeldDownTogglesOnce) {
  DialogItem* item = add(CLASS_CHECK_BOX, 1, 2, 12, 1, "&Case", 9);
  open();
  HeldPress source(clock_, kClientLeft + 5, kClientTop + 2);
  InputSource* before = SetInputSource(&source);
  for (int i = 0; i < 12; ++i) DispatchEvents();
  SetInputSource(before);
  // A second toggle would put the value back to 0 and post a second command.
  EXPECT_EQ(item->value, 1);
  EXPECT_EQ(commands(), (Commands{{9, 0}}));
}

TEST_F(ButtonControlsTest, MovingACheckBoxLeavesTheFocusedControlsCursor) {
  // Added first, so the field gets the focus and not the box; the assertion below makes sure of
  // it.
  add(CLASS_EDIT, 1, 0, 10, 1, "text", 4);
  add(CLASS_CHECK_BOX, 1, 2, 12, 1, "&Case", 9);
  open();
  TextWindow* box = DialogControl(dialog_, 9);
  ASSERT_NE(ActiveWindow(), box);
  // Moved to where it already is: the event alone is what could disturb the field's cursor.
  SendEvent(box, EV_MOVE, box->left, box->top);
  EXPECT_FALSE(CursorShape() & kCursorHiddenBit);
  EXPECT_EQ(screen_.cursorColumn(), kClientLeft + 1 + 4);  // after "text"
  EXPECT_EQ(screen_.cursorRow(), kClientTop);
  // Losing the focus still hides it.
  SendEvent(box, EV_ACTIVATE, 1);
  // The box is no longer the active window when it places the cursor, which is the branch that
  // hides it.
  SendEvent(box, EV_ACTIVATE, 0);
  EXPECT_TRUE(CursorShape() & kCursorHiddenBit);
}

TEST_F(ButtonControlsTest, StaticTextLines) {
  struct StaticCase {
    const char* name;
    const char* label;
    int width, height;
    std::uint32_t flags;
    std::vector<std::string> rows;
  };
  // A case may expect more rows than the item is high: the first one has a blank second row,
  // showing that "second" was not drawn.
  const StaticCase cases[] = {
      {"height 1 shows the first line", "first\nsecond", 10, 1, 0, {"first     ", "          "}},
      {"two lines", "first\nsecond", 10, 2, 0, {"first     ", "second    "}},
      {"centred", "Name", 20, 1, kItemCentred, {"        Name        "}},
      {"centred keeps the ampersand", "&Go", 7, 1, kItemCentred, {"  &Go  "}},
      {"literal", "a&b", 5, 1, kItemLiteral, {"a&b  "}},
      {"hot letter marks are dropped", "&Name:", 8, 1, 0, {"Name:   "}},
  };
  for (const StaticCase& c : cases) {
    // Each case has its own dialog at the same place, closed before the next opens. The fixture's
    // `description_` and `dialog_` stay untouched, so its destructor closes none of these again.
    DialogDescription* description = CreateDialogDescription("Dlg", 10, 3, 12, 40);
    AddDialogItem(description, CLASS_STATIC, 1, 1, c.width, c.height, c.label, 3, c.flags);
    TextWindow* dialog = RunDialog(nullptr, description, 0, nullptr, nullptr);
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      int y = kClientTop + 1 + static_cast<int>(i);
      EXPECT_EQ(row(y, kClientLeft + 1, kClientLeft + c.width, false), c.rows[i] + "\n") << c.name;
    }
    SendEvent(dialog, EV_CLOSE, 1);
    DestroyDialogDescription(description);
  }
}

// Colours every static text yellow on red.
EventResult ColouringProcedure(TextWindow* window, int event, EventArg a, EventArg b) {
  // Answers 1 once the colours are set. The other events must go on to the dialog class, as this
  // procedure stands in for it.
  if (event == EV_DRAW_ITEM) {
    SetDrawColours(14, 4);
    return 1;
  }
  return CallClassProcedure(CLASS_DIALOG, window, event, a, b);
}

TEST_F(ButtonControlsTest, ParentMaySetTheColoursOfStaticsAndButtons) {
  add(CLASS_STATIC, 1, 0, 4, 1, "Name", 3);
  add(CLASS_CHECK_BOX, 1, 3, 8, 1, "Box", 4);
  open(ColouringProcedure);
  // Colour 14 is e in hexadecimal, so yellow on red reads as {e4}.
  EXPECT_EQ(row(kClientTop, kClientLeft + 1, kClientLeft + 4), "{e4}Name\n");
  // Other controls keep the scheme's colours.
  EXPECT_EQ(row(kClientTop + 3, kClientLeft + 1, kClientLeft + 3), "{71}[ ]\n");
}

}  // namespace
}  // namespace zt
