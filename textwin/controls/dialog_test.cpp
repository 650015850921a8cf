/*
 * Tests dialogs from the building of descriptions to whole runs, with scripted input on a screen
 * held in memory. Description tests check sizes and labels without opening a window. Modal tests
 * queue their script first, since RunDialog does not return until the dialog ends; FindProcedure
 * reads the controls into the RunLog that the tests compare afterwards. Modeless tests get the
 * open window back, feed it input and look at the events a recording procedure saw. A dialog is
 * closed before its description is freed.
 */
#include "textwin/controls/dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "textwin/controls/control_test_fixture.h"
#include "textwin/controls/edit_box.h"
#include "textwin/windows/input_poll.h"
#include "textwin/windows/window_lists.h"

namespace zt {
namespace {

using testing::ControlTest;
using testing::SeenEvent;

using Commands = std::vector<std::pair<EventArg, EventArg>>;

TEST(DialogDescriptionTest, AddingItemsWidensAndCentresTheDialog) {
  struct WidenCase {
    const char* name;
    int itemClass, column, width;
    int wantWidth, wantLeft;
  };
  // The frame leaves width - 2 columns, so 28 of 30, and column 18 plus 10 just fits. An edit box
  // at 25 needs 35, which gives width 37 and left (80 - 35 - 2) / 2 = 21, rounded down from 21.5.
  // For 90 columns the centring would give -6, so left is held at 0.
  const WidenCase cases[] = {
      {"a button needs one more column", CLASS_BUTTON, 25, 10, 38, 21},
      {"other items", CLASS_EDIT, 25, 10, 37, 21},
      {"an item that fits changes nothing", CLASS_BUTTON, 2, 10, 30, 5},
      {"just fits", CLASS_EDIT, 18, 10, 30, 5},
      {"wider than the screen", CLASS_STATIC, 0, 90, 92, 0},
  };
  // AddDialogItem centres by the width of the installed screen. This one is a local object, so it
  // is taken out again before the test returns.
  MemoryScreen screen(25, 80);
  installScreen(&screen);
  for (const WidenCase& c : cases) {
    DialogDescription* d = CreateDialogDescription("Wide", 5, 2, 10, 30);
    AddDialogItem(d, c.itemClass, c.column, 0, c.width, 1, "x", 1, 0);
    EXPECT_EQ(d->width, c.wantWidth) << c.name;
    EXPECT_EQ(d->left, c.wantLeft) << c.name;
    DestroyDialogDescription(d);
  }
  installScreen(nullptr);
}

TEST(DialogDescriptionTest, ButtonLabelsAreStoredCentredAndValuesSet) {
  struct LabelCase {
    int itemClass;
    const char* label;
    int width;
    const char* stored;
    int initialValue;
  };
  // The stored text fills the button width with the ampersand counted in: "&Yes" in 9 shows 3
  // letters, starts at (9 - 3) / 2 = 3 and gets 2 blanks behind it. "&Cancel" shows 6 letters in a
  // width of 6, so no blanks are added, although it is 7 characters long.
  const LabelCase cases[] = {
      {CLASS_BUTTON, "&OK", 8, "   &OK  ", 1},    {CLASS_BUTTON, "&Yes", 9, "   &Yes  ", 1},
      {CLASS_BUTTON, "Cancel", 6, "Cancel", 1},  // as long as the button: as given
      {CLASS_BUTTON, "&Cancel", 6, "&Cancel", 1}, {CLASS_STATIC, "&OK", 8, "&OK", 0},
      {CLASS_CHECK_BOX, "&Case", 10, "&Case", 0},
  };
  MemoryScreen screen(25, 80);
  installScreen(&screen);
  for (const LabelCase& c : cases) {
    DialogDescription* d = CreateDialogDescription(nullptr, 0, 0, 10, 60);
    DialogItem* item = AddDialogItem(d, c.itemClass, 1, 1, c.width, 1, c.label, 4, 0);
    EXPECT_STREQ(item->label, c.stored) << c.label;
    EXPECT_EQ(item->initialValue, c.initialValue) << c.label;
    EXPECT_EQ(d->defaultButton, 0);
    DestroyDialogDescription(d);
  }
  installScreen(nullptr);
}

TEST(DialogDescriptionTest, HoldsSixtyFourItemsAndTheDefaultButton) {
  MemoryScreen screen(25, 80);
  installScreen(&screen);
  DialogDescription* d = CreateDialogDescription("Many", 0, 0, 10, 60);
  for (int i = 0; i < kDialogMaxItems; ++i) {
    // The eighth item, with identifier 100 + 7 = 107, carries the default flag.
    std::uint32_t flags = i == 7 ? kItemDefaultButton : 0;
    ASSERT_NE(
        AddDialogItem(d, CLASS_BUTTON, 1, 1, 4, 1, "b", static_cast<std::uint16_t>(100 + i), flags),
        nullptr);
  }
  // The item past the limit is refused before the count or an item slot is touched.
  EXPECT_EQ(AddDialogItem(d, CLASS_BUTTON, 1, 1, 4, 1, "b", 999, 0), nullptr);
  EXPECT_EQ(d->itemCount, kDialogMaxItems);
  EXPECT_EQ(d->items[kDialogMaxItems].itemClass, 0);  // the end of the list stays
  EXPECT_EQ(d->defaultButton, 107);
  DestroyDialogDescription(d);
  installScreen(nullptr);
}

// Plays the script, then now and then answers Esc, so that a dialog that
// does not end when the test expects it still ends.
class ScriptThenEsc : public InputSource {
 public:
  static constexpr int kQuietPolls = 50;
  explicit ScriptThenEsc(ScriptedInput& script) : script_(script) {}
  // The script is used up first. After that 49 polls answer that there is no input and the
  // fiftieth gives Esc, and so on, as the count runs on without a reset. The tests expect
  // escapes() to be 0, which shows that their own script ended the dialog.
  bool nextInput(InputEvent& event, int timeoutMs) override {
    if (script_.nextInput(event, timeoutMs)) return true;
    if (++quiet_ % kQuietPolls != 0) return false;
    ++escapes_;
    event = InputEvent::keyEvent(kKeyEsc);
    return true;
  }
  int escapes() const { return escapes_; }

 private:
  ScriptedInput& script_;
  int quiet_ = 0;
  int escapes_ = 0;
};

// What FindProcedure saw in one run. The starting values -1 and -2 are ones no test expects, so
// they cannot pass for values read by a button.
struct RunLog {
  Commands commands;
  std::string shown;
  std::string pressed;  // the dialog when a button ended it
  std::string text;
  int checked = -1;
  int selection = -2;
};

// A window procedure gets no test object, so FindProcedure reaches the log through this pointer;
// it must be set while a dialog uses that procedure.
RunLog* runLog = nullptr;

enum : std::uint16_t { kIdOk = 1, kIdCancel = 2, kIdEdit = 10, kIdCheck = 11, kIdList = 12 };

// Fills the list when the dialog is made and reads the controls back when
// a button ends it.
EventResult FindProcedure(TextWindow* dialog, int event, EventArg a, EventArg b) {
  switch (event) {
    case EV_CREATE: {
      // The class procedure makes the controls, so it has to run before the list can be filled.
      EventResult result = CallClassProcedure(CLASS_DIALOG, dialog, event, a, b);
      for (const char* item : {"apple", "banana", "cherry"}) {
        SendEvent(DialogControl(dialog, kIdList), EV_ADD_TEXT, reinterpret_cast<EventArg>(item));
      }
      return result;
    }
    case EV_DIALOG_SHOWN:
      runLog->shown =
          dumpScreen(currentScreen(), dialog->left, dialog->top, dialog->right, dialog->bottom);
      break;
    case EV_COMMAND:
      // Logged before it is handled, so the kDialogEnd sent from inside a button's command comes
      // after that button in the log.
      runLog->commands.push_back({a, b});
      // Focus notices carry the button's identifier too, so the 0 in the second value is what
      // marks a press.
      if ((a == kIdOk || a == kIdCancel) && b == 0) {
        runLog->pressed =
            dumpScreen(currentScreen(), dialog->left, dialog->top, dialog->right, dialog->bottom);
        // EV_GET_TEXT is given the CharBuf itself, not its characters. It starts as an empty
        // string in one byte, and data() is asked again afterwards because a longer text needs
        // more room.
        CharBuf text(1);
        text.data()[0] = '\0';
        SendEvent(DialogControl(dialog, kIdEdit), EV_GET_TEXT, reinterpret_cast<EventArg>(&text));
        runLog->text = text.data();
        runLog->checked = ControlItem(DialogControl(dialog, kIdCheck))->value;
        runLog->selection = SendEvent(DialogControl(dialog, kIdList), EV_GET_SELECTION);
        // Comes back into this procedure as a command of its own and goes on to DialogProcedure,
        // which posts the end of the modal run. The controls are read before this, while they
        // still exist.
        SendEvent(dialog, EV_COMMAND, kDialogEnd, 0);
        return 0;
      }
      break;
    default:
      break;
  }
  return CallClassProcedure(CLASS_DIALOG, dialog, event, a, b);
}

class DialogRunTest : public ControlTest {
 protected:
  // The order of the items is the Tab order: edit box, check box, list, OK, Cancel, with the
  // static text passed over. The edit box gets the focus on opening as the first item that is not
  // static.
  DialogRunTest() {
    runLog = &log_;
    d_ = CreateDialogDescription("Find", 20, 4, 12, 36);
    AddDialogItem(d_, CLASS_STATIC, 1, 0, 6, 1, "&Name:", 100, 0);
    AddDialogItem(d_, CLASS_EDIT, 8, 0, 14, 1, nullptr, kIdEdit, 0);
    AddDialogItem(d_, CLASS_CHECK_BOX, 1, 2, 12, 1, "&Case", kIdCheck, 0);
    AddDialogItem(d_, CLASS_LIST, 1, 4, 14, 5, nullptr, kIdList, 0);
    AddDialogItem(d_, CLASS_BUTTON, 20, 4, 10, 1, "&OK", kIdOk, kItemDefaultButton);
    AddDialogItem(d_, CLASS_BUTTON, 20, 6, 10, 1, "C&ancel", kIdCancel, 0);
  }
  ~DialogRunTest() override {
    DestroyDialogDescription(d_);
    runLog = nullptr;
  }

  // Runs the dialog modally on the script; answers how many Esc keys had
  // to be made up after the script ran out.
  int runModal(TextWindow* parent = nullptr) {
    // The source wraps the fixture's script for this run alone and is a local object, so the
    // earlier source is put back before returning.
    ScriptThenEsc source(input_);
    InputSource* before = SetInputSource(&source);
    TextWindow* result = RunDialog(parent, d_, 1, FindProcedure, nullptr);
    SetInputSource(before);
    EXPECT_EQ(result, nullptr);
    return source.escapes();
  }

  // Queues keys without running the dispatcher; the loop inside RunDialog takes them later.
  void script(std::initializer_list<std::uint16_t> codes, std::uint8_t shift = 0) {
    for (std::uint16_t code : codes) input_.pushKey(code, shift);
  }
  void scriptText(const char* text) {
    for (const char* p = text; *p; ++p) {
      input_.pushKey(
          static_cast<std::uint16_t>(usScanCode(*p) << 8 | static_cast<std::uint8_t>(*p)));
    }
  }

  // The focus notifications among the commands.
  static Commands focusChanges(const Commands& commands) {
    Commands out;
    for (const auto& c : commands) {
      if (c.second == NOTIFY_FOCUS_GAINED || c.second == NOTIFY_FOCUS_LOST) out.push_back(c);
    }
    return out;
  }
  static Commands others(const Commands& commands) {
    Commands out;
    for (const auto& c : commands) {
      if (c.second != NOTIFY_FOCUS_GAINED && c.second != NOTIFY_FOCUS_LOST) out.push_back(c);
    }
    return out;
  }

  DialogDescription* d_;
  RunLog log_;
};

TEST_F(DialogRunTest, ModalRunFromOpenToTheDefaultButton) {
  TextWindow* desk = CreateTextWindow(CLASS_BASE, "Desk", 0, 0, 25, 80, nullptr, nullptr, nullptr,
                                      TS_BORDER | TS_VISIBLE, nullptr);
  SendEvent(desk, EV_ACTIVATE, 1);
  std::string before = dumpScreen(screen_);

  scriptText("report");                  // into the edit box, which has the focus
  script({altKey(0x2E)}, kShiftAlt);     // Alt+C toggles the check box where it stands
  script({kKeyTab, kKeyTab, kKeyDown});  // to the list, and its second item
  script({kKeyEnter});                   // chosen
  script({kKeyTab, kKeyTab, kKeyTab});   // OK, Cancel, round to the edit box
  script({kKeyEnter});                   // the default button
  EXPECT_EQ(runModal(desk), 0);

  const std::string shown =
      "╔ ≡             Find               ╗\n"
      "║ Name:                            ║\n"
      "║                                  ║\n"
      "║ [ ] Case                         ║\n"
      "║                                  ║\n"
      "║ ┌────────────┐         OK    ▄   ║\n"
      "║ │apple       ▲      ▀▀▀▀▀▀▀▀▀▀   ║\n"
      "║ │banana      ▓       Cancel  ▄   ║\n"
      "║ │cherry      ▼      ▀▀▀▀▀▀▀▀▀▀   ║\n"
      "║ └────────────┘                   ║\n"
      "║                                  ║\n"
      "╚══════════════════════════════════╝\n";
  EXPECT_EQ(log_.shown, shown);
  // As pressed, the same dialog with the text typed and the box checked.
  std::string pressed = shown;
  // The label starts at client column 1 and the edit box at column 8, so the text is 7 further on;
  // the six blanks there become "report".
  pressed.replace(pressed.find("Name:") + 7, 6, "report");
  pressed.replace(pressed.find("[ ]"), 3, "[X]");
  EXPECT_EQ(log_.pressed, pressed);
  EXPECT_EQ(log_.text, "report");
  EXPECT_EQ(log_.checked, 1);
  EXPECT_EQ(log_.selection, 1);
  // The check box command comes from Alt+C, which does not move the focus. The command for OK
  // comes from Enter in the edit box, by way of the default button, and not from the button
  // itself.
  EXPECT_EQ(others(log_.commands), (Commands{{kIdCheck, 0},
                                             {kIdList, EV_SELECT_ITEM},
                                             {kIdList, EV_SELECT_ITEM},
                                             {kIdList, EV_ITEM_CHOSEN},
                                             {kIdOk, 0},
                                             {kDialogEnd, 0}}));
  // A loss comes before the gain it makes room for. The last loss is sent by RunDialog when the
  // loop has ended.
  EXPECT_EQ(focusChanges(log_.commands), (Commands{{kIdEdit, NOTIFY_FOCUS_GAINED},
                                                   {kIdEdit, NOTIFY_FOCUS_LOST},
                                                   {kIdCheck, NOTIFY_FOCUS_GAINED},
                                                   {kIdCheck, NOTIFY_FOCUS_LOST},
                                                   {kIdList, NOTIFY_FOCUS_GAINED},
                                                   {kIdList, NOTIFY_FOCUS_LOST},
                                                   {kIdOk, NOTIFY_FOCUS_GAINED},
                                                   {kIdOk, NOTIFY_FOCUS_LOST},
                                                   {kIdCancel, NOTIFY_FOCUS_GAINED},
                                                   {kIdCancel, NOTIFY_FOCUS_LOST},
                                                   {kIdEdit, NOTIFY_FOCUS_GAINED},
                                                   {kIdEdit, NOTIFY_FOCUS_LOST}}));
  // Everything under the dialog is back, and so is the focus.
  EXPECT_EQ(dumpScreen(screen_), before);
  EXPECT_EQ(ActiveWindow(), desk);
  EXPECT_EQ(MouseGrab().holder, nullptr);
  EXPECT_EQ(KeyboardGrab().holder, nullptr);
}

TEST_F(DialogRunTest, FrameStaysActiveWhileTheFocusIsInAControl) {
  // Add mode in the list redraws the dialog's frame with the new title as
  // the focus leaves the list.
  script({kKeyTab, kKeyTab, kKeyShiftF8, kKeyTab, kKeyEnter});
  EXPECT_EQ(runModal(), 0);
  EXPECT_EQ(others(log_.commands), (Commands{{kIdOk, 0}, {kDialogEnd, 0}}));
  std::string top = log_.pressed.substr(0, log_.pressed.find('\n'));
  EXPECT_EQ(top, "╔ ≡          Find (Add)            ╗");
  // The dump ends in a newline, so the search starts one character before it and finds the newline
  // ahead of the last row.
  EXPECT_EQ(log_.pressed.substr(log_.pressed.rfind('\n', log_.pressed.size() - 2) + 1),
            "╚══════════════════════════════════╝\n");
}

TEST_F(DialogRunTest, EscCancelsThroughTheCancelCommand) {
  scriptText("zz");
  script({kKeyEsc});
  EXPECT_EQ(runModal(), 0);
  EXPECT_EQ(others(log_.commands), (Commands{{kDialogCancel, 0}}));
  EXPECT_EQ(log_.text, "");  // no button read the controls

  // The same description is run a second time; its controls are made anew, and the log must start
  // empty.
  log_ = RunLog{};
  script({kKeyTab});
  script({kKeyCtrlF4});
  EXPECT_EQ(runModal(), 0);
  EXPECT_EQ(others(log_.commands), (Commands{{kDialogCancel, 0}}));
}

TEST_F(DialogRunTest, HotLetterOfAButtonPressesIt) {
  script({altKey(0x1E)}, kShiftAlt);  // Alt+A: C&ancel
  EXPECT_EQ(runModal(), 0);
  EXPECT_EQ(others(log_.commands), (Commands{{kIdCancel, 0}, {kDialogEnd, 0}}));
  Commands focus = focusChanges(log_.commands);
  ASSERT_GE(focus.size(), 2u);
  // The last entry is Cancel losing the focus as the dialog closes, so the gain is the one before
  // it.
  EXPECT_EQ(focus[focus.size() - 2],
            (std::pair<EventArg, EventArg>{kIdCancel, NOTIFY_FOCUS_GAINED}));
}

TEST_F(DialogRunTest, ShiftTabWrapsBackwardsOverStatics) {
  // Goes from item 1 back to 0, which is a static text, and on round to 5.
  script({kKeyShiftTab});  // from the edit box round to Cancel
  script({kKeyEsc});
  EXPECT_EQ(runModal(), 0);
  Commands focus = focusChanges(log_.commands);
  ASSERT_GE(focus.size(), 3u);
  EXPECT_EQ(focus[2], (std::pair<EventArg, EventArg>{kIdCancel, NOTIFY_FOCUS_GAINED}));
}

TEST_F(DialogRunTest, MouseReachesTheControlsUnderTheGrab) {
  // Client area from (21, 5): banana on row 11, the OK button at (41, 9).
  input_.pushClick(23, 11);
  // The list starts at row 5 + 4 = 9 with its frame, so apple is on row 10 and banana on 11. OK
  // covers columns 41 to 50, and 43 lies within.
  input_.pushClick(43, 9);
  EXPECT_EQ(runModal(), 0);
  EXPECT_EQ(log_.selection, 1);
  EXPECT_EQ(others(log_.commands),
            (Commands{{kIdList, EV_SELECT_ITEM}, {kIdOk, 0}, {kDialogEnd, 0}}));
  // Each click moved the focus to its control.
  Commands focus = focusChanges(log_.commands);
  // More notices follow these five when the dialog closes, so just the beginning is compared.
  EXPECT_EQ(Commands(focus.begin(), focus.begin() + 5), (Commands{{kIdEdit, NOTIFY_FOCUS_GAINED},
                                                                  {kIdEdit, NOTIFY_FOCUS_LOST},
                                                                  {kIdList, NOTIFY_FOCUS_GAINED},
                                                                  {kIdList, NOTIFY_FOCUS_LOST},
                                                                  {kIdOk, NOTIFY_FOCUS_GAINED}}));
}

class ModelessDialogTest : public ControlTest {
 protected:
  // A test that opens the dialog has to close it before this runs; if none was opened the pointer
  // is null, which is accepted.
  ~ModelessDialogTest() override { DestroyDialogDescription(d_); }
  TextWindow* open(std::uint16_t defaultFlags = kItemDefaultButton) {
    d_ = CreateDialogDescription("Dlg", 10, 3, 8, 30);
    AddDialogItem(d_, CLASS_EDIT, 1, 1, 10, 1, "text", 5, 0);
    button_ = AddDialogItem(d_, CLASS_BUTTON, 14, 1, 8, 1, "&Go", 1, defaultFlags);
    TextWindow* dialog = RunDialog(nullptr, d_, 0, testing::RecordingProcedure, nullptr);
    // Drops the events of the opening, so that tests see what comes after.
    takeSeen();
    return dialog;
  }
  // Takes the recorded events away, so a second call gives what came since the first.
  Commands commands() {
    Commands out;
    for (const SeenEvent& e : takeSeen()) {
      if (e.window == "Dlg" && e.event == EV_COMMAND) out.push_back({e.a, e.b});
    }
    return out;
  }

  DialogDescription* d_ = nullptr;
  DialogItem* button_ = nullptr;
};

TEST_F(ModelessDialogTest, EnterInAnEditBoxSendsTheDefaultButtonsCommand) {
  TextWindow* dialog = open();
  EXPECT_STREQ(ControlItem(ActiveWindow())->label, "text");  // the edit box, with its label
  keys({kKeyEnter});
  EXPECT_EQ(commands(), (Commands{{1, 0}}));

  // A default button that is switched off only beeps.
  button_->value = 0;
  // The command goes through for a value of 1 alone, so the bell count goes up by one instead.
  int bells = screen_.bells();
  keys({kKeyEnter});
  EXPECT_EQ(commands(), Commands{});
  EXPECT_EQ(screen_.bells(), bells + 1);
  SendEvent(dialog, EV_CLOSE, 1);
}

TEST_F(ModelessDialogTest, WindowKeysInAControlGoToTheDialog) {
  open();
  // Ctrl+F4 has to come last, because it closes the dialog. The control posts these keys to its
  // parent, so they arrive during pump().
  for (std::uint16_t key : {kKeyAltF4, kKeyAltF6, kKeyCtrlF4}) {
    takeSeen();
    SendEvent(ActiveWindow(), EV_KEY, key, 0);
    pump();
    bool reached = false;
    for (const SeenEvent& e : takeSeen()) {
      reached |= e.window == "Dlg" && e.event == EV_KEY && e.a == key;
    }
    EXPECT_TRUE(reached) << std::hex << key;
  }
  // Ctrl+F4 cancelled the dialog.
  EXPECT_EQ(LastCreated(), nullptr);
}

TEST_F(ModelessDialogTest, EnterWithoutADefaultButtonDoesNothing) {
  // Without the flag defaultButton stays 0, and pressDefault returns without a beep or a command.
  TextWindow* dialog = open(0);
  keys({kKeyEnter});
  EXPECT_EQ(commands(), Commands{});
  SendEvent(dialog, EV_CLOSE, 1);
}

TEST_F(ModelessDialogTest, ADialogOverADialogIsNoControlOfIt) {
  TextWindow* dialog = open();
  DialogDescription* inner = CreateDialogDescription("Inner", 12, 5, 5, 20);
  AddDialogItem(inner, CLASS_BUTTON, 1, 1, 8, 1, "&Yes", 7, 0);
  TextWindow* over = RunDialog(dialog, inner, 0, nullptr, nullptr);
  // The inner dialog's parent is a dialog, as a control's is, so the parent alone does not tell
  // them apart.
  EXPECT_EQ(ControlItem(over), nullptr);
  EXPECT_EQ(ControlItem(DialogControl(over, 7)), &inner->items[0]);
  EXPECT_EQ(ControlItem(DialogControl(dialog, 5)), &d_->items[0]);
  SendEvent(over, EV_CLOSE, 1);
  DestroyDialogDescription(inner);
  SendEvent(dialog, EV_CLOSE, 1);
}

TEST_F(ModelessDialogTest, CloseFromOutsideAsksThroughTheCancelCommand) {
  TextWindow* dialog = open();
  TextWindow* edit = DialogControl(dialog, 5);
  ASSERT_NE(edit, nullptr);
  // A click on the system box asks for the system menu with Alt+Space.
  SendEvent(dialog, EV_LBUTTON_DOWN, dialog->left + 2, dialog->top);
  pump();
  bool altSpace = false;
  for (const SeenEvent& e : takeSeen()) {
    altSpace |= e.window == "Dlg" && e.event == EV_KEY && e.a == kKeySpace && e.b == kShiftAlt;
  }
  EXPECT_TRUE(altSpace);

  // A close with 0 becomes the cancel command, which closes a modeless dialog before SendEvent
  // returns.
  SendEvent(dialog, EV_CLOSE, 0);
  // The dialog is gone; its controls let go of their items.
  EXPECT_EQ(LastCreated(), nullptr);
  EXPECT_EQ(d_->items[0].control, nullptr);
  EXPECT_EQ(commands(), (Commands{{kDialogCancel, 0}}));
}

}  // namespace
}  // namespace zt
